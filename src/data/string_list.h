// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An ordered list of 8-bit strings with 0-based positions. A file read into
// the list is kept as one text, its lines being views into it: millions of
// lines then cost no allocation each.
#pragma once

#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "file_access.h"

namespace vialdex {

class StringList {
  public:
    StringList() = default;
    // The items are views into the list's own storage, so a copy would
    // point into the original; moving keeps them valid.
    StringList(const StringList&) = delete;
    StringList& operator=(const StringList&) = delete;
    StringList(StringList&&) = default;
    StringList& operator=(StringList&&) = default;

    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Throws ListIndexError for a position below 0 or at or past count().
    // The view is valid until the list is next changed.
    std::string_view at(int index) const;

    void append(std::string item);

    // Replaces the items with the lines of a file's text, cut by the line
    // rules of lines.h, at most maxLines of them; returns false when the
    // text has more. The list keeps the text.
    bool assignText(FileText text, std::size_t maxLines = std::numeric_limits<std::size_t>::max());

    const std::vector<std::string_view>& items() const { return items_; }
    // The file text the items were cut from.
    std::string_view text() const { return text_.view(); }

    // Position of the first item equal to text byte for byte, or -1.
    int indexOf(std::string_view text) const;

  private:
    FileText text_;
    std::deque<std::string> appended_;
    std::vector<std::string_view> items_;
};

// Reads the whole file and replaces the list's contents with its lines.
// Throws FileOpenError (the path as passed), or FileTooLargeError for a file
// of more than maxBytes, and then leaves the list as it was.
void readFileIntoList(const std::filesystem::path& path, StringList& list,
                      std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace vialdex
