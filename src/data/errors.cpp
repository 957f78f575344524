// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errors.h"

#include <utility>

#include "paths.h"

namespace vialdex {

DataError::DataError(const std::string& text) : std::runtime_error(text), before_(text) {}

DataError::DataError(std::string before, std::filesystem::path path, std::string after)
    : std::runtime_error(before + ansiFromPath(path) + after),
      before_(std::move(before)),
      path_(std::move(path)),
      after_(std::move(after)) {}

ListIndexError::ListIndexError(long long index)
    : DataError("List index out of bounds (" + std::to_string(index) + ")") {}

FileOpenError::FileOpenError(const std::filesystem::path& path)
    : DataError("Cannot open file ", path, "") {}

FileTooLargeError::FileTooLargeError(const std::filesystem::path& path, std::uintmax_t size,
                                     std::uintmax_t limit)
    : DataError("Cannot read ", path,
                ": " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
                    " it may have"),
      size_(size) {}

ListingTooLargeError::ListingTooLargeError(const std::filesystem::path& path,
                                           const std::string& excess, std::uintmax_t limit)
    : DataError(
          "Cannot list ", path,
          ": " + excess + ", more than the " + std::to_string(limit) + " a listing can show") {}

IndexLineTooLongError::IndexLineTooLongError(const std::filesystem::path& indexPath,
                                             std::size_t lineNumber, std::size_t bytes,
                                             std::size_t limit)
    : DataError("Cannot read ", indexPath,
                ": line " + std::to_string(lineNumber) + " has " + std::to_string(bytes) +
                    " bytes, more than the " + std::to_string(limit) + " an index line may have") {}

ProgramFolderError::ProgramFolderError()
    : DataError("Cannot find the folder this program is in, so its data folder cannot be read") {}

IndexChangedError::IndexChangedError(std::size_t lineNumber, const std::filesystem::path& indexPath)
    : DataError("Index line " + std::to_string(lineNumber) + " of ", indexPath,
                " names another effect now: the data folder changed since the program "
                "started. Start it again to see the new effects.") {}

IndexLineError::IndexLineError(std::size_t lineNumber, const std::filesystem::path& indexPath)
    : DataError("Index line " + std::to_string(lineNumber) + " of ", indexPath, " has no \"*\".") {}

}  // namespace vialdex
