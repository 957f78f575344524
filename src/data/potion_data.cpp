// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "potion_data.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "errors.h"
#include "formats.h"

namespace vialdex {

PotionData::PotionData(std::string programFolder) : programFolder_(std::move(programFolder)) {}

std::string PotionData::indexPath(EffectKind kind) const {
    return programFolder_ + indexRelativePath(kind);
}

const StringList& PotionData::names(EffectKind kind) const {
    return kind == EffectKind::Positive ? PositiveNames : NegativeNames;
}

StringList& PotionData::namesOf(EffectKind kind) {
    return const_cast<StringList&>(std::as_const(*this).names(kind));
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

void PotionData::lookUp(EffectKind kind) {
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
    const auto lineNumber = static_cast<std::size_t>(position) + 1;
    // The names are those of start-up; the line is read now. A rewritten
    // index file must not pair the name with another effect's file.
    if (indexLineName(line) != ChosenEffect) {
        throw IndexChangedError(lineNumber, path);
    }
    const std::optional<std::string_view> fileName = indexLineFileName(line);
    if (!fileName) {
        throw IndexLineError(lineNumber, path);
    }
    EffectFile = effectFilePath(programFolder_, kind, std::string(*fileName));
}

void PotionData::readEffectFile() {
    try {
        WorkList.assignText(readWholeFile(EffectFile, kMaxEffectFileBytes));
    } catch (const FileTooLargeError& error) {
        throw ListingTooLargeError(EffectFile, std::to_string(error.size()) + " bytes",
                                   kMaxEffectFileBytes);
    }
    const std::vector<std::string_view>& lines = WorkList.items();
    if (lines.size() > kMaxListedPotions) {
        throw ListingTooLargeError(EffectFile, std::to_string(lines.size()) + " potions",
                                   kMaxListedPotions);
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() > kMaxPotionLineBytes) {
            throw ListingTooLargeError(EffectFile,
                                       "a line of " + std::to_string(lines[k].size()) +
                                           " bytes (line " + std::to_string(k + 1) + ")",
                                       kMaxPotionLineBytes);
        }
    }
}

IngredientListing PotionData::GetIngredients() {
    readEffectFile();
    const std::vector<std::string_view>& lines = WorkList.items();
    std::vector<std::string_view> ingredients;
    ingredients.reserve(lines.size());
    for (const std::string_view line : lines) {
        ingredients.push_back(potionIngredients(line));
    }
    IngredientListing listing;
    listing.lines = ResultLines(ingredients);
    listing.foundText = foundText(lines.size());
    return listing;
}

ResultLines PotionData::GetSideEffects() {
    readEffectFile();
    const std::vector<std::string_view>& lines = WorkList.items();
    std::vector<std::string_view> sideEffects;
    sideEffects.reserve(lines.size());
    for (const std::string_view line : lines) {
        const std::string_view text = potionSideEffects(line);
        sideEffects.push_back(text.empty() ? std::string_view("None") : text);
    }
    return ResultLines(sideEffects);
}

namespace {

std::size_t decimalDigits(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

}  // namespace

ResultLines::ResultLines(const std::vector<std::string_view>& texts) : count_(texts.size()) {
    // Sized first and filled in place: appending piece by piece cost more
    // than reading the file.
    std::size_t size = 0;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        size += (k > 0 ? 1 : 0) + decimalDigits(k + 1) + 2 + texts[k].size();
    }
    text_.resize(size);
    char* out = text_.data();
    char* const end = out + size;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k > 0) {
            *out++ = '\n';
        }
        out = std::to_chars(out, end, k + 1).ptr;
        *out++ = ')';
        *out++ = ' ';
        std::memcpy(out, texts[k].data(), texts[k].size());
        out += texts[k].size();
    }
}

std::vector<std::string_view> ResultLines::lines() const {
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    std::string_view rest = text_;
    for (std::size_t k = 0; k < count_; ++k) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

std::string foundText(std::size_t potionCount) {
    return std::to_string(potionCount) + (potionCount == 1 ? " Potion Found" : " Potions Found");
}

}  // namespace vialdex
