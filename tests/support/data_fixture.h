// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Small data folders for tests: index files of numbered effect names, each
// pointing to an effect file of its own.
#pragma once

#include <string>
#include <string_view>

#include "data/effect_kinds.h"
#include "support/temp_folder.h"

namespace vialdex::testing {

// Lines "<prefix> 1*<file>1.dat" to "<prefix> <count>*<file><count>.dat", CR LF ended.
inline std::string numberedIndex(const std::string& prefix, const std::string& file, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += prefix + " " + std::to_string(i) + "*" + file + std::to_string(i) + ".dat\r\n";
    }
    return text;
}

// The four potions that every fixture effect file lists.
inline constexpr const char* kFourPotions =
    "Reed, Ash$Fatigue\r\n"
    "Moss, Salt, Ash\r\n"
    "$Drain$Chill\r\n"
    "Peat, Reed$\r\n";

// The effects of all kinds together: 68.
constexpr int effectCountOfAllKinds() {
    int count = 0;
    for (const EffectKindInfo& info : kEffectKinds) {
        count += info.nameCount;
    }
    return count;
}

// The name prefix of a kind's effects in writeDataFolder: "Positive".
inline std::string kindPrefix(const EffectKindInfo& info) {
    std::string prefix = info.word;
    prefix[0] = static_cast<char>(prefix[0] - 'a' + 'A');
    return prefix;
}

// A complete data folder under folder, each kind's effects in its own: 53
// positive effects "Positive N" with files data/p/pN.dat and 15 negative
// effects "Negative N" with data/n/nN.dat, each listing the given potions
// (kFourPotions unless told).
inline void writeDataFolder(const TempFolder& folder, std::string_view potions = kFourPotions) {
    for (const EffectKindInfo& info : kEffectKinds) {
        const std::string file = info.folder;
        folder.write(std::string("data/") + info.indexFile,
                     numberedIndex(kindPrefix(info), file, info.nameCount));
        for (int i = 1; i <= info.nameCount; ++i) {
            folder.write("data/" + file + "/" + file + std::to_string(i) + ".dat", potions);
        }
    }
}

}  // namespace vialdex::testing
