// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The potion data: the two effect-name lists loaded at start-up, the lookup of
// a chosen effect name to its effect file, and the listing of that file's
// potions. It reads bytes and knows nothing of windows; its failures are the
// exceptions of errors.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "paths.h"
#include "string_list.h"

namespace vialdex {

// The largest listing there is: an effect file with more potions, or more
// bytes, is refused before anything is shown. Real effect files hold tens
// of potions; docs/performance.md says why the limits stand where they do.
inline constexpr std::size_t kMaxListedPotions = 200000;
inline constexpr std::size_t kMaxEffectFileBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxPotionLineBytes = 1000000;
// An index file has a line for each effect; one larger than this is no index.
inline constexpr std::size_t kMaxIndexFileBytes = std::size_t{16} << 20;

// Numbered result lines, "1) text", "2) text" and on, kept as one text with
// "\n" between them: the form in which the window shows them, whole. The
// buffer is kept from one listing to the next, so a listing of the same size
// again allocates nothing and touches no fresh pages.
class ResultLines {
  public:
    std::string_view text() const { return {buffer_.get(), size_}; }
    std::size_t count() const { return count_; }
    // The lines one by one; no line is empty, as each has its number.
    std::vector<std::string_view> lines() const;

    // Numbers part(line) of each line, in order; none is longer than its
    // line plus extraBytes.
    template <typename Part>
    void assign(const std::vector<std::string_view>& lines, std::size_t lineBytes,
                std::size_t extraBytes, Part part);

  private:
    char* reserve(std::size_t bytes);

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t count_ = 0;
};

struct IngredientListing {
    ResultLines lines;      // "1) ingredients", "2) ...", in file order
    std::string foundText;  // "3 Potions Found", "1 Potion Found"
};

class PotionData {
  public:
    // programFolder is the folder of the data folder, ending in a separator.
    explicit PotionData(std::filesystem::path programFolder);

    // Reads the kind's index file from the program folder into WorkList and
    // appends the names of its first 53 (or 15) lines to the kind's list.
    void LoadEffectNames(EffectKind kind);

    // Resolves ChosenEffect among the kind's names and sets EffectFile.
    // EffectFile is expected to be empty on entry and stays so on failure.
    void lookUp(EffectKind kind);
    void PositiveChosen() { lookUp(EffectKind::Positive); }
    void NegativeChosen() { lookUp(EffectKind::Negative); }

    // Reads EffectFile and numbers its potions' ingredients (and counts them),
    // or their side effects ("None" where a potion has none). A file past
    // the listing's limits throws ListingTooLargeError.
    // The results stay valid until the same call is made again.
    const IngredientListing& GetIngredients();
    const ResultLines& GetSideEffects();

    // The folder the data folder is in, as the system spells it.
    const std::filesystem::path& programFolder() const { return programFolder_; }
    std::filesystem::path indexPath(EffectKind kind) const;
    const StringList& names(EffectKind kind) const;

    // The state shared with the main window for the whole run.
    StringList PositiveNames;
    StringList NegativeNames;
    StringList WorkList;
    std::string ChosenEffect;
    std::filesystem::path EffectFile;

  private:
    StringList& namesOf(EffectKind kind);
    void readEffectFile();

    IngredientListing ingredients_;
    ResultLines sideEffects_;
    std::filesystem::path programFolder_;
};

// "n Potion Found" for n == 1, "n Potions Found" otherwise.
std::string foundText(std::size_t potionCount);

}  // namespace vialdex
