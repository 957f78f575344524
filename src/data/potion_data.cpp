#include "potion_data.h"

#include <utility>

#include "errors.h"
#include "formats.h"
#include "lines.h"

namespace vialdex {

PotionData::PotionData(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string PotionData::indexPath(EffectKind kind) const {
    return programFolder_ + indexRelativePath(kind);
}

const StringList& PotionData::names(EffectKind kind) const {
    return kind == EffectKind::Positive ? PositiveNames : NegativeNames;
}

StringList& PotionData::namesOf(EffectKind kind) {
    return kind == EffectKind::Positive ? PositiveNames : NegativeNames;
}

void PotionData::LoadEffectNames(EffectKind kind) {
    // Read from the program folder, like the lookups, so that a start from
    // another current folder neither fails nor pairs another folder's names
    // with this folder's effect files.
    readFileIntoList(indexPath(kind), WorkList);
    StringList& names = namesOf(kind);
    const int count = effectNameCount(kind);
    for (int i = 0; i < count; ++i) {
        names.append(std::string(indexLineName(WorkList.at(i))));
    }
}

void PotionData::PositiveChosen() {
    lookup(EffectKind::Positive);
}

void PotionData::NegativeChosen() {
    lookup(EffectKind::Negative);
}

void PotionData::lookup(EffectKind kind) {
    const std::string path = indexPath(kind);
    readFileIntoList(path, WorkList);
    const StringList& names = namesOf(kind);
    int position = -1;
    if (!ChosenEffect.empty()) {
        position = names.indexOf(ChosenEffect);
        if (position < 0) {
            // The search runs off the end of the name list, whatever the
            // index file holds past its used lines.
            throw ListIndexError(names.count());
        }
    }
    const std::string_view line = WorkList.at(position);
    const std::optional<std::string_view> fileName = indexLineFileName(line);
    if (!fileName) {
        throw IndexLineError(static_cast<std::size_t>(position) + 1, path);
    }
    EffectFile = effectFilePath(programFolder_, kind, std::string(*fileName));
}

IngredientListing PotionData::GetIngredients() {
    readFileIntoList(EffectFile, WorkList);
    const std::vector<std::string_view>& lines = WorkList.items();
    IngredientListing listing;
    listing.lines.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        listing.lines.push_back(resultLine(k, potionIngredients(lines[k])));
    }
    listing.foundText = foundText(lines.size());
    return listing;
}

std::vector<std::string> PotionData::GetSideEffects() {
    readFileIntoList(EffectFile, WorkList);
    const std::vector<std::string_view>& lines = WorkList.items();
    std::vector<std::string> result;
    result.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view sideEffects = potionSideEffects(lines[k]);
        result.push_back(resultLine(k, sideEffects.empty() ? "None" : sideEffects));
    }
    return result;
}

std::string resultLine(std::size_t position, std::string_view text) {
    std::string line = std::to_string(position + 1);
    line += ") ";
    line += text;
    return line;
}

std::string foundText(std::size_t potionCount) {
    return std::to_string(potionCount) + (potionCount == 1 ? " Potion Found" : " Potions Found");
}

}  // namespace vialdex
