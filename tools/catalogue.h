// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The ingredient catalogue: a UTF-8 text file a person edits, read into the
// effects and ingredients that the data folder is made from. The format is
// described in the header comment of tools/catalogue.txt.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/paths.h"

namespace vialdex::tools {

// Problems found in a catalogue, each "file:line: message", in line order.
class CatalogueError : public std::runtime_error {
  public:
    explicit CatalogueError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::vector<std::string> problems_;
};

struct CatalogueEffect {
    EffectKind kind;
    std::string name;      // Windows-1252, as written to the data folder
    std::string textName;  // UTF-8, as written in the catalogue, for messages
    std::string fileName;
    int line;
};

struct CatalogueIngredient {
    std::string name;                  // Windows-1252
    std::vector<std::size_t> effects;  // positions in Catalogue::effects
    int line;
};

// A number of effects for each kind, in the order of kEffectKinds.
using EffectCounts = std::array<int, kEffectKinds.size()>;

// The counts the program reads: 53 positive and 15 negative effects.
EffectCounts programEffectCounts();

struct Catalogue {
    std::string label;                     // the catalogue's path, as messages name it
    std::vector<CatalogueEffect> effects;  // in catalogue order, every kind
    std::vector<CatalogueIngredient> ingredients;
};

// Reads a catalogue's text. Throws CatalogueError naming every faulty line.
Catalogue parseCatalogue(std::string_view text, const std::string& label,
                         EffectCounts counts = programEffectCounts());

// The Windows-1252 bytes of UTF-8 text; problem says why there are none.
bool toWindows1252(std::string_view utf8, std::string& bytes, std::string& problem);

// A key that orders Windows-1252 names alphabetically: lower case, and
// accented letters as their plain ones (é as e, ß as ss).
std::string sortKey(std::string_view windows1252);

// True when a's name comes before b's: by sortKey, then byte for byte.
bool nameBefore(std::string_view a, std::string_view b);

}  // namespace vialdex::tools
