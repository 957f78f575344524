// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks inside the fuzz entry points. A failed check aborts, which libFuzzer
// and the replay both report as a finding, with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace vialdex::fuzz {

inline void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace vialdex::fuzz
