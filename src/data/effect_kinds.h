// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The kinds of effect and everything that differs between them. Code that
// treats each kind goes through kEffectKinds; only the window, whose two
// boxes are the design's, names a kind of its own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vialdex {

enum class EffectKind { Positive, Negative };

struct EffectKindInfo {
    EffectKind kind;
    const char* folder;     // "p": the effect files are in data/p/
    const char* indexFile;  // "pindex.dat": in data/
    int nameCount;          // the index file's used lines: 53 or 15
    char catalogueMark;     // '+': the mark before its effect lines in tools/catalogue.txt
    const char* word;       // "positive": the kind in the tools' messages
};

// One row a kind, in the order of EffectKind.
inline constexpr auto kEffectKinds = std::to_array<EffectKindInfo>({
    {EffectKind::Positive, "p", "pindex.dat", 53, '+', "positive"},
    {EffectKind::Negative, "n", "nindex.dat", 15, '-', "negative"},
});

// The kind's place in kEffectKinds and in every table made after it.
constexpr std::size_t kindIndex(EffectKind kind) {
    return static_cast<std::size_t>(kind);
}

constexpr const EffectKindInfo& kindInfo(EffectKind kind) {
    return kEffectKinds[kindIndex(kind)];
}

namespace detail {

constexpr bool isSet(const char* text) {
    return text != nullptr && !std::string_view(text).empty();
}

// Every row complete, in the order of EffectKind, its folder, index file and
// catalogue mark its own: a row left short fails here, not at run time.
constexpr bool kindsAreComplete() {
    for (std::size_t i = 0; i < kEffectKinds.size(); ++i) {
        const EffectKindInfo& info = kEffectKinds[i];
        if (kindIndex(info.kind) != i || !isSet(info.folder) || !isSet(info.indexFile) ||
            !isSet(info.word) || info.nameCount <= 0 || info.catalogueMark <= ' ') {
            return false;
        }
        for (std::size_t k = 0; k < i; ++k) {
            const EffectKindInfo& other = kEffectKinds[k];
            if (other.catalogueMark == info.catalogueMark ||
                std::string_view(other.folder) == info.folder ||
                std::string_view(other.indexFile) == info.indexFile) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::kindsAreComplete(),
              "each kind has one complete row of its own in kEffectKinds, in the order of "
              "EffectKind");

// How many names a kind's index file gives: 53 positive, 15 negative.
constexpr int effectNameCount(EffectKind kind) {
    return kindInfo(kind).nameCount;
}

}  // namespace vialdex
