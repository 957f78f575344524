// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdlib>

#include "data/standard_streams.h"
#include "startup.h"

int main(int argc, char** argv) {
    // Before anything opens a file or a connection.
    if (!vialdex::openClosedStandardStreams()) {
        return EXIT_FAILURE;
    }
    return vialdex::runVialdex(argc, argv);
}
