// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The failures of the potion data layer. Each is a code with its arguments;
// englishText() makes the text the user is shown from them, and a
// translation can make its own from the same code and arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vialdex {

// What failed; the comment names the arguments each text uses.
enum class DataErrorCode {
    ListIndexOutOfBounds,   // index
    CannotOpenFile,         // path
    FileTooLarge,           // path, size, limit
    TooManyPotions,         // path, size (the potions), limit
    PotionLineTooLong,      // path, line, size, limit
    EffectFileTooLarge,     // path, size, limit
    IndexLineTooLong,       // path, line, size, limit
    ProgramFolderNotFound,  // none
    IndexChanged,           // path, line
    IndexLineWithoutStar,   // path, line
};

struct DataErrorArgs {
    std::filesystem::path path{};  // empty when the text names no file
    long long index = 0;           // a list position
    std::size_t line = 0;          // a line number, from 1
    std::uintmax_t size = 0;       // bytes or potions, as the code says
    std::uintmax_t limit = 0;      // the most there may be
};

// A text around the path it names: before, the path, after.
struct DataErrorText {
    std::string before;
    std::string after;
};

// The English text of a failure, the one the user is shown.
DataErrorText englishText(DataErrorCode code, const DataErrorArgs& args);

// A failure of the data layer. what() spells the path in Windows-1252 like
// the rest; a window shows path() as the system spells it.
class DataError : public std::runtime_error {
  public:
    DataError(DataErrorCode code, const DataErrorArgs& args);

    DataErrorCode code() const { return code_; }
    const DataErrorArgs& args() const { return args_; }
    // Empty when the text names no file.
    const std::filesystem::path& path() const { return args_.path; }
    const std::string& textBefore() const { return text_.before; }
    const std::string& textAfter() const { return text_.after; }

  private:
    DataError(DataErrorCode code, const DataErrorArgs& args, DataErrorText text);

    DataErrorCode code_;
    DataErrorArgs args_;
    DataErrorText text_;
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
    std::uintmax_t size() const { return args().size; }
};

// An effect file past the listing's limits: too many potions, a potion line
// too long or too many bytes.
class ListingTooLargeError : public DataError {
  public:
    static ListingTooLargeError tooManyPotions(const std::filesystem::path& path,
                                               std::uintmax_t potions, std::uintmax_t limit);
    static ListingTooLargeError lineTooLong(const std::filesystem::path& path,
                                            std::size_t lineNumber, std::uintmax_t bytes,
                                            std::uintmax_t limit);
    static ListingTooLargeError tooManyBytes(const std::filesystem::path& path,
                                             std::uintmax_t bytes, std::uintmax_t limit);

  private:
    ListingTooLargeError(DataErrorCode code, const DataErrorArgs& args);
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
