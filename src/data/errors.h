// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The failures of the potion data layer. Their what() texts are shown to the
// user as they stand, so they are part of the program's interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vialdex {

// A failure whose text may name a file: the text before the path, the path,
// and the text after it. what() spells the path in Windows-1252 like the
// rest; a window shows path() as the system spells it.
class DataError : public std::runtime_error {
  public:
    explicit DataError(const std::string& text);
    DataError(std::string before, std::filesystem::path path, std::string after);

    // Empty when the text names no file.
    const std::filesystem::path& path() const { return path_; }
    const std::string& textBefore() const { return before_; }
    const std::string& textAfter() const { return after_; }

  private:
    std::string before_;
    std::filesystem::path path_;
    std::string after_;
};

// Reading a list position below 0 or at or past its count.
class ListIndexError : public DataError {
  public:
    explicit ListIndexError(long long index);
};

// A file that can't be opened or read; the path is kept as it was passed.
class FileOpenError : public DataError {
  public:
    explicit FileOpenError(const std::filesystem::path& path);
};

// A file longer than a reader takes; the size may be a lower bound.
class FileTooLargeError : public DataError {
  public:
    FileTooLargeError(const std::filesystem::path& path, std::uintmax_t size, std::uintmax_t limit);
    std::uintmax_t size() const { return size_; }

  private:
    std::uintmax_t size_;
};

// An effect file past the listing's limits: excess says how far, as
// "300000 potions", and limit is the most there may be.
class ListingTooLargeError : public DataError {
  public:
    ListingTooLargeError(const std::filesystem::path& path, const std::string& excess,
                         std::uintmax_t limit);
};

// The index line at a chosen name's position names another effect now.
class IndexChangedError : public DataError {
  public:
    IndexChangedError(std::size_t lineNumber, const std::filesystem::path& indexPath);
};

// A used index line longer than any effect name and file name can be.
class IndexLineTooLongError : public DataError {
  public:
    IndexLineTooLongError(const std::filesystem::path& indexPath, std::size_t lineNumber,
                          std::size_t bytes, std::size_t limit);
};

// The folder the program is in could not be found, so neither can its data.
class ProgramFolderError : public DataError {
  public:
    ProgramFolderError();
};

// A used index line that has no "*", so it names no effect file.
class IndexLineError : public DataError {
  public:
    IndexLineError(std::size_t lineNumber, const std::filesystem::path& indexPath);
};

}  // namespace vialdex
