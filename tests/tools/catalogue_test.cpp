// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_set.h"

namespace vialdex::tools {
namespace {

// One text for toWindows1252 and what must come of it. The flag decides which of the function's
// two output strings the result is compared with.
struct Conversion {
    std::string utf8;
    bool converts;
    std::string result;  // the bytes, or the problem
};

void PrintTo(const Conversion& conversion, std::ostream* out) {
    *out << ::testing::PrintToString(conversion.utf8);
}

class Windows1252 : public ::testing::TestWithParam<Conversion> {};

// The return value is asserted first, because it tells which output counts: for "Reed Step" the
// bytes are compared, for "Moss \xE9" the problem text. The other output is not looked at.
TEST_P(Windows1252, ConvertsWhatItHasAndNamesWhatItLacks) {
    std::string bytes;
    std::string problem;
    ASSERT_EQ(toWindows1252(GetParam().utf8, bytes, problem), GetParam().converts);
    EXPECT_EQ(GetParam().converts ? bytes : problem, GetParam().result);
}

// Some literals are cut in two because a hex escape takes in every hex digit after it: "\xA9bel"
// would be read as the escape \xA9be and then "l". Positions in the problems count bytes from 1,
// so the lone \xE9 after the five bytes of "Moss " is byte 6. A character that can't be converted
// is named by its code point: C5 81 gives 5 * 64 + 1 = 321, which is U+0141. The last case would
// be U+110000, one past the end of Unicode.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Windows1252,
    ::testing::Values(
        Conversion{"Reed Step", true, "Reed Step"},
        Conversion{"N\xC3\xA9"
                   "bel Stra\xC3\x9F"
                   "e \xC3\x85sby \xC3\xB8",
                   true,
                   "N\xE9"
                   "bel Stra\xDF"
                   "e \xC5sby \xF8"},
        // The letters Windows-1252 keeps where Latin-1 has control codes.
        Conversion{"\xE2\x82\xAC \xC5\x92 \xC5\xB8 \xE2\x80\x99", true, "\x80 \x8C \x9F \x92"},
        Conversion{"\xC2\xA0\xC3\xBF", true, "\xA0\xFF"},
        Conversion{"Moss \xC5\x81\xC3\xB3\xC5\x9B", false,
                   "character U+0141 (\xC5\x81) has no Windows-1252 byte"},
        // The five bytes the code page leaves undefined stand for the C1
        // controls of their number; the other C1 controls have no byte.
        Conversion{"x\xC2\x81\xC2\x9D", true, "x\x81\x9D"},
        Conversion{"x\xC2\x80", false, "character U+0080 (\xC2\x80) has no Windows-1252 byte"},
        Conversion{"Frog \xF0\x9F\x90\xB8", false,
                   "character U+1F438 (\xF0\x9F\x90\xB8) has no Windows-1252 byte"},
        Conversion{"Moss \xE9", false, "not UTF-8 text (byte 6 of the line)"},
        Conversion{"\xC3", false, "not UTF-8 text (byte 1 of the line)"},
        Conversion{"ab\xC0\xAF", false, "not UTF-8 text (byte 3 of the line)"},    // overlong "/"
        Conversion{"\xED\xA0\x80", false, "not UTF-8 text (byte 1 of the line)"},  // surrogate
        Conversion{"\xF4\x90\x80\x80", false, "not UTF-8 text (byte 1 of the line)"}));

TEST(CatalogueNames, SortAlphabeticallyWithAccentsAsTheirPlainLetters) {
    // Names equal but for case or accents stand here in the reverse of their expected order, so a
    // comparison that called them equal could not be relied on to pass. \xC6 sorts as "ae",
    // between "Adder" and "Ash", and \xDF as "ss", which puts that name next to "Strasse" and
    // before "Strat".
    std::vector<std::string> names = {"Zinc",
                                      "\xC9"
                                      "el",
                                      "eel",
                                      "Eel",
                                      "Ash",
                                      "\xC6ther",
                                      "Adder",
                                      "Stra\xDF"
                                      "e",
                                      "Strasse",
                                      "Strat"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return nameBefore(a, b); });
    const std::vector<std::string> expected = {"Adder",
                                               "\xC6ther",
                                               "Ash",
                                               "Eel",
                                               "eel",
                                               "\xC9"
                                               "el",
                                               "Strasse",
                                               "Stra\xDF"
                                               "e",
                                               "Strat",
                                               "Zinc"};
    EXPECT_EQ(names, expected);
}

// Five positive and two negative effects; four ingredients share Alpha.
constexpr const char* kSmallCatalogue =
    "# a small catalogue\n"
    "+ Alpha = alpha.dat\n"
    "+ Beta = beta.dat\n"
    "+ Gamma = gamma.dat\n"
    "+ Delta = delta.dat\n"
    "+ Epsilon = epsilon.dat\n"
    "- \xC3\x85gue = ague.dat\n"
    "- Blight = blight.dat\n"
    "\n"
    "Fern: Alpha, Delta, Epsilon, Blight\n"
    "\xC3\x89"
    "el Skin: Alpha, Gamma, Epsilon, Blight\n"
    "  Dock :Alpha,Beta,Delta,\xC3\x85gue  \r\n"
    "Ash: Alpha, Beta, Gamma, \xC3\x85gue\n"
    "Rush: Beta, Gamma, \xC3\x85gue, Blight\n"
    "Zinc: Delta, Epsilon, \xC3\x85gue, Blight\n";

TEST(DataSet, ListsEveryPotionMostUsefulFirstWithTheSideEffectsTwoIngredientsShare) {
    // The {5, 2} matches the five "+" and two "-" lines of the catalogue.
    const DataSet dataSet = buildDataSet(parseCatalogue(kSmallCatalogue, "small.txt", {5, 2}));
    // Four ingredients have Alpha, which gives 6 pairs and 4 triples, ten lines. Pairs come before
    // triples, then fewer side effects before more, then names in order. A side effect needs two
    // of the potion's ingredients: Ash and Dock share Beta and \xC5gue besides Alpha, while Ash
    // and Fern share nothing else and so get no "$".
    EXPECT_EQ(dataSet.files.at("p/alpha.dat"),
              "Ash, Fern\r\n"
              "Dock, \xC9"
              "el Skin\r\n"
              "Ash, \xC9"
              "el Skin$Gamma\r\n"
              "Dock, Fern$Delta\r\n"
              "Ash, Dock$\xC5gue, Beta\r\n"
              "\xC9"
              "el Skin, Fern$Blight, Epsilon\r\n"
              "Ash, Dock, \xC9"
              "el Skin$\xC5gue, Beta, Gamma\r\n"
              "Ash, Dock, Fern$\xC5gue, Beta, Delta\r\n"
              "Ash, \xC9"
              "el Skin, Fern$Blight, Epsilon, Gamma\r\n"
              "Dock, \xC9"
              "el Skin, Fern$Blight, Delta, Epsilon\r\n");
    // Ash, Dock and Rush have Beta: 3 pairs and 1 triple.
    EXPECT_EQ(dataSet.files.at("p/beta.dat"),
              "Dock, Rush$\xC5gue\r\n"
              "Ash, Dock$\xC5gue, Alpha\r\n"
              "Ash, Rush$\xC5gue, Gamma\r\n"
              "Ash, Dock, Rush$\xC5gue, Alpha, Gamma\r\n");
    // The index keeps the catalogue's order and is not sorted: Gamma stands before Delta.
    EXPECT_EQ(dataSet.files.at("pindex.dat"),
              "Alpha*alpha.dat\r\nBeta*beta.dat\r\nGamma*gamma.dat\r\nDelta*delta.dat\r\n"
              "Epsilon*epsilon.dat\r\n");
    EXPECT_EQ(dataSet.files.at("nindex.dat"), "\xC5gue*ague.dat\r\nBlight*blight.dat\r\n");
    // Seven effect files and each kind's index, empty or not.
    EXPECT_EQ(dataSet.files.size(), 7u + kEffectKinds.size());
    // Counts stand in catalogue order, the positive effects first. An effect that four ingredients
    // have gives 6 + 4 = 10 potions, one that three have gives 3 + 1 = 4.
    EXPECT_EQ(dataSet.potionCounts, (std::vector<std::size_t>{10, 4, 4, 4, 4, 10, 10}));
}

// Cuts a file's text into lines without their CR LF. Every line, the last one too, must end in CR
// LF, because each round goes on from the line end it has just found.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        from = end + 2;
    }
    return lines;
}

TEST(DataSet, KeepsTheFortyMostUsefulPotions) {
    // Seven herbs share Alpha: 21 pairs and 35 triples, of which 18 have one
    // side effect and 17 have three.
    const std::string text =
        "+ Alpha = alpha.dat\n+ Beta = b.dat\n+ Gamma = c.dat\n+ Delta = d.dat\n"
        "+ Epsilon = e.dat\n+ Zeta = f.dat\n+ Eta = g.dat\n"
        "- Theta = h.dat\n- Iota = i.dat\n- Kappa = k.dat\n"
        "Herb 1: Alpha, Beta, Gamma, Delta\n"
        "Herb 2: Alpha, Beta, Gamma, Delta\n"
        "Herb 3: Alpha, Beta, Epsilon, Zeta\n"
        "Herb 4: Alpha, Gamma, Epsilon, Eta\n"
        "Herb 5: Alpha, Delta, Zeta, Eta\n"
        "Herb 6: Alpha, Theta, Iota, Kappa\n"
        "Herb 7: Alpha, Theta, Iota, Kappa\n"
        "Filler 1: Epsilon, Zeta, Eta, Theta\n"
        "Filler 2: Iota, Kappa, Beta, Gamma\n";
    const DataSet dataSet = buildDataSet(parseCatalogue(text, "herbs.txt", {7, 3}));
    const std::vector<std::string> lines = linesOf(dataSet.files.at("p/alpha.dat"));
    // Asserted before the lines are indexed, as lines[39] needs all forty to be there. Of the 21 +
    // 35 = 56 possible potions, 16 are dropped.
    ASSERT_EQ(lines.size(), kMaxPotions);
    EXPECT_EQ(dataSet.potionCounts.front(), kMaxPotions);
    EXPECT_EQ(lines[0], "Herb 1, Herb 6");
    EXPECT_EQ(lines[19], "Herb 1, Herb 2$Beta, Delta, Gamma");
    EXPECT_EQ(lines[20], "Herb 6, Herb 7$Iota, Kappa, Theta");
    // Triples begin here, after all 21 pairs, even though this one has fewer side effects than the
    // pair above it.
    EXPECT_EQ(lines[21], "Herb 1, Herb 3, Herb 6$Beta");
    EXPECT_EQ(lines[38], "Herb 4, Herb 5, Herb 7$Eta");
    EXPECT_EQ(lines[39], "Herb 1, Herb 2, Herb 3$Beta, Delta, Gamma");
}

}  // namespace
}  // namespace vialdex::tools
