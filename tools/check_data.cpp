// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a data folder kept by hand:  vialdex-check-data DATA_FOLDER
// (vialdex-check-data --help says how).
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "data/standard_streams.h"
#include "data_check.h"
#include "quoted.h"

int main(int argc, char** argv) {
    // Before anything opens a file, or its report could go into it.
    if (!vialdex::openClosedStandardStreams()) {
        return 3;
    }
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return vialdex::tools::runChecker(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        // Never an abort: even running out of memory ends with a message.
        std::cerr << "vialdex-check-data: the check could not finish: "
                  << vialdex::tools::printableBytes(error.what()) << "\n";
        return 3;
    }
}
