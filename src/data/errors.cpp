// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errors.h"

namespace vialdex {

ListIndexError::ListIndexError(long long index)
    : DataError("List index out of bounds (" + std::to_string(index) + ")") {}

FileOpenError::FileOpenError(const std::string& path)
    : DataError("Cannot open file " + path), path_(path) {}

FileTooLargeError::FileTooLargeError(const std::string& path, std::uintmax_t size,
                                     std::uintmax_t limit)
    : DataError("Cannot read " + path + ": " + std::to_string(size) + " bytes, more than the " +
                std::to_string(limit) + " it may have"),
      size_(size) {}

ListingTooLargeError::ListingTooLargeError(const std::string& path, const std::string& what,
                                           std::uintmax_t limit)
    : DataError("Cannot list " + path + ": " + what + ", more than the " + std::to_string(limit) +
                " a listing can show") {}

IndexChangedError::IndexChangedError(std::size_t lineNumber, const std::string& indexPath)
    : DataError("Index line " + std::to_string(lineNumber) + " of " + indexPath +
                " names another effect now: the data folder changed since the program "
                "started. Start it again to see the new effects.") {}

IndexLineError::IndexLineError(std::size_t lineNumber, const std::string& indexPath)
    : DataError("Index line " + std::to_string(lineNumber) + " of " + indexPath +
                " has no \"*\".") {}

}  // namespace vialdex
