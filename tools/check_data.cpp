// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks a data folder kept by hand:  vialdex-check-data DATA_FOLDER
// (vialdex-check-data --help says how).
#include <iostream>
#include <string>
#include <vector>

#include "data_check.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vialdex::tools::runChecker(args, std::cout, std::cerr);
}
