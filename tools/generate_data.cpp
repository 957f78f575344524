// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the data folder from the ingredient catalogue:
//   vialdex-generate-data tools/catalogue.txt data
#include <iostream>
#include <string>
#include <vector>

#include "generator.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return vialdex::tools::runGenerator(args, std::cout, std::cerr);
}
