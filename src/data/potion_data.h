// The potion data: the two effect-name lists loaded at start-up, the lookup of
// a chosen effect name to its effect file, and the listing of that file's
// potions. It reads bytes and knows nothing of windows; its failures are the
// exceptions of errors.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "paths.h"
#include "string_list.h"

namespace vialdex {

struct IngredientListing {
    std::vector<std::string> lines;  // "1) ingredients", "2) ...", in file order
    std::string foundText;           // "3 Potions Found", "1 Potion Found"
};

class PotionData {
  public:
    // programFolder is the folder of the data folder, ending in a separator.
    explicit PotionData(std::string programFolder);

    // Reads the kind's index file from the program folder into WorkList and
    // appends the names of its first 53 (or 15) lines to the kind's list.
    void LoadEffectNames(EffectKind kind);

    // Resolves ChosenEffect among the kind's names and sets EffectFile.
    // EffectFile is expected to be empty on entry and stays so on failure.
    void PositiveChosen();
    void NegativeChosen();

    // Reads EffectFile and numbers its potions' ingredients (and counts them),
    // or their side effects ("None" where a potion has none).
    IngredientListing GetIngredients();
    std::vector<std::string> GetSideEffects();

    const std::string& programFolder() const { return programFolder_; }
    std::string indexPath(EffectKind kind) const;
    const StringList& names(EffectKind kind) const;

    // The state shared with the main window for the whole run.
    StringList PositiveNames;
    StringList NegativeNames;
    StringList WorkList;
    std::string ChosenEffect;
    std::string EffectFile;

  private:
    StringList& namesOf(EffectKind kind);
    void lookup(EffectKind kind);

    std::string programFolder_;
};

// "1) text" for position 0.
std::string resultLine(std::size_t position, std::string_view text);

// "n Potion Found" for n == 1, "n Potions Found" otherwise.
std::string foundText(std::size_t potionCount);

}  // namespace vialdex
