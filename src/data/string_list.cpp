// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "string_list.h"

#include <utility>

#include "errors.h"
#include "lines.h"

namespace vialdex {

std::string_view StringList::at(int index) const {
    if (index < 0 || index >= count()) {
        throw ListIndexError(index);
    }
    return items_[static_cast<std::size_t>(index)];
}

void StringList::append(std::string item) {
    // A deque keeps its elements in place as it grows.
    items_.push_back(appended_.emplace_back(std::move(item)));
}

bool StringList::assignText(FileText text, std::size_t maxLines) {
    // The items' vector keeps its memory from the last read.
    items_.clear();
    appended_.clear();
    text_ = std::move(text);
    return splitLines(text_.view(), items_, maxLines);
}

int StringList::indexOf(std::string_view text) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void readFileIntoList(const std::filesystem::path& path, StringList& list, std::size_t maxBytes) {
    // Read first: a failed read keeps the list as it was.
    list.assignText(readWholeFile(path, maxBytes));
}

}  // namespace vialdex
