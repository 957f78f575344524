// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "catalogue.h"
#include "data_set.h"

namespace vialdex::tools {

namespace {

constexpr const char* kProgram = "vialdex-generate-data";

// An empty file still counts as read: inserting no characters sets failbit on bytes, not on in, so
// text is just empty.
bool readText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    // The stream state catches a file that did not open; the second test turns down a directory,
    // which some systems let a stream open.
    return static_cast<bool>(in) && std::filesystem::is_regular_file(path);
}

// Takes counts by value, so sorting leaves the caller's catalogue order alone. It needs at least
// one count.
std::string medianText(std::vector<std::size_t> counts) {
    std::sort(counts.begin(), counts.end());
    const std::size_t middle = counts.size() / 2;
    if (counts.size() % 2 == 1) {
        return std::to_string(counts[middle]);
    }
    // Halving the sum in integers keeps the text exact: 4 and 7 give 11, so "5" and then ".5"; 4
    // and 6 give plain "5".
    const std::size_t twice = counts[middle - 1] + counts[middle];
    return std::to_string(twice / 2) + (twice % 2 ? ".5" : "");
}

}  // namespace

int runGenerator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: " << kProgram << " CATALOGUE DATA_FOLDER\n";
        return 2;
    }
    const std::string& cataloguePath = args[0];
    const std::filesystem::path folder = args[1];
    std::string text;
    if (!readText(cataloguePath, text)) {
        err << kProgram << ": cannot read " << cataloguePath << "\n";
        return 1;
    }
    // Declared outside the try block because the catalogue is gone by the time the summary needs
    // these.
    DataSet dataSet;
    std::size_t ingredientCount = 0;
    try {
        // Both steps finish in memory before the folder is touched, which is what makes "nothing
        // written" true.
        const Catalogue catalogue = parseCatalogue(text, cataloguePath);
        dataSet = buildDataSet(catalogue);
        ingredientCount = catalogue.ingredients.size();
    } catch (const CatalogueError& error) {
        err << error.what() << "\n" << kProgram << ": nothing written\n";
        return 1;
    }
    try {
        // Writing may have begun when this throws, so its message makes no such promise.
        writeDataSet(dataSet, folder);
    } catch (const std::exception& error) {
        err << kProgram << ": " << error.what() << "\n";
        return 1;
    }
    const auto [fewest, most] =
        std::minmax_element(dataSet.potionCounts.begin(), dataSet.potionCounts.end());
    out << "wrote " << folder.string() << ": " << dataSet.potionCounts.size() << " effects from "
        << ingredientCount << " ingredients; potions per effect: min " << *fewest << ", median "
        << medianText(dataSet.potionCounts) << ", max " << *most << "\n";
    return 0;
}

}  // namespace vialdex::tools
