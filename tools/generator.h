// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The generator's command line: vialdex-generate-data CATALOGUE DATA_FOLDER.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vialdex::tools {

// Reads the catalogue and writes the whole data folder; on a catalogue error
// it writes nothing. Returns the exit status: 0 written, 1 failed, 2 usage.
int runGenerator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace vialdex::tools
