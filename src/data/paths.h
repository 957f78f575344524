// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the data folder's files are, for each kind of effect, and how paths
// are spelled.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "effect_kinds.h"

namespace vialdex {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The data folder's name, in the program folder.
inline constexpr char kDataFolderName[] = "data";

// "data/pindex.dat" or "data/nindex.dat", with the platform's separator.
std::string indexRelativePath(EffectKind kind);

// "data/p/" or "data/n/", with the platform's separator.
std::string effectFolderRelativePath(EffectKind kind);

// Paths are the file system's own: bytes as they are on Linux, Unicode on
// Windows, where the data's Windows-1252 names are decoded with the code page.
std::filesystem::path pathFromAnsi(std::string_view bytes);

// A path as Windows-1252 text, for messages: on Windows a character the code
// page lacks becomes "?"; elsewhere the bytes stay as they are.
std::string ansiFromPath(const std::filesystem::path& path);

// The program folder and a Windows-1252 path, joined as plain text with no
// separator added or removed.
std::filesystem::path joinPath(const std::filesystem::path& programFolder,
                               std::string_view relative);

// The program folder, the kind's effect folder and the file name, joined so.
std::filesystem::path effectFilePath(const std::filesystem::path& programFolder, EffectKind kind,
                                     std::string_view effectFileName);

}  // namespace vialdex
