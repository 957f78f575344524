// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paths.h"

namespace vialdex {

static_assert(kindInfo(EffectKind::Positive).kind == EffectKind::Positive &&
                  kindInfo(EffectKind::Negative).kind == EffectKind::Negative,
              "kEffectKinds is in the order of EffectKind");

std::string indexRelativePath(EffectKind kind) {
    return std::string(kDataFolderName) + kPathSeparator + kindInfo(kind).indexFile;
}

std::string effectFolderRelativePath(EffectKind kind) {
    return std::string(kDataFolderName) + kPathSeparator + kindInfo(kind).folder + kPathSeparator;
}

std::string effectFilePath(const std::string& programFolder, EffectKind kind,
                           const std::string& effectFileName) {
    return programFolder + effectFolderRelativePath(kind) + effectFileName;
}

}  // namespace vialdex
