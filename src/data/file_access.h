// The one place that knows how the platform opens and reads files.
#pragma once

#include <string>

namespace vialdex {

// Reads a regular file whole, opened for reading only (on Windows others may
// read it meanwhile but not write it). Anything else - a missing file, a
// folder, a device or pipe, an unreadable file, a dangling or looping link, a
// failed read - throws FileOpenError with the path as passed.
std::string readWholeFile(const std::string& path);

}  // namespace vialdex
