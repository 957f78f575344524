// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "errors.h"

#include <utility>

#include "paths.h"

namespace vialdex {

// Splits each message where the path goes, so that the path can be spelled to suit the reader:
// what() joins the halves around Windows-1252 bytes, while a window can put another spelling
// between them. A text that names no file stands whole in before.
DataErrorText englishText(DataErrorCode code, const DataErrorArgs& args) {
    using std::to_string;
    // Makes the tail of a limit message: with a limit of 500 and "a listing can show" it gives ",
    // more than the 500 a listing can show". The leading comma lets it follow the count directly.
    const auto moreThan = [&args](const std::string& what) {
        return ", more than the " + to_string(args.limit) + " " + what;
    };
    // Without a default case, a compiler that warns about unhandled enumerators can point out a
    // code added without a text.
    switch (code) {
        case DataErrorCode::ListIndexOutOfBounds:
            return {"List index out of bounds (" + to_string(args.index) + ")", ""};
        case DataErrorCode::CannotOpenFile:
            return {"Cannot open file ", ""};
        case DataErrorCode::FileTooLarge:
            return {"Cannot read ",
                    ": " + to_string(args.size) + " bytes" + moreThan("it may have")};
        case DataErrorCode::TooManyPotions:
            return {"Cannot list ",
                    ": " + to_string(args.size) + " potions" + moreThan("a listing can show")};
        case DataErrorCode::PotionLineTooLong:
            return {"Cannot list ", ": line " + to_string(args.line) + " has " +
                                        to_string(args.size) + " bytes" +
                                        moreThan("a listing can show")};
        case DataErrorCode::EffectFileTooLarge:
            return {"Cannot list ",
                    ": " + to_string(args.size) + " bytes" + moreThan("a listing can show")};
        case DataErrorCode::IndexLineTooLong:
            return {"Cannot read ", ": line " + to_string(args.line) + " has " +
                                        to_string(args.size) + " bytes" +
                                        moreThan("an index line may have")};
        case DataErrorCode::ProgramFolderNotFound:
            return {"Cannot find the folder this program is in, so its data folder cannot be read",
                    ""};
        case DataErrorCode::IndexChanged:
            // This text brings its own full stop, so errorBoxText adds no second one.
            return {"Index line " + to_string(args.line) + " of ",
                    " names another effect now: the data folder changed since the program "
                    "started. Start it again to see the new effects."};
        case DataErrorCode::IndexLineWithoutStar:
            return {"Index line " + to_string(args.line) + " of ", " has no \"*\"."};
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return {"Unknown data error " + to_string(static_cast<int>(code)), ""};
}

// The halves are made first and handed to the private constructor, because the base class needs
// the whole message at once and text_ keeps the same halves.
DataError::DataError(DataErrorCode code, const DataErrorArgs& args)
    : DataError(code, args, englishText(code, args)) {}

// The base is initialised before the members, so what() is composed while text is still whole;
// only then is it moved into text_.
DataError::DataError(DataErrorCode code, const DataErrorArgs& args, DataErrorText text)
    : std::runtime_error(text.before + ansiFromPath(args.path) + text.after),
      code_(code),
      args_(args),
      text_(std::move(text)) {}

// Fields left out keep their defaults, so path() is empty for this error.
ListIndexError::ListIndexError(long long index)
    : DataError(DataErrorCode::ListIndexOutOfBounds, {.index = index}) {}

FileOpenError::FileOpenError(const std::filesystem::path& path)
    : DataError(DataErrorCode::CannotOpenFile, {.path = path}) {}

FileTooLargeError::FileTooLargeError(const std::filesystem::path& path, std::uintmax_t size,
                                     std::uintmax_t limit)
    : DataError(DataErrorCode::FileTooLarge, {.path = path, .size = size, .limit = limit}) {}

// Private, so a code reaches it only through the three functions below, each of which pairs its
// code with the arguments that englishText reads for it.
ListingTooLargeError::ListingTooLargeError(DataErrorCode code, const DataErrorArgs& args)
    : DataError(code, args) {}

ListingTooLargeError ListingTooLargeError::tooManyPotions(const std::filesystem::path& path,
                                                          std::uintmax_t potions,
                                                          std::uintmax_t limit) {
    // Here size counts potions, not bytes; the code tells a reader of args() which it is.
    return {DataErrorCode::TooManyPotions, {.path = path, .size = potions, .limit = limit}};
}

ListingTooLargeError ListingTooLargeError::lineTooLong(const std::filesystem::path& path,
                                                       std::size_t lineNumber, std::uintmax_t bytes,
                                                       std::uintmax_t limit) {
    // Designated initialisers must follow the order of the fields in DataErrorArgs, so line comes
    // before size and limit.
    return {DataErrorCode::PotionLineTooLong,
            {.path = path, .line = lineNumber, .size = bytes, .limit = limit}};
}

ListingTooLargeError ListingTooLargeError::tooManyBytes(const std::filesystem::path& path,
                                                        std::uintmax_t bytes,
                                                        std::uintmax_t limit) {
    return {DataErrorCode::EffectFileTooLarge, {.path = path, .size = bytes, .limit = limit}};
}

IndexLineTooLongError::IndexLineTooLongError(const std::filesystem::path& indexPath,
                                             std::size_t lineNumber, std::size_t bytes,
                                             std::size_t limit)
    : DataError(DataErrorCode::IndexLineTooLong,
                {.path = indexPath, .line = lineNumber, .size = bytes, .limit = limit}) {}

ProgramFolderError::ProgramFolderError() : DataError(DataErrorCode::ProgramFolderNotFound, {}) {}

IndexChangedError::IndexChangedError(std::size_t lineNumber, const std::filesystem::path& indexPath)
    : DataError(DataErrorCode::IndexChanged, {.path = indexPath, .line = lineNumber}) {}

IndexLineError::IndexLineError(std::size_t lineNumber, const std::filesystem::path& indexPath)
    : DataError(DataErrorCode::IndexLineWithoutStar, {.path = indexPath, .line = lineNumber}) {}

}  // namespace vialdex
