// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows-1252, the code page of every text in the data folder.
#pragma once

#include <array>

namespace vialdex {

// The Unicode character of each byte. Every one is in the Basic Multilingual
// Plane, so one byte is one UTF-16 unit. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the
// same number, so that every byte comes back as it was.
inline constexpr std::array<char16_t, 256> kWindows1252 = [] {
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[static_cast<std::size_t>(byte)] = static_cast<char16_t>(byte);
    }
    constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        table[static_cast<std::size_t>(0x80 + i)] = kHigh[i];
    }
    return table;
}();

// The byte of a character, or -1 when Windows-1252 has none for it.
constexpr int windows1252Byte(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<int>(codePoint);
    }
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        if (kWindows1252[static_cast<std::size_t>(byte)] == codePoint) {
            return byte;
        }
    }
    return -1;
}

}  // namespace vialdex
