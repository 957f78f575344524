// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts that one part of the program writes and another recognises, each
// in one place: change one here and both sides follow. None is translated.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vialdex {

// What an effect box reads when the other box holds the choice: opening one
// box's list puts it in the other, and a positive box reading exactly it
// looks up the negative box's name.
inline constexpr std::string_view kNotChosenWord = "None";

// A listed potion's side effects when its line gives none.
inline constexpr std::string_view kNoSideEffectsWord = "None";

// Appends the start of a listing's line for potion number (from 1): "1) ".
inline void appendListingNumber(std::string& text, std::size_t number) {
    text += std::to_string(number);
    text += ") ";
}

// The start of a listing's line for potion number: a listing's first line
// starts with listingNumber(1), whatever its potion holds.
inline std::string listingNumber(std::size_t number) {
    std::string text;
    appendListingNumber(text, number);
    return text;
}

}  // namespace vialdex
