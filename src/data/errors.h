// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The failures of the potion data layer. Their what() texts are shown to the
// user as they stand, so they are part of the program's interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vialdex {

class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reading a list position below 0 or at or past its count.
class ListIndexError : public DataError {
  public:
    explicit ListIndexError(long long index);
};

// A file that can't be opened or read; the path is kept as it was passed.
class FileOpenError : public DataError {
  public:
    explicit FileOpenError(const std::string& path);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A file longer than a reader takes; the size may be a lower bound.
class FileTooLargeError : public DataError {
  public:
    FileTooLargeError(const std::string& path, std::uintmax_t size, std::uintmax_t limit);
    std::uintmax_t size() const { return size_; }

  private:
    std::uintmax_t size_;
};

// An effect file past the listing's limits: "what" says how far, as
// "300000 potions", and limit the most there may be.
class ListingTooLargeError : public DataError {
  public:
    ListingTooLargeError(const std::string& path, const std::string& what, std::uintmax_t limit);
};

// The index line at a chosen name's position names another effect now.
class IndexChangedError : public DataError {
  public:
    IndexChangedError(std::size_t lineNumber, const std::string& indexPath);
};

// A used index line that has no "*", so it names no effect file.
class IndexLineError : public DataError {
  public:
    IndexLineError(std::size_t lineNumber, const std::string& indexPath);
};

}  // namespace vialdex
