// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in the tools' messages: a name or a file name in double quotes, and
// data text and paths made safe to print on a terminal.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/windows1252.h"

namespace vialdex::tools {

// "text", with the quotes.
inline std::string quoted(std::string_view text) {
    // Built piece by piece: g++ 12 warns wrongly (-Wrestrict) on literal + string.
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

namespace printing {

// A control character: a terminal may act on it rather than show it.
constexpr bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

inline void appendEscaped(std::string& text, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02X", value & 0xFFu);
    text += escape;
}

inline void appendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 character at the start of bytes, and
// the character; 0 when the first byte starts none.
inline std::size_t utf8Character(std::string_view bytes, char32_t& c) {
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned first = byte(0);
    std::size_t length = 0;
    char32_t least = 0;  // the smallest character of this length: no overlong forms
    if (first < 0x80) {
        c = first;
        return 1;
    }
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        c = first & 0x1F;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        c = first & 0x0F;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        c = first & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace printing

// Windows-1252 text from the data (a name, a potion) as UTF-8, as a terminal
// shows it. Control bytes and the bytes the code page leaves undefined (which
// it reads as C1 controls) become \xNN, so that printed data never moves the
// cursor, changes colours or ends a line.
inline std::string printableText(std::string_view windows1252) {
    std::string text;
    text.reserve(windows1252.size());
    for (const char byte : windows1252) {
        const auto value = static_cast<unsigned char>(byte);
        const char32_t c = kWindows1252[value];
        if (printing::isControl(c)) {
            printing::appendEscaped(text, value);
        } else {
            printing::appendUtf8(text, c);
        }
    }
    return text;
}

// printableText in double quotes.
inline std::string quotedText(std::string_view windows1252) {
    return tools::quoted(printableText(windows1252));
}

// Bytes meant as UTF-8 (a Linux path, a system's message) as a terminal
// shows them: control characters and bytes that are no UTF-8 become \xNN.
inline std::string printableBytes(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        char32_t c = 0;
        const std::size_t length = printing::utf8Character(bytes, c);
        if (length == 0 || printing::isControl(c)) {
            // Each byte of a C1 control's two, as the file system has them.
            for (std::size_t i = 0; i < std::max<std::size_t>(length, 1); ++i) {
                printing::appendEscaped(text, static_cast<unsigned char>(bytes[i]));
            }
        } else {
            text += bytes.substr(0, length);
        }
        bytes.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return text;
}

// A path as a terminal shows it: UTF-8, with control characters and (on
// Linux, where a path is any bytes) bytes that are no UTF-8 escaped as \xNN.
inline std::string printablePath(const std::filesystem::path& path) {
#ifdef _WIN32
    std::string text;
    const std::wstring& units = path.native();
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = static_cast<char16_t>(units[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(units[++i]) - 0xDC00);
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            text += '?';  // half a character: nothing to show
        } else if (printing::isControl(c)) {
            printing::appendEscaped(text, static_cast<unsigned>(c));
        } else {
            printing::appendUtf8(text, c);
        }
    }
    return text;
#else
    return printableBytes(path.native());
#endif
}

}  // namespace vialdex::tools
