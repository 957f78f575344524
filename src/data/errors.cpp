#include "errors.h"

namespace vialdex {

ListIndexError::ListIndexError(long long index)
    : DataError("List index out of bounds (" + std::to_string(index) + ")"), index_(index) {}

FileOpenError::FileOpenError(const std::string& path)
    : DataError("Cannot open file " + path), path_(path) {}

IndexLineError::IndexLineError(std::size_t lineNumber, const std::string& indexPath)
    : DataError("Index line " + std::to_string(lineNumber) + " of " + indexPath +
                " has no \"*\".") {}

}  // namespace vialdex
