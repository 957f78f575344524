// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the data folder's files are, for each kind of effect.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace vialdex {

enum class EffectKind { Positive, Negative };

// Everything that differs between the two kinds of effect.
struct EffectKindInfo {
    EffectKind kind;
    const char* word;       // "positive", "negative": for messages
    const char* folder;     // "p": the effect files are in data/p/
    const char* indexFile;  // "pindex.dat": in data/
    int nameCount;          // the index file's used lines: 53 or 15
    char catalogueMark;     // "+" or "-" before an effect line of the catalogue
};

inline constexpr std::array<EffectKindInfo, 2> kEffectKinds = {{
    {EffectKind::Positive, "positive", "p", "pindex.dat", 53, '+'},
    {EffectKind::Negative, "negative", "n", "nindex.dat", 15, '-'},
}};

constexpr const EffectKindInfo& kindInfo(EffectKind kind) {
    return kEffectKinds[static_cast<std::size_t>(kind)];
}

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The data folder's name, in the program folder.
inline constexpr char kDataFolderName[] = "data";

// How many names a kind's index file gives: 53 positive, 15 negative.
constexpr int effectNameCount(EffectKind kind) {
    return kindInfo(kind).nameCount;
}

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
