// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The potion data: the effect-name lists loaded at start-up, the lookup of
// a chosen effect name to its effect file, and the listing of that file's
// potions. It reads bytes and knows nothing of windows; its failures are the
// exceptions of errors.h.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "effect_kinds.h"
#include "string_list.h"
#include "text_protocols.h"

namespace vialdex {

// The largest listing there is: an effect file with more potions, or more
// bytes, is refused before anything is shown. Real effect files hold tens
// of potions; docs/performance.md says why the limits stand where they do.
inline constexpr std::size_t kMaxListedPotions = 200000;
inline constexpr std::size_t kMaxEffectFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxPotionLineBytes = 1000000;
// An index file has a line for each effect; one larger than this is no index.
inline constexpr std::size_t kMaxIndexFileBytes = std::size_t{16} << 20;
// An index line holds an effect name and a file name. The longest path Linux
// opens has 4096 bytes and a file name at most 255 on common file systems; a
// longer line comes only from a broken index (lost line breaks), and its name
// would freeze the lists that show it.
inline constexpr std::size_t kMaxIndexLineBytes = 4096;
// The longest effect name that can name a file: a whole line less its "*".
inline constexpr std::size_t kMaxEffectNameBytes = kMaxIndexLineBytes - 1;

// An effect file's potions, numbered by listingNumber() ("1) ", "2) " and
// on), one line each with "\n" between them: the form in which the window
// shows them.
struct PotionListing {
    std::string ingredients;  // each potion's ingredients
    std::string sideEffects;  // each potion's side effects, or kNoSideEffectsWord
    std::size_t count = 0;    // how many potions
};

// The effect file of the name chosen among names, the kind's names as read
// at start-up, from indexLines, the kind's index file read now. A name not
// among them fails with the range error at the list's end; a line that names
// another effect now, no file, or is longer than an index line may be, fails
// too.
std::filesystem::path resolveEffectFile(EffectKind kind, const std::filesystem::path& programFolder,
                                        const StringList& names, const StringList& indexLines,
                                        const std::string& chosen);

// Numbers the potions of an effect file's bytes, read from file. A file past
// the listing's limits throws ListingTooLargeError.
PotionListing listPotions(std::string_view bytes, const std::filesystem::path& file);

// "n Potion Found" for n == 1, "n Potions Found" otherwise.
std::string foundText(std::size_t potionCount);

// The kind's index file in programFolder, which ends in a separator; throws
// ProgramFolderError when programFolder is empty, as it is when the program
// could not find its folder.
std::filesystem::path indexFilePath(const std::filesystem::path& programFolder, EffectKind kind);

// Reads effectFile into workList once and lists its potions: both listings
// and the count from one reading, as the window shows them.
PotionListing readListing(const std::filesystem::path& effectFile, StringList& workList);

// What the main window shares for the whole run, under the design's names:
// the name lists, the scratch list every file is read into, the chosen name
// and its file, and the steps that fill them.
class PotionData {
  public:
    // programFolder is the folder of the data folder, ending in a separator;
    // empty when it could not be found, and then every read fails with
    // ProgramFolderError rather than read another folder's data.
    explicit PotionData(std::filesystem::path programFolder);
    // The named lists below refer to this object's own.
    PotionData(const PotionData&) = delete;
    PotionData& operator=(const PotionData&) = delete;

    // Reads the kind's index file from the program folder into WorkList (its
    // first 53 or 15 lines, the only ones used) and appends their names to
    // the kind's list, up to the first line that is too long.
    void LoadEffectNames(EffectKind kind);

    // Resolve ChosenEffect among the kind's names and set EffectFile, which
    // is expected to be empty on entry and stays so on failure.
    void PositiveChosen() { lookUpChosen(*this, EffectKind::Positive); }
    void NegativeChosen() { lookUpChosen(*this, EffectKind::Negative); }

    // Each reads EffectFile into WorkList and gives one of the listing's texts.
    std::string GetIngredients() { return readListing(EffectFile, WorkList).ingredients; }
    std::string GetSideEffects() { return readListing(EffectFile, WorkList).sideEffects; }

    // The `program folder`: the folder the data folder is in, as the system
    // spells it.
    const std::filesystem::path& programFolder() const { return programFolder_; }

  private:
    // Each kind's names, in the order of kEffectKinds.
    std::array<StringList, kEffectKinds.size()> names_;

  public:
    // The window's two kinds' lists among names_.
    StringList& PositiveNames = names_[kindIndex(EffectKind::Positive)];
    StringList& NegativeNames = names_[kindIndex(EffectKind::Negative)];
    StringList WorkList;
    std::string ChosenEffect;
    std::filesystem::path EffectFile;

    // The same steps for any kind, for code that goes through kEffectKinds
    // (the checker, the tests): the kind's names, and its lookup.
    friend const StringList& effectNames(const PotionData& data, EffectKind kind);
    friend void lookUpChosen(PotionData& data, EffectKind kind);

  private:
    std::filesystem::path programFolder_;
};

// The kind's name list: PositiveNames or NegativeNames for the window's kinds.
const StringList& effectNames(const PotionData& data, EffectKind kind);
// Looks up data.ChosenEffect among the kind's names and sets data.EffectFile,
// as PositiveChosen and NegativeChosen do for theirs.
void lookUpChosen(PotionData& data, EffectKind kind);

}  // namespace vialdex
