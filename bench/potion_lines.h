// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmarks' effect files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace vialdex::bench {

// Potion lines shaped like the shipped data: two to four ingredients and up
// to two side effects, about 40 bytes, CR LF ended.
class PotionLines {
  public:
    std::string next() {
        static constexpr std::array<std::string_view, 12> kIngredients = {
            "Bittern Quill",  "Fen Raven Feather", "Curlew Tongue", "Dusk Bat Ear",
            "Reed",           "Bog Myrtle",        "Peat Moss",     "Ash",
            "Marsh Samphire", "Eel Skin",          "Salt",          "Heron Down"};
        static constexpr std::array<std::string_view, 6> kSideEffects = {
            "Fatigue", "Drain", "Chill", "Blur", "Weakness", "Slow"};
        std::string line;
        const std::uint32_t ingredients = 2 + random() % 3;
        for (std::uint32_t i = 0; i < ingredients; ++i) {
            line += i ? ", " : "";
            line += kIngredients[random() % kIngredients.size()];
        }
        const std::uint32_t sideEffects = random() % 3;
        for (std::uint32_t i = 0; i < sideEffects; ++i) {
            line += i ? ", " : "$";
            line += kSideEffects[random() % kSideEffects.size()];
        }
        line += "\r\n";
        return line;
    }

  private:
    // A fixed sequence, so every run measures the same file.
    std::uint32_t random() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    std::uint32_t state_ = 12345;
};

// An effect file of that many potions shaped like the shipped data.
inline std::string ordinaryPotions(int count) {
    PotionLines lines;
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += lines.next();
    }
    return text;
}

// An effect file of that many potions of 81 characters each, the longest
// that 200,000 potions can be within the 16 MiB an effect file may hold.
inline std::string longPotions(int count) {
    std::string text;
    char number[8];
    for (int i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, "%06d", i % 1000000);
        text += std::string("Fen Raven Feather ") + number +
                ", Bittern Quill, Curlew Tongue, Marsh Samphire, Ash$Chill\r\n";
    }
    return text;
}

// An effect file of one potion line of that many characters, of letters with
// a space after every spaceEvery - 1 (none if spaceEvery is 0).
inline std::string oneLongLine(std::size_t characters, std::size_t spaceEvery) {
    std::string text(characters, ' ');
    for (std::size_t i = 0; i < characters; ++i) {
        if (spaceEvery == 0 || (i + 1) % spaceEvery != 0) {
            text[i] = static_cast<char>('a' + i % 26);
        }
    }
    return text + "\r\n";
}

}  // namespace vialdex::bench
