// Where the data folder's files are, for each kind of effect.
#pragma once

#include <string>

namespace vialdex {

enum class EffectKind { Positive, Negative };

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// How many names a kind's index file gives: 53 positive, 15 negative.
int effectNameCount(EffectKind kind);

// "data/pindex.dat" or "data/nindex.dat", with the platform's separator.
std::string indexRelativePath(EffectKind kind);

// "data/p/" or "data/n/", with the platform's separator.
std::string effectFolderRelativePath(EffectKind kind);

// The program folder, the kind's effect folder and the file name, joined as
// plain text with no separator added or removed.
std::string effectFilePath(const std::string& programFolder, EffectKind kind,
                           const std::string& effectFileName);

}  // namespace vialdex
