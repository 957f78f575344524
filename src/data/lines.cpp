// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lines.h"

#include <algorithm>
#include <cstring>

namespace vialdex {

namespace {

// Position of the next byte equal to c at or after from, or end.
std::size_t nextOf(const char* data, std::size_t from, std::size_t end, char c) {
    // An empty view may have no data at all, and memchr must not see null.
    if (from >= end) {
        return end;
    }
    const void* hit = std::memchr(data + from, c, end - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : end;
}

// Calls take(start, length) for each line of text, in order, while it
// returns true; returns whether it was called for every line.
template <typename Take>
bool forEachLine(std::string_view text, Take&& take) {
    const char* data = text.data();
    const std::size_t end = nextOf(data, 0, text.size(), '\0');
    // The next CR and LF are remembered, so each byte is searched once even
    // when a file mixes both kinds of line end.
    std::size_t nextCr = nextOf(data, 0, end, '\r');
    std::size_t nextLf = nextOf(data, 0, end, '\n');
    std::size_t pos = 0;
    while (pos < end) {
        if (nextCr < pos) {
            nextCr = nextOf(data, pos, end, '\r');
        }
        if (nextLf < pos) {
            nextLf = nextOf(data, pos, end, '\n');
        }
        const std::size_t lineEnd = nextCr < nextLf ? nextCr : nextLf;
        if (!take(data + pos, lineEnd - pos)) {
            return false;
        }
        pos = lineEnd;
        if (pos < end && data[pos] == '\r') {
            ++pos;
        }
        if (pos < end && data[pos] == '\n') {
            ++pos;
        }
    }
    return true;
}

}  // namespace

bool splitLines(std::string_view text, std::vector<std::string_view>& lines, std::size_t maxLines) {
    lines.clear();
    // Views are cheap to move; a guess saves a second pass over the text.
    lines.reserve(std::min(text.size() / 32 + 1, maxLines));
    return forEachLine(text, [&lines, maxLines](const char* start, std::size_t length) {
        if (lines.size() == maxLines) {
            return false;
        }
        lines.emplace_back(start, length);
        return true;
    });
}

std::size_t countLines(std::string_view text) {
    std::size_t count = 0;
    forEachLine(text, [&count](const char*, std::size_t) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace vialdex
