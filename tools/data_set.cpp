// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_set.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace vialdex::tools {

namespace {

// Works out the potions of each effect in a catalogue, lays them out in memory as index and effect
// files, and writes those files to a folder. buildDataSet asks one PotionMaker for each effect's
// sorted potions, turns them into lines and gathers the bytes under relative paths. Only
// writeDataSet touches the disk, so a catalogue refused with CatalogueError has changed no file by
// then. Both steps form an effect file's key with the same helper, which is how old files are told
// from current ones.
constexpr std::string_view kLineEnd = "\r\n";

// Holds positions, not copies, so a potion has meaning only beside the catalogue it was made from.
struct Potion {
    std::vector<std::size_t> ingredients;  // positions in Catalogue::ingredients, by name
    std::vector<std::size_t> sideEffects;  // positions in Catalogue::effects, by name
};

class PotionMaker {
  public:
    explicit PotionMaker(const Catalogue& catalogue) : catalogue_(catalogue) {}

    // Every potion of the effect, most useful first.
    std::vector<Potion> potionsOf(std::size_t effect) const {
        std::vector<std::size_t> having;
        for (std::size_t i = 0; i < catalogue_.ingredients.size(); ++i) {
            if (has(i, effect)) {
                having.push_back(i);
            }
        }
        // Sorting once here puts every potion's ingredients in name order, since the loops below
        // pick rising positions. line prints that order and moreUseful compares by it.
        std::sort(having.begin(), having.end(), [this](std::size_t a, std::size_t b) {
            return nameBefore(ingredientName(a), ingredientName(b));
        });
        std::vector<Potion> potions;
        const std::size_t n = having.size();
        // With a < b < c each set comes up once, as a pair or a triple. Three ingredients give 3
        // pairs and 1 triple, four give 6 and 4; fewer than two give no potion.
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + 1; b < n; ++b) {
                potions.push_back(make(effect, {having[a], having[b]}));
                for (std::size_t c = b + 1; c < n; ++c) {
                    potions.push_back(make(effect, {having[a], having[b], having[c]}));
                }
            }
        }
        std::sort(potions.begin(), potions.end(),
                  [this](const Potion& x, const Potion& y) { return moreUseful(x, y); });
        return potions;
    }

    std::string line(const Potion& potion) const {
        std::string text;
        for (const std::size_t ingredient : potion.ingredients) {
            text += text.empty() ? "" : ", ";
            text += ingredientName(ingredient);
        }
        // A potion without side effects has no "$" part at all.
        for (std::size_t k = 0; k < potion.sideEffects.size(); ++k) {
            text += k == 0 ? "$" : ", ";
            text += catalogue_.effects[potion.sideEffects[k]].name;
        }
        return text;
    }

  private:
    bool has(std::size_t ingredient, std::size_t effect) const {
        const std::vector<std::size_t>& effects = catalogue_.ingredients[ingredient].effects;
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }

    const std::string& ingredientName(std::size_t ingredient) const {
        return catalogue_.ingredients[ingredient].name;
    }

    Potion make(std::size_t effect, std::vector<std::size_t> ingredients) const {
        Potion potion{std::move(ingredients), {}};
        // A side effect needs two of the potion's own ingredients to share it. If A has effects 0
        // and 1, B has 0 and 1, and C has 0 and 2, then A, B, C made for effect 0 has side effect
        // 1 but not 2. The wanted effect is left out because every ingredient passed in has it.
        for (std::size_t other = 0; other < catalogue_.effects.size(); ++other) {
            const auto sharing =
                std::count_if(potion.ingredients.begin(), potion.ingredients.end(),
                              [&](std::size_t ingredient) { return has(ingredient, other); });
            if (other != effect && sharing >= 2) {
                potion.sideEffects.push_back(other);
            }
        }
        std::sort(potion.sideEffects.begin(), potion.sideEffects.end(),
                  [this](std::size_t a, std::size_t b) {
                      return nameBefore(catalogue_.effects[a].name, catalogue_.effects[b].name);
                  });
        return potion;
    }

    // Fewer ingredients, then fewer side effects, then by the ingredients' names.
    bool moreUseful(const Potion& x, const Potion& y) const {
        if (x.ingredients.size() != y.ingredients.size()) {
            return x.ingredients.size() < y.ingredients.size();
        }
        if (x.sideEffects.size() != y.sideEffects.size()) {
            return x.sideEffects.size() < y.sideEffects.size();
        }
        return std::lexicographical_compare(
            x.ingredients.begin(), x.ingredients.end(), y.ingredients.begin(), y.ingredients.end(),
            [this](std::size_t a, std::size_t b) {
                return nameBefore(ingredientName(a), ingredientName(b));
            });
    }

    // Not owned: the catalogue must outlive the maker.
    const Catalogue& catalogue_;
};

// The key of an effect file in DataSet::files: "p/<file>".
std::string effectFileKey(const EffectKindInfo& info, const std::string& fileName) {
    // The separator is '/' on every system, because writeDataSet compares folder entries with
    // these keys as text.
    std::string key = info.folder;
    key += '/';
    key += fileName;
    return key;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps Windows from turning the "\r\n" already in the bytes into "\r\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so the one check below catches a failed open,
    // write or final flush.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

DataSet buildDataSet(const Catalogue& catalogue) {
    const PotionMaker maker(catalogue);
    DataSet dataSet;
    std::vector<std::string> problems;
    for (const EffectKindInfo& info : kEffectKinds) {
        dataSet.files[info.indexFile];  // present even when no effect is valid
    }
    for (std::size_t e = 0; e < catalogue.effects.size(); ++e) {
        const CatalogueEffect& effect = catalogue.effects[e];
        std::vector<Potion> potions = maker.potionsOf(e);
        if (potions.size() < kMinPotions) {
            problems.push_back(catalogue.label + ":" + std::to_string(effect.line) + ": effect \"" +
                               effect.textName + "\" has " + std::to_string(potions.size()) +
                               (potions.size() == 1 ? " potion" : " potions") +
                               "; it needs at least " + std::to_string(kMinPotions));
            // Goes on to the next effect, so that one exception reports every effect with too few
            // potions.
            continue;
        }
        // The list is already sorted, so the cut drops the least useful potions. The min keeps
        // resize from padding a shorter list with empty ones.
        potions.resize(std::min(potions.size(), kMaxPotions));
        const EffectKindInfo& info = kindInfo(effect.kind);
        std::string& index = dataSet.files[info.indexFile];
        index += effect.name + "*" + effect.fileName;
        index += kLineEnd;
        std::string& file = dataSet.files[effectFileKey(info, effect.fileName)];
        for (const Potion& potion : potions) {
            file += maker.line(potion);
            file += kLineEnd;
        }
        // Counts are taken after the cut, in catalogue order. As any skipped effect ends in the
        // throw below, a returned set has one count for each effect.
        dataSet.potionCounts.push_back(potions.size());
    }
    if (!problems.empty()) {
        throw CatalogueError(std::move(problems));
    }
    return dataSet;
}

void writeDataSet(const DataSet& dataSet, const std::filesystem::path& folder) {
    for (const EffectKindInfo& info : kEffectKinds) {
        const std::filesystem::path effectFolder = folder / info.folder;
        std::filesystem::create_directories(effectFolder);
        // Paths are gathered first and removed after the loop, as removing entries while iterating
        // leaves it unspecified what the iterator still sees.
        std::vector<std::filesystem::path> stale;
        for (const auto& entry : std::filesystem::directory_iterator(effectFolder)) {
            const std::string relative = effectFileKey(info, entry.path().filename().string());
            if (entry.path().extension() == ".dat" && !dataSet.files.count(relative)) {
                stale.push_back(entry.path());
            }
        }
        // Removal must come before writing: where file names ignore case, an old "Abc.dat" is
        // stale beside a new "abc.dat", and removing it afterwards would delete the new file.
        for (const std::filesystem::path& path : stale) {
            std::filesystem::remove(path);
        }
    }
    for (const auto& [relative, bytes] : dataSet.files) {
        writeFile(folder / relative, bytes);
    }
}

}  // namespace vialdex::tools
