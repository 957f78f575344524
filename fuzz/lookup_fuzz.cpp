// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole lookup on a data folder made from the input, through PotionData as
// the program runs it: load the names, resolve a chosen one, list its file.
// Only DataError may come out; anything else is a finding.
//
// The input is sections cut at the byte 0x1E (record separator):
//   control byte, index text  0x1E  effect file text  [0x1E  chosen name]
// The control byte modulo the number of kinds picks the kind (with two kinds,
// bit 0: 0 positive, 1 negative). Without a chosen-name section, the rest of
// it (control / kinds) picks the name: 0 the empty name, n the (n-1)th loaded
// name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/errors.h"
#include "data/lines.h"
#include "data/paths.h"
#include "data/potion_data.h"
#include "fuzz_check.h"
#include "support/temp_folder.h"

namespace {

using vialdex::EffectKind;
using vialdex::fuzz::check;

constexpr char kSection = '\x1E';

struct LookupInput {
    unsigned char control = 0;
    std::string_view index;
    std::string_view effects;
    std::optional<std::string_view> chosen;
};

LookupInput parse(std::string_view bytes) {
    LookupInput input;
    if (bytes.empty()) {
        return input;
    }
    input.control = static_cast<unsigned char>(bytes[0]);
    bytes.remove_prefix(1);
    std::size_t cut = bytes.find(kSection);
    input.index = bytes.substr(0, cut);
    if (cut == std::string_view::npos) {
        return input;
    }
    bytes.remove_prefix(cut + 1);
    cut = bytes.find(kSection);
    input.effects = bytes.substr(0, cut);
    if (cut != std::string_view::npos) {
        input.chosen = bytes.substr(cut + 1);
    }
    return input;
}

// A file name the harness may create inside the effect folder.
bool plainFileName(std::string_view name) {
#ifdef _WIN32
    // The harness names files through std::filesystem's own conversion, the
    // program decodes them as Windows-1252: only names both spell alike, and no
    // device names (nul, com1.dat) or trailing dots, which Windows changes.
    for (const char c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    std::string stem(name.substr(0, name.find('.')));
    for (char& c : stem) {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    const bool device =
        stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" ||
        (stem.size() == 4 && (stem.rfind("COM", 0) == 0 || stem.rfind("LPT", 0) == 0));
    if (device || (!name.empty() && name.back() == '.')) {
        return false;
    }
#endif
    return !name.empty() && name.size() < 200 && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vialdex::testing::TempFolder folder;
    const LookupInput input = parse(std::string_view(reinterpret_cast<const char*>(data), size));
    constexpr unsigned kKinds = vialdex::kEffectKinds.size();
    const EffectKind kind = vialdex::kEffectKinds[input.control % kKinds].kind;

    std::filesystem::remove_all(folder.path() / "data");
    folder.makeFolder(vialdex::effectFolderRelativePath(kind));
    folder.write(vialdex::indexRelativePath(kind), input.index);

    vialdex::PotionData potions(folder.folder());
    try {
        potions.LoadEffectNames(kind);
    } catch (const vialdex::DataError&) {
        return 0;  // the program does not start without its names
    }
    const vialdex::StringList& names = vialdex::effectNames(potions, kind);
    check(names.count() == vialdex::effectNameCount(kind), "loaded names miscounted");

    const unsigned pick = input.control / kKinds;
    if (input.chosen) {
        potions.ChosenEffect = std::string(*input.chosen);
    } else if (pick > 0) {
        potions.ChosenEffect = std::string(names.at(static_cast<int>((pick - 1) % names.count())));
    }
    try {
        vialdex::lookUpChosen(potions, kind);
    } catch (const vialdex::DataError&) {
        check(potions.EffectFile.empty(), "a failed lookup left an effect file");
        return 0;
    }

    // The effect file is written only now that the index has named it.
    const std::string effectFolder = folder.folder() + vialdex::effectFolderRelativePath(kind);
    const std::string effectFile = vialdex::ansiFromPath(potions.EffectFile);
    check(effectFile.compare(0, effectFolder.size(), effectFolder) == 0,
          "effect file outside the effect folder's path");
    const std::string fileName = effectFile.substr(effectFolder.size());
    const bool written = plainFileName(fileName);
    if (written) {
        folder.write(vialdex::effectFolderRelativePath(kind) + fileName, input.effects);
    }

    std::optional<std::size_t> listed;
    try {
        const vialdex::PotionListing listing =
            vialdex::readListing(potions.EffectFile, potions.WorkList);
        for (const std::string* text : {&listing.ingredients, &listing.sideEffects}) {
            std::size_t k = 0;
            for (std::size_t start = 0; !text->empty() && start <= text->size(); ++k) {
                const std::string number = vialdex::listingNumber(k + 1);
                check(text->compare(start, number.size(), number) == 0, "misnumbered line");
                const std::size_t end = text->find('\n', start);
                start = end == std::string::npos ? text->size() + 1 : end + 1;
            }
            check(k == listing.count, "the lists and the count differ");
        }
        listed = listing.count;
    } catch (const vialdex::DataError&) {
    }
    if (written) {
        std::vector<std::string_view> lines;
        vialdex::splitLines(input.effects, lines);
        check(listed == lines.size(), "potions miscounted");
    }
    return 0;
}
