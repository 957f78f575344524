// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An ordered list of 8-bit strings with 0-based positions.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vialdex {

class StringList {
  public:
    int count() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }

    // Throws ListIndexError for a position below 0 or at or past count().
    const std::string& at(int index) const;

    void append(std::string item) { items_.push_back(std::move(item)); }

    // Replaces the items with the lines of text, cut by the line rules of
    // lines.h, the first maxLines of them.
    void assignLines(std::string_view text,
                     std::size_t maxLines = std::numeric_limits<std::size_t>::max());

    const std::vector<std::string>& items() const { return items_; }

    // Position of the first item equal to text byte for byte, or -1.
    int indexOf(std::string_view text) const;

  private:
    std::vector<std::string> items_;
};

// Reads the whole file and replaces the list's contents with its lines, the
// first maxLines of them. Throws FileOpenError, or FileTooLargeError for a
// file of more than maxBytes, and then leaves the list as it was.
void readFileIntoList(const std::filesystem::path& path, StringList& list,
                      std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                      std::size_t maxLines = std::numeric_limits<std::size_t>::max());

}  // namespace vialdex
