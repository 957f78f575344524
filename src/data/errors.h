// The failures of the potion data layer. Their what() texts are shown to the
// user as they stand, so they are part of the program's interface.
#pragma once

#include <cstddef>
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
    long long index() const { return index_; }

  private:
    long long index_;
};

// A file that can't be opened or read; the path is kept as it was passed.
class FileOpenError : public DataError {
  public:
    explicit FileOpenError(const std::string& path);
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// A used index line that has no "*", so it names no effect file.
class IndexLineError : public DataError {
  public:
    IndexLineError(std::size_t lineNumber, const std::string& indexPath);
};

}  // namespace vialdex
