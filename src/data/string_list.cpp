// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "string_list.h"

#include <algorithm>

#include "errors.h"
#include "file_access.h"
#include "lines.h"

namespace vialdex {

// Keeps a file's lines as strings of its own, found by text or by int position; the -1 that
// indexOf gives for a missing text makes at throw.
const std::string& StringList::at(int index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError(index);
    }
    return items_[static_cast<std::size_t>(index)];
}

void StringList::assignLines(std::string_view text, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    // A false result is not an error here: a longer text just leaves its first maxLines lines in
    // the list.
    splitLines(text, lines, maxLines);
    items_.assign(lines.begin(), lines.end());
}

int StringList::indexOf(std::string_view text) const {
    const auto found = std::find(items_.begin(), items_.end(), text);
    // Of equal texts the first one's position is given.
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void readFileIntoList(const std::filesystem::path& path, StringList& list, std::size_t maxBytes,
                      std::size_t maxLines) {
    // Read first: a failed read keeps the list as it was.
    list.assignLines(readWholeFile(path, maxBytes), maxLines);
}

}  // namespace vialdex
