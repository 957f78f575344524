// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Cutting a data file's text into lines.
//
// A line ends at CR, LF or NUL. After a line a CR is skipped and then an LF,
// so CR LF, CR alone and LF alone each end one line (LF CR ends a line and
// then an empty one). A NUL ends the text. A line end at the very end of the
// text adds no empty last line.
#pragma once

#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

namespace vialdex {

// Replaces lines with the lines of text, as views into it, at most maxLines
// of them; returns false when the text has more. The vector keeps its
// memory, so a list read again and again touches no fresh pages.
bool splitLines(std::string_view text, std::vector<std::string_view>& lines,
                std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// How many lines the text has.
std::size_t countLines(std::string_view text);

}  // namespace vialdex
