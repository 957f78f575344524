// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "generator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace vialdex::tools {
namespace {

// A catalogue the program accepts: effect i is on line i + 1, and ingredient
// j, on line 69 + j, has effects j to j + 3 (counted round), so that every
// effect has four ingredients and ten potions.
class RingCatalogue {
  public:
    static constexpr int kEffects = 68;

    RingCatalogue() {
        for (int i = 0; i < kEffects; ++i) {
            lines.push_back(std::string(i < 53 ? "+ " : "- ") + effectName(i) + " = " +
                            (i < 53 ? "p" : "n") + std::to_string(i < 53 ? i + 1 : i - 52) +
                            ".dat");
        }
        for (int j = 0; j < kEffects; ++j) {
            lines.push_back(ingredient(j, {j, j + 1, j + 2, j + 3}));
        }
    }

    static std::string effectName(int i) {
        i %= kEffects;
        return i < 53 ? "Positive " + std::to_string(i + 1) : "Negative " + std::to_string(i - 52);
    }

    static std::string ingredient(int j, const std::vector<int>& effects) {
        std::string line = "Ingredient " + std::to_string(j + 1) + ":";
        for (std::size_t k = 0; k < effects.size(); ++k) {
            line += (k == 0 ? " " : ", ") + effectName(effects[k]);
        }
        return line;
    }

    static int ingredientLine(int j) { return kEffects + 1 + j; }

    std::string text() const {
        std::string all;
        for (const std::string& line : lines) {
            all += line + "\n";
        }
        return all;
    }

    std::vector<std::string> lines;
};

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Generator : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runGenerator(args, out, err);
    }
    int generate(const RingCatalogue& catalogue) {
        folder.write("cat.txt", catalogue.text());
        return run({catalogueFile(), dataFolder()});
    }
    std::string catalogueFile() const { return (folder.path() / "cat.txt").string(); }
    std::string dataFolder() const { return (folder.path() / "out" / "data").string(); }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Generator, WritesTheWholeFolderAndSaysWhatItWrote) {
    // A file of an effect that is gone is removed; other files stay.
    folder.write("out/data/p/old.dat", "Reed, Moss\r\n");
    folder.write("out/data/p/notes.txt", "kept");
    ASSERT_EQ(generate(RingCatalogue()), 0) << err.str();
    EXPECT_EQ(out.str(), "wrote " + dataFolder() +
                             ": 68 effects from 68 ingredients; potions per effect: min 10, "
                             "median 10, max 10\n");
    EXPECT_EQ(err.str(), "");
    const std::filesystem::path data = dataFolder();
    const std::string index = "Negative 1*n1.dat\r\nNegative 2*n2.dat\r\n";
    EXPECT_EQ(readBytes(data / "nindex.dat").substr(0, index.size()), index);
    const std::string potions =
        "Ingredient 1, Ingredient 66\r\n"
        "Ingredient 1, Ingredient 67$Positive 2\r\n"
        "Ingredient 66, Ingredient 68$Negative 15\r\n";
    EXPECT_EQ(readBytes(data / "p" / "p1.dat").substr(0, potions.size()), potions);
    EXPECT_TRUE(std::filesystem::exists(data / "n" / "n15.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "p" / "old.dat"));
    EXPECT_TRUE(std::filesystem::exists(data / "p" / "notes.txt"));
}

struct CatalogueFault {
    std::string name;
    std::function<void(std::vector<std::string>&)> edit;
    std::vector<std::string> messages;  // after "cat.txt:"
};

void PrintTo(const CatalogueFault& fault, std::ostream* out) {
    *out << fault.name;
}

class CatalogueFaults : public Generator, public ::testing::WithParamInterface<CatalogueFault> {};

TEST_P(CatalogueFaults, NameTheLineAndWriteNothing) {
    RingCatalogue catalogue;
    GetParam().edit(catalogue.lines);
    ASSERT_EQ(generate(catalogue), 1);
    std::string expected;
    for (const std::string& message : GetParam().messages) {
        expected += catalogueFile() + ":" + message + "\n";
    }
    EXPECT_EQ(err.str(), expected + "vialdex-generate-data: nothing written\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

void setIngredient(std::vector<std::string>& lines, int j, const std::string& text) {
    lines[static_cast<std::size_t>(RingCatalogue::ingredientLine(j) - 1)] = text;
}

INSTANTIATE_TEST_SUITE_P(
    Generator, CatalogueFaults,
    ::testing::Values(
        CatalogueFault{"UnknownEffect",
                       [](auto& lines) {
                           setIngredient(lines, 0,
                                         "Ingredient 1: Positive 1, Bog Sigth, Positive 3, "
                                         "Positive 4");
                       },
                       {"69: unknown effect \"Bog Sigth\""}},
        CatalogueFault{
            "ThreeEffects",
            [](auto& lines) {
                setIngredient(lines, 2, "Ingredient 3: Positive 3, Positive 4, Positive 5");
            },
            {"71: ingredient \"Ingredient 3\" has 3 effects; an ingredient has exactly 4"}},
        CatalogueFault{
            "FiveEffects",
            [](auto& lines) { lines[68] += ", Positive 9"; },
            {"69: ingredient \"Ingredient 1\" has 5 effects; an ingredient has exactly 4"}},
        CatalogueFault{"EffectTwice",
                       [](auto& lines) {
                           setIngredient(lines, 0,
                                         "Ingredient 1: Positive 1, Positive 2, Positive 1, "
                                         "Positive 4");
                       },
                       {"69: effect \"Positive 1\" is listed twice"}},
        CatalogueFault{"DuplicateIngredient",
                       [](auto& lines) {
                           lines.push_back("# later");
                           lines.push_back(RingCatalogue::ingredient(0, {9, 10, 11, 12}));
                       },
                       {"138: ingredient \"Ingredient 1\" is already on line 69"}},
        CatalogueFault{"TooFewPotions",
                       [](auto& lines) {
                           // Positive 1 is left with two ingredients: one potion.
                           setIngredient(lines, 65, RingCatalogue::ingredient(65, {65, 66, 67, 5}));
                           setIngredient(lines, 66, RingCatalogue::ingredient(66, {66, 67, 6, 1}));
                       },
                       {"1: effect \"Positive 1\" has 1 potion; it needs at least 3"}},
        CatalogueFault{
            "NoPotions",
            [](auto& lines) {
                // Each ingredient with Positive 1 gets another effect instead.
                const std::pair<int, int> changes[] = {{65, 10}, {66, 11}, {67, 12}, {0, 13}};
                for (const auto& [j, other] : changes) {
                    std::vector<int> effects;
                    for (int k = j; k < j + 4; ++k) {
                        effects.push_back(k % RingCatalogue::kEffects == 0 ? other : k);
                    }
                    setIngredient(lines, j, RingCatalogue::ingredient(j, effects));
                }
            },
            {"1: effect \"Positive 1\" has 0 potions; it needs at least 3"}},
        CatalogueFault{"LetterWindows1252Lacks",
                       [](auto& lines) {
                           setIngredient(lines, 0,
                                         "\xC5\x81o\xC5\x9B Hair: Positive 1, Positive 2, "
                                         "Positive 3, Positive 4");
                       },
                       {"69: character U+0141 (\xC5\x81) has no Windows-1252 byte"}},
        CatalogueFault{"NotUtf8",
                       [](auto& lines) { lines.push_back("+ Bog Sight \xE9 = bogsight.dat"); },
                       {"137: not UTF-8 text (byte 13 of the line)"}},
        CatalogueFault{"ControlCharacter",
                       [](auto& lines) {
                           lines.push_back(
                               "- Fen\x07"
                               "Fever = fenfever.dat");
                       },
                       {"137: control character U+0007"}},
        CatalogueFault{"C1ControlCharacter",
                       [](auto& lines) {
                           lines.push_back(
                               "- Fen\xC2\x9D"
                               "Fever = fenfever.dat");
                       },
                       {"137: control character U+009D"}},
        CatalogueFault{"NameWithSeparator",
                       [](auto& lines) {
                           setIngredient(lines, 0,
                                         "Ingredient$1: Positive 1, Positive 2, Positive 3, "
                                         "Positive 4");
                       },
                       {"69: ingredient name \"Ingredient$1\" contains \"$\""}},
        CatalogueFault{"EffectNameWithStar",
                       [](auto& lines) { lines.push_back("- Fen*Fever = fenfever.dat"); },
                       {"137: effect name \"Fen*Fever\" contains \"*\""}},
        CatalogueFault{"DuplicateEffect",
                       [](auto& lines) { lines.push_back("+ Positive 1 = extra.dat"); },
                       {"137: effect \"Positive 1\" is already on line 1"}},
        CatalogueFault{"FileNameUsedTwice",
                       [](auto& lines) { lines.push_back("+ Bog Sight = p1.dat"); },
                       {"137: effect file name \"p1.dat\" is already used on line 1"}},
        CatalogueFault{"BadFileName",
                       [](auto& lines) { lines.push_back("+ Bog Sight = Bog Sight.dat"); },
                       {"137: effect file name \"Bog Sight.dat\" is not lower case letters, "
                        "digits, \"_\" or \"-\" and \".dat\""}},
        CatalogueFault{"EffectWithoutFile",
                       [](auto& lines) { lines.push_back("+ Bog Sight"); },
                       {"137: an effect line needs \"= filename.dat\" after the effect name"}},
        CatalogueFault{"TooManyPositiveAndTooFewNegative",
                       [](auto& lines) { lines[67] = "+ Negative 15 = n15.dat"; },
                       {"68: more than 53 positive effects; the program reads exactly 53",
                        "136: only 14 negative effects; the program needs exactly 15"}},
        CatalogueFault{"NotACatalogueLine",
                       [](auto& lines) { lines.insert(lines.begin() + 68, "Bog Moss"); },
                       {"69: expected \"+ Effect = file.dat\", \"- Effect = file.dat\" or "
                        "\"Ingredient: Effect, Effect, Effect, Effect\""}},
        CatalogueFault{
            "SeveralFaultsInLineOrder",
            [](auto& lines) {
                lines[100] += ", Positive 1";
                lines.push_back("Ingredient 2: Positive 1, Positive 2, Positive 3, Tide Sense");
            },
            {"101: ingredient \"Ingredient 33\" has 5 effects; an ingredient has exactly 4",
             "137: ingredient \"Ingredient 2\" is already on line 70"}}),
    [](const auto& test) { return test.param.name; });

TEST_F(Generator, CommentsBlankLinesSpacesAndWindowsLineEndsAreAccepted) {
    RingCatalogue catalogue;
    catalogue.lines.insert(catalogue.lines.begin(), "\xEF\xBB\xBF# header\r");
    catalogue.lines.insert(catalogue.lines.begin() + 1, "   \t");
    catalogue.lines[2] = "  +   Positive 1   =  p1.dat \r";
    catalogue.lines[70] = "  # Ingredient 1: Positive 1, Positive 1";
    catalogue.lines.push_back("Ingredient 1 :Positive 1,Positive 2 ,Positive 3,  Positive 4\t\r");
    ASSERT_EQ(generate(catalogue), 0) << err.str();
    EXPECT_EQ(readBytes(std::filesystem::path(dataFolder()) / "pindex.dat").substr(0, 15),
              "Positive 1*p1.d");
}

TEST_F(Generator, UsageAndUnreadableCatalogue) {
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(err.str(), "usage: vialdex-generate-data CATALOGUE DATA_FOLDER\n");
    EXPECT_EQ(run({"a", "b", "c"}), 2);
    const std::string missing = (folder.path() / "missing.txt").string();
    EXPECT_EQ(run({missing, dataFolder()}), 1);
    EXPECT_EQ(err.str(), "vialdex-generate-data: cannot read " + missing + "\n");
    EXPECT_EQ(run({folder.path().string(), dataFolder()}), 1);
    EXPECT_EQ(err.str(), "vialdex-generate-data: cannot read " + folder.path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

}  // namespace
}  // namespace vialdex::tools
