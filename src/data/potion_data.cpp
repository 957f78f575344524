// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "potion_data.h"

#include <optional>
#include <utility>

#include "errors.h"
#include "file_access.h"
#include "formats.h"
#include "lines.h"
#include "paths.h"

namespace vialdex {

std::filesystem::path resolveEffectFile(EffectKind kind, const std::filesystem::path& programFolder,
                                        const StringList& names, const StringList& indexLines,
                                        const std::string& chosen) {
    int position = -1;
    if (!chosen.empty()) {
        position = names.indexOf(chosen);
        if (position < 0) {
            // The search runs off the end of the name list, whatever the
            // index file holds past its used lines.
            throw ListIndexError(names.count());
        }
    }
    const std::string& line = indexLines.at(position);
    const auto lineNumber = static_cast<std::size_t>(position) + 1;
    if (line.size() > kMaxIndexLineBytes) {
        throw IndexLineTooLongError(joinPath(programFolder, indexRelativePath(kind)), lineNumber,
                                    line.size(), kMaxIndexLineBytes);
    }
    // The names are those of start-up; the line is read now. A rewritten
    // index file must not pair the name with another effect's file.
    if (indexLineName(line) != chosen) {
        throw IndexChangedError(lineNumber, joinPath(programFolder, indexRelativePath(kind)));
    }
    const std::optional<std::string_view> fileName = indexLineFileName(line);
    if (!fileName) {
        throw IndexLineError(lineNumber, joinPath(programFolder, indexRelativePath(kind)));
    }
    return effectFilePath(programFolder, kind, *fileName);
}

namespace {

// Each part after its listing number, with "\n" between them.
template <typename Part>
std::string numbered(const std::vector<std::string_view>& lines, Part part) {
    std::string text;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) {
            text += '\n';
        }
        appendListingNumber(text, k + 1);
        text += part(lines[k]);
    }
    return text;
}

}  // namespace

PotionListing listPotions(std::string_view bytes, const std::filesystem::path& file) {
    // Cut no further than the limit: a file of millions of empty lines
    // costs no view for each.
    std::vector<std::string_view> lines;
    if (!splitLines(bytes, lines, kMaxListedPotions)) {
        throw ListingTooLargeError::tooManyPotions(file, countLines(bytes), kMaxListedPotions);
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() > kMaxPotionLineBytes) {
            throw ListingTooLargeError::lineTooLong(file, k + 1, lines[k].size(),
                                                    kMaxPotionLineBytes);
        }
    }
    PotionListing listing;
    listing.ingredients = numbered(lines, potionIngredients);
    listing.sideEffects = numbered(lines, [](std::string_view line) {
        const std::string_view sideEffects = potionSideEffects(line);
        return sideEffects.empty() ? kNoSideEffectsWord : sideEffects;
    });
    listing.count = lines.size();
    return listing;
}

std::string foundText(std::size_t potionCount) {
    return std::to_string(potionCount) + (potionCount == 1 ? " Potion Found" : " Potions Found");
}

std::filesystem::path indexFilePath(const std::filesystem::path& programFolder, EffectKind kind) {
    if (programFolder.empty()) {
        throw ProgramFolderError();
    }
    return joinPath(programFolder, indexRelativePath(kind));
}

PotionListing readListing(const std::filesystem::path& effectFile, StringList& workList) {
    std::string bytes;
    try {
        bytes = readWholeFile(effectFile, kMaxEffectFileBytes);
    } catch (const FileTooLargeError& error) {
        throw ListingTooLargeError::tooManyBytes(effectFile, error.size(), kMaxEffectFileBytes);
    }
    PotionListing listing = listPotions(bytes, effectFile);
    workList.assignLines(bytes);
    return listing;
}

namespace {

// The kind's index file into workList, its used lines only: the rest are
// never read, and an index of millions of empty lines would otherwise cost
// a string each.
void readIndex(const std::filesystem::path& programFolder, EffectKind kind, StringList& workList) {
    readFileIntoList(indexFilePath(programFolder, kind), workList, kMaxIndexFileBytes,
                     static_cast<std::size_t>(effectNameCount(kind)));
}

}  // namespace

PotionData::PotionData(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

void PotionData::LoadEffectNames(EffectKind kind) {
    // Read from the program folder, like the lookups, so that a start from
    // another current folder neither fails nor pairs another folder's names
    // with this folder's effect files.
    readIndex(programFolder_, kind, WorkList);
    StringList& names = names_[kindIndex(kind)];
    for (int i = 0; i < effectNameCount(kind); ++i) {
        const std::string& line = WorkList.at(i);
        if (line.size() > kMaxIndexLineBytes) {
            throw IndexLineTooLongError(indexFilePath(programFolder_, kind),
                                        static_cast<std::size_t>(i) + 1, line.size(),
                                        kMaxIndexLineBytes);
        }
        names.append(std::string(indexLineName(line)));
    }
}

const StringList& effectNames(const PotionData& data, EffectKind kind) {
    return data.names_[kindIndex(kind)];
}

void lookUpChosen(PotionData& data, EffectKind kind) {
    readIndex(data.programFolder_, kind, data.WorkList);
    data.EffectFile = resolveEffectFile(kind, data.programFolder_, effectNames(data, kind),
                                        data.WorkList, data.ChosenEffect);
}

}  // namespace vialdex
