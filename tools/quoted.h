// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Text in the tools' messages: a name or a file name in double quotes.
#pragma once

#include <string>
#include <string_view>

namespace vialdex::tools {

// "text", with the quotes.
inline std::string quoted(std::string_view text) {
    // Built piece by piece: g++ 12 warns wrongly (-Wrestrict) on literal + string.
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

}  // namespace vialdex::tools
