#include "paths.h"

namespace vialdex {

namespace {

constexpr char kSep[] = {kPathSeparator, '\0'};

}  // namespace

int effectNameCount(EffectKind kind) {
    return kind == EffectKind::Positive ? 53 : 15;
}

std::string indexRelativePath(EffectKind kind) {
    return std::string("data") + kSep +
           (kind == EffectKind::Positive ? "pindex.dat" : "nindex.dat");
}

std::string effectFolderRelativePath(EffectKind kind) {
    return std::string("data") + kSep + (kind == EffectKind::Positive ? "p" : "n") + kSep;
}

std::string effectFilePath(const std::string& programFolder, EffectKind kind,
                           const std::string& effectFileName) {
    return programFolder + effectFolderRelativePath(kind) + effectFileName;
}

}  // namespace vialdex
