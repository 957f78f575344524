// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data folder checker: reads a data folder the way the program does and
// finds everything that would make the program fail or show nonsense.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vialdex::tools {

struct CheckReport {
    std::vector<std::string> problems;  // "FILE:LINE: problem" or "FILE: problem"
    int effectCount = 0;                // effects whose file was listed
    int potionCount = 0;
};

// programFolder holds the data folder and ends in a separator, as the
// program's own potion data code takes it.
CheckReport checkDataFolder(const std::string& programFolder);

// vialdex-check-data DATA_FOLDER: prints each problem and one closing line,
// each a line of UTF-8 with no control characters whatever the data holds.
// Returns 0 when the folder is sound, 1 when it is not, 2 for a usage error
// (a folder that does not exist or is not named "data" is one).
// vialdex-check-data --help: prints the usage to out and returns 0.
int runChecker(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vialdex::tools
