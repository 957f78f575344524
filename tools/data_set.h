// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data folder made from a catalogue: each kind's index file and one effect
// file per effect, as the bytes the program reads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"

namespace vialdex::tools {

// An effect file lists at most this many potions, the most useful ones.
inline constexpr std::size_t kMaxPotions = 40;
// Fewer potions than this make an effect not worth offering.
inline constexpr std::size_t kMinPotions = 3;

struct DataSet {
    // Each file's bytes by its path inside the data folder, "/" separated:
    // "pindex.dat", "nindex.dat", "p/<file>", "n/<file>".
    std::map<std::string, std::string> files;
    // Potions in each effect's file, in catalogue order.
    std::vector<std::size_t> potionCounts;
};

// Throws CatalogueError naming each effect line that gets too few potions.
DataSet buildDataSet(const Catalogue& catalogue);

// Writes the files below folder, making it when missing, and removes the
// ".dat" files of its p and n folders that the set no longer has.
void writeDataSet(const DataSet& dataSet, const std::filesystem::path& folder);

}  // namespace vialdex::tools
