// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The two kinds of effect and everything that differs between them.
#pragma once

#include <array>
#include <cstddef>

namespace vialdex {

enum class EffectKind { Positive, Negative };

struct EffectKindInfo {
    EffectKind kind;
    const char* folder;     // "p": the effect files are in data/p/
    const char* indexFile;  // "pindex.dat": in data/
    int nameCount;          // the index file's used lines: 53 or 15
};

// In the order of EffectKind.
inline constexpr std::array<EffectKindInfo, 2> kEffectKinds = {{
    {EffectKind::Positive, "p", "pindex.dat", 53},
    {EffectKind::Negative, "n", "nindex.dat", 15},
}};

constexpr const EffectKindInfo& kindInfo(EffectKind kind) {
    return kEffectKinds[static_cast<std::size_t>(kind)];
}

static_assert(kindInfo(EffectKind::Positive).kind == EffectKind::Positive &&
                  kindInfo(EffectKind::Negative).kind == EffectKind::Negative,
              "kEffectKinds is in the order of EffectKind");

// How many names a kind's index file gives: 53 positive, 15 negative.
constexpr int effectNameCount(EffectKind kind) {
    return kindInfo(kind).nameCount;
}

}  // namespace vialdex
