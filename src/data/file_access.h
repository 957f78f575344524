// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place that knows how the platform opens and reads files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace vialdex {

// Reads a regular file whole, opened for reading only (on Windows others may
// read, write, rename or delete it meanwhile). Anything else - a missing file, a
// folder, a device or pipe, an unreadable file, a dangling or looping link, a
// failed read - throws FileOpenError with the path as passed. A file of more
// than maxBytes throws FileTooLargeError before more than that is read.
// On Windows a path of any length opens, through its long form, and every
// length by the same rule: Windows' own for a path in the usual form.
std::string readWholeFile(const std::filesystem::path& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The folder of the running executable, links resolved, ending in a
// separator, as the system spells it: the file system's own bytes on Linux,
// never decoded; Unicode on Windows. Empty (the current folder) when the
// system can't tell.
std::filesystem::path executableFolder();

}  // namespace vialdex
