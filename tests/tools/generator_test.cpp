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

#include "support/data_fixture.h"
#include "support/temp_folder.h"

namespace vialdex::tools {
namespace {

// A catalogue the program accepts: every kind's effects in the order of
// kEffectKinds ("Positive 1" in p1.dat on line 1, and on), effect i on line
// i + 1, and ingredient j, on line kEffects + 1 + j, has effects j to j + 3
// (counted round), so that every effect has four ingredients and ten potions.
class RingCatalogue {
  public:
    // Also the number of ingredients, so the catalogue has 2 * kEffects lines before a test adds
    // its own.
    static constexpr int kEffects = testing::effectCountOfAllKinds();

    RingCatalogue() {
        // Effects go in before ingredients because ingredientLine and addedLine work out line
        // numbers from that order.
        for (int i = 0; i < kEffects; ++i) {
            const auto [info, number] = effectAt(i);
            // The mark is a single char and is made a string first, since adding a char to a
            // literal would be pointer arithmetic. Effect 0 gives "+ Positive 1 = p1.dat".
            lines.push_back(std::string(1, info->catalogueMark) + " " + effectName(i) + " = " +
                            info->folder + std::to_string(number) + ".dat");
        }
        for (int j = 0; j < kEffects; ++j) {
            // For the last three ingredients the indices run past the end, and effectAt wraps
            // them: ingredient kEffects - 1 gets effects kEffects - 1, 0, 1 and 2.
            lines.push_back(ingredient(j, {j, j + 1, j + 2, j + 3}));
        }
    }

    // Effect i's kind and its number among the kind's, from 1.
    static std::pair<const EffectKindInfo*, int> effectAt(int i) {
        // Callers may pass indices past the end, but not negative ones, because % keeps the sign
        // and the number would come out below 1. The wrap also keeps the loop below from walking
        // off the end of kEffectKinds.
        i %= kEffects;
        const EffectKindInfo* info = kEffectKinds.data();
        // Takes off whole kinds until i falls inside one. With 53 positive effects first, i = 53
        // skips them and leaves 0, which is returned as Negative 1.
        while (i >= info->nameCount) {
            i -= info->nameCount;
            ++info;
        }
        return {info, i + 1};
    }

    static std::string effectName(int i) {
        const auto [info, number] = effectAt(i);
        return testing::kindPrefix(*info) + " " + std::to_string(number);
    }

    // Both j and the effects are counted from 0, while the names in the text count from 1:
    // ingredient(0, {9, 10, 11, 12}) gives "Ingredient 1: Positive 10, Positive 11, Positive 12,
    // Positive 13".
    static std::string ingredient(int j, const std::vector<int>& effects) {
        std::string line = "Ingredient " + std::to_string(j + 1) + ":";
        for (std::size_t k = 0; k < effects.size(); ++k) {
            line += (k == 0 ? " " : ", ") + effectName(effects[k]);
        }
        return line;
    }

    // Holds only while no line has been inserted above the ingredients. The result counts from 1,
    // so subtract 1 to use it as an index into lines.
    static int ingredientLine(int j) { return kEffects + 1 + j; }
    // The line number of the nth line added after the ingredients, from 1.
    static int addedLine(int n) { return 2 * kEffects + n; }

    // The last line gets its "\n" too. An entry that itself ends in "\r" therefore comes out with
    // a Windows line end.
    std::string text() const {
        std::string all;
        for (const std::string& line : lines) {
            all += line + "\n";
        }
        return all;
    }

    // Public so that tests can replace, insert or append lines before text() joins them. Entry n -
    // 1 is line n of the file.
    std::vector<std::string> lines;
};

// Binary mode keeps "\r\n" as it is on disk, so tests can check line ends on every platform. A
// file that can't be opened reads as empty, and the comparison in the test then fails.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs the generator in-process on a temporary folder and keeps its two output streams as strings,
// so tests can compare exit code, messages and files.
class Generator : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args) {
        // Drops the text of the run before, so a test with several runs compares only the latest
        // one's output.
        out.str("");
        err.str("");
        return runGenerator(args, out, err);
    }
    int generate(const RingCatalogue& catalogue) {
        // Writes the catalogue first, then passes its path and the data folder as the two
        // arguments. The result is the generator's exit code.
        folder.write("cat.txt", catalogue.text());
        return run({catalogueFile(), dataFolder()});
    }
    std::string catalogueFile() const { return (folder.path() / "cat.txt").string(); }
    // Two levels below the temporary folder, and neither level is made here. A test that puts
    // nothing there itself can take a missing "out" as proof that nothing was written.
    std::string dataFolder() const { return (folder.path() / "out" / "data").string(); }

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Generator, WritesTheWholeFolderAndSaysWhatItWrote) {
    // A file of an effect that is gone is removed; other files stay.
    folder.write("out/data/p/old.dat", "Reed, Moss\r\n");
    folder.write("out/data/p/notes.txt", "kept");
    // Stops the test on failure, since the checks below need the files, and shows the generator's
    // messages as the reason.
    ASSERT_EQ(generate(RingCatalogue()), 0) << err.str();
    const std::string effects = std::to_string(RingCatalogue::kEffects);
    // The ring has as many ingredients as effects, so one number serves for both. Ten is what four
    // ingredients give as 6 pairs and 4 triples.
    EXPECT_EQ(out.str(), "wrote " + dataFolder() + ": " + effects + " effects from " + effects +
                             " ingredients; potions per effect: min 10, median 10, max 10\n");
    EXPECT_EQ(err.str(), "");
    const std::filesystem::path data = dataFolder();
    // Only the start of the index is compared: effect name, "*", file name and a Windows line end.
    const std::string index = "Negative 1*n1.dat\r\nNegative 2*n2.dat\r\n";
    EXPECT_EQ(readBytes(data / "nindex.dat").substr(0, index.size()), index);
    // The ingredients with Positive 1 are the first and the last three.
    const auto last = [](int back) { return std::to_string(RingCatalogue::kEffects - back); };
    // After the "$" comes the other effect a pair shares. Ingredient 1 and ingredient kEffects - 2
    // share just Positive 1, so their line has none. Ingredient kEffects - 1 also has Positive 2,
    // and ingredients kEffects - 2 and kEffects both have the ring's last effect.
    const std::string potions = "Ingredient 1, Ingredient " + last(2) +
                                "\r\n"
                                "Ingredient 1, Ingredient " +
                                last(1) + "$Positive 2\r\n" + "Ingredient " + last(2) +
                                ", Ingredient " + last(0) + "$" +
                                RingCatalogue::effectName(RingCatalogue::kEffects - 1) + "\r\n";
    EXPECT_EQ(readBytes(data / "p" / "p1.dat").substr(0, potions.size()), potions);
    EXPECT_TRUE(std::filesystem::exists(data / "n" / "n15.dat"));
    EXPECT_FALSE(std::filesystem::exists(data / "p" / "old.dat"));
    EXPECT_TRUE(std::filesystem::exists(data / "p" / "notes.txt"));
}

// One case for the test below: edit turns the valid ring into a faulty catalogue, and messages are
// the complaints expected for it, in order.
struct CatalogueFault {
    std::string name;
    std::function<void(std::vector<std::string>&)> edit;
    std::vector<std::string> messages;  // after "cat.txt:"
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CatalogueFault. Without it, a failure would print the parameter as raw bytes.
void PrintTo(const CatalogueFault& fault, std::ostream* out) {
    *out << fault.name;
}

class CatalogueFaults : public Generator, public ::testing::WithParamInterface<CatalogueFault> {};

TEST_P(CatalogueFaults, NameTheLineAndWriteNothing) {
    RingCatalogue catalogue;
    GetParam().edit(catalogue.lines);
    ASSERT_EQ(generate(catalogue), 1);
    std::string expected;
    // The whole error text is compared, so a surplus message or a different order fails the case
    // as well as a missing one.
    for (const std::string& message : GetParam().messages) {
        expected += catalogueFile() + ":" + message + "\n";
    }
    EXPECT_EQ(err.str(), expected + "vialdex-generate-data: nothing written\n");
    EXPECT_EQ(out.str(), "");
    // Not even the parent folder may appear, so the catalogue has to be checked before any folder
    // is made.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

// Replaces the whole line of ingredient j, counted from 0. The ring's lines up to that one must
// still be in their places, and the index is not checked.
void setIngredient(std::vector<std::string>& lines, int j, const std::string& text) {
    lines[static_cast<std::size_t>(RingCatalogue::ingredientLine(j) - 1)] = text;
}

// "<line>: message", the line numbered from the catalogue's make-up.
std::string at(int line, const std::string& message) {
    return std::to_string(line) + ": " + message;
}

constexpr int kEffects = RingCatalogue::kEffects;
const int kFirstIngredientLine = RingCatalogue::ingredientLine(0);
const int kAddedLine = RingCatalogue::addedLine(1);

// The message for a line of none of the catalogue's forms.
std::string expectedLineForms() {
    // With the marks "+" and "-" this starts: expected "+ Effect = file.dat", "- Effect =
    // file.dat" or, followed by the ingredient form.
    std::string forms = "expected ";
    for (const EffectKindInfo& info : kEffectKinds) {
        forms += "\"" + std::string(1, info.catalogueMark) + " Effect = file.dat\", ";
    }
    // Cuts the ", " left after the last kind, so that " or " can follow. This relies on
    // kEffectKinds having at least one entry.
    forms.resize(forms.size() - 2);
    return forms + " or \"Ingredient: Effect, Effect, Effect, Effect\"";
}

// The function at the end names each test after the case's name field, so names must be unique and
// made of characters GoogleTest allows in test names.
INSTANTIATE_TEST_SUITE_P(
    Generator, CatalogueFaults,
    ::testing::Values(
        CatalogueFault{"UnknownEffect",
                       [](auto& lines) {
                           setIngredient(lines, 0,
                                         "Ingredient 1: Positive 1, Bog Sigth, Positive 3, "
                                         "Positive 4");
                       },
                       {at(kFirstIngredientLine, "unknown effect \"Bog Sigth\"")}},
        CatalogueFault{
            "ThreeEffects",
            [](auto& lines) {
                setIngredient(lines, 2, "Ingredient 3: Positive 3, Positive 4, Positive 5");
            },
            {at(RingCatalogue::ingredientLine(2),
                "ingredient \"Ingredient 3\" has 3 effects; an ingredient has exactly 4")}},
        CatalogueFault{
            "FiveEffects",
            [](auto& lines) { lines[kFirstIngredientLine - 1] += ", Positive 9"; },
            {at(kFirstIngredientLine,
                "ingredient \"Ingredient 1\" has 5 effects; an ingredient has exactly 4")}},
        CatalogueFault{"EffectTwice",
                       [](auto& lines) {
                           // Still four entries, so the count is right and the repeated effect is
                           // the only complaint.
                           setIngredient(lines, 0,
                                         "Ingredient 1: Positive 1, Positive 2, Positive 1, "
                                         "Positive 4");
                       },
                       {at(kFirstIngredientLine, "effect \"Positive 1\" is listed twice")}},
        CatalogueFault{
            "DuplicateIngredient",
            [](auto& lines) {
                // The comment takes up a line of its own, so the duplicate is on the second added
                // line. This checks that skipped lines are counted.
                lines.push_back("# later");
                // The effects differ from those of the first Ingredient 1, as the name alone makes
                // it a duplicate.
                lines.push_back(RingCatalogue::ingredient(0, {9, 10, 11, 12}));
            },
            {at(RingCatalogue::addedLine(2), "ingredient \"Ingredient 1\" is already on line " +
                                                 std::to_string(kFirstIngredientLine))}},
        CatalogueFault{"TooFewPotions",
                       [](auto& lines) {
                           // Positive 1 is left with two ingredients: one potion.
                           const int a = kEffects - 3;
                           // Ingredients a and b normally hold effect 0 and get 5 and 6 in its
                           // place. Effect 0 then remains in ingredients kEffects - 1 and 0, which
                           // make a single pair.
                           const int b = kEffects - 2;
                           setIngredient(lines, a, RingCatalogue::ingredient(a, {a, b, b + 1, 5}));
                           setIngredient(lines, b, RingCatalogue::ingredient(b, {b, b + 1, 6, 1}));
                       },
                       {"1: effect \"Positive 1\" has 1 potion; it needs at least 3"}},
        CatalogueFault{"NoPotions",
                       [](auto& lines) {
                           // Each ingredient with Positive 1 gets another effect instead.
                           const std::pair<int, int> changes[] = {
                               {kEffects - 3, 10}, {kEffects - 2, 11}, {kEffects - 1, 12}, {0, 13}};
                           for (const auto& [j, other] : changes) {
                               std::vector<int> effects;
                               for (int k = j; k < j + 4; ++k) {
                                   // For j = kEffects - 1, k runs from kEffects - 1 to kEffects +
                                   // 2, and only k = kEffects is effect 0, so it becomes 12. The
                                   // replacements 10 to 13 are not among the effects these
                                   // ingredients already have.
                                   effects.push_back(k % RingCatalogue::kEffects == 0 ? other : k);
                               }
                               setIngredient(lines, j, RingCatalogue::ingredient(j, effects));
                           }
                       },
                       {"1: effect \"Positive 1\" has 0 potions; it needs at least 3"}},
        CatalogueFault{
            "LetterWindows1252Lacks",
            [](auto& lines) {
                // The name also holds U+015B, which Windows-1252 lacks too, but only the first
                // such character is reported.
                setIngredient(lines, 0,
                              "\xC5\x81o\xC5\x9B Hair: Positive 1, Positive 2, "
                              "Positive 3, Positive 4");
            },
            {at(kFirstIngredientLine, "character U+0141 (\xC5\x81) has no Windows-1252 byte")}},
        CatalogueFault{"NotUtf8",
                       [](auto& lines) { lines.push_back("+ Bog Sight \xE9 = bogsight.dat"); },
                       {at(kAddedLine, "not UTF-8 text (byte 13 of the line)")}},
        CatalogueFault{"ControlCharacter",
                       [](auto& lines) {
                           // The literal is split because "F" and "e" are hex digits and would
                           // otherwise be read as part of the \x escape.
                           lines.push_back(
                               "- Fen\x07"
                               "Fever = fenfever.dat");
                       },
                       {at(kAddedLine, "control character U+0007")}},
        CatalogueFault{"C1ControlCharacter",
                       [](auto& lines) {
                           // C2 9D is well-formed UTF-8 for U+009D, so this line must fail as a
                           // control character and not as bad encoding. The split has the same
                           // reason as above.
                           lines.push_back(
                               "- Fen\xC2\x9D"
                               "Fever = fenfever.dat");
                       },
                       {at(kAddedLine, "control character U+009D")}},
        CatalogueFault{
            "NameWithSeparator",
            [](auto& lines) {
                // "$" sets off the other effects in the potion files, so a name containing it
                // could not be told apart from them.
                setIngredient(lines, 0,
                              "Ingredient$1: Positive 1, Positive 2, Positive 3, "
                              "Positive 4");
            },
            {at(kFirstIngredientLine, "ingredient name \"Ingredient$1\" contains \"$\"")}},
        CatalogueFault{"EffectNameWithStar",
                       [](auto& lines) { lines.push_back("- Fen*Fever = fenfever.dat"); },
                       {at(kAddedLine, "effect name \"Fen*Fever\" contains \"*\"")}},
        CatalogueFault{"DuplicateEffect",
                       [](auto& lines) { lines.push_back("+ Positive 1 = extra.dat"); },
                       {at(kAddedLine, "effect \"Positive 1\" is already on line 1")}},
        CatalogueFault{"FileNameUsedTwice",
                       [](auto& lines) { lines.push_back("+ Bog Sight = p1.dat"); },
                       {at(kAddedLine, "effect file name \"p1.dat\" is already used on line 1")}},
        CatalogueFault{"BadFileName",
                       [](auto& lines) { lines.push_back("+ Bog Sight = Bog Sight.dat"); },
                       {at(kAddedLine,
                           "effect file name \"Bog Sight.dat\" is not lower case "
                           "letters, digits, \"_\" or \"-\" and \".dat\"")}},
        CatalogueFault{
            "EffectWithoutFile",
            [](auto& lines) { lines.push_back("+ Bog Sight"); },
            {at(kAddedLine, "an effect line needs \"= filename.dat\" after the effect name")}},
        // The last negative effect marked positive.
        CatalogueFault{
            "TooManyPositiveAndTooFewNegative",
            [](auto& lines) { lines[53 + 15 - 1] = "+ Negative 15 = n15.dat"; },
            {at(53 + 15, "more than 53 positive effects; the program reads exactly 53"),
             at(2 * kEffects, "only 14 negative effects; the program needs exactly 15")}},
        CatalogueFault{"NotACatalogueLine",
                       [](auto& lines) { lines.insert(lines.begin() + kEffects, "Bog Moss"); },
                       {at(kFirstIngredientLine, expectedLineForms())}},
        CatalogueFault{
            "SeveralFaultsInLineOrder",
            [](auto& lines) {
                lines[RingCatalogue::ingredientLine(32) - 1] += ", Positive 1";
                // "Tide Sense" is unknown as well, yet only the duplicate name is expected: this
                // line gives one message.
                lines.push_back("Ingredient 2: Positive 1, Positive 2, Positive 3, Tide Sense");
            },
            {at(RingCatalogue::ingredientLine(32),
                "ingredient \"Ingredient 33\" has 5 effects; an ingredient has exactly 4"),
             at(kAddedLine, "ingredient \"Ingredient 2\" is already on line " +
                                std::to_string(RingCatalogue::ingredientLine(1)))}}),
    [](const auto& test) { return test.param.name; });

TEST_F(Generator, CommentsBlankLinesSpacesAndWindowsLineEndsAreAccepted) {
    RingCatalogue catalogue;
    // A byte order mark before the "#" must not keep the line from being taken as a comment. This
    // insert and the next move the ring's own lines down by two.
    catalogue.lines.insert(catalogue.lines.begin(), "\xEF\xBB\xBF# header\r");
    catalogue.lines.insert(catalogue.lines.begin() + 1, "   \t");
    // Index 2 is now the ring's first line, Positive 1.
    catalogue.lines[2] = "  +   Positive 1   =  p1.dat \r";
    // This is ingredient 0's line, turned into a comment. If it were read, the repeated effect
    // would be a fault, and so would the second Ingredient 1 added below.
    catalogue.lines[kEffects + 2] = "  # Ingredient 1: Positive 1, Positive 1";
    catalogue.lines.push_back("Ingredient 1 :Positive 1,Positive 2 ,Positive 3,  Positive 4\t\r");
    ASSERT_EQ(generate(catalogue), 0) << err.str();
    // The expected text is exactly 15 characters long, so the two numbers must change together. It
    // also shows that neither the byte order mark nor the extra spaces reach the index.
    EXPECT_EQ(readBytes(std::filesystem::path(dataFolder()) / "pindex.dat").substr(0, 15),
              "Positive 1*p1.d");
}

TEST_F(Generator, UsageAndUnreadableCatalogue) {
    // A wrong number of arguments, too few or too many, gives 2. A catalogue that can't be read
    // gives 1, like a faulty one.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(err.str(), "usage: vialdex-generate-data CATALOGUE DATA_FOLDER\n");
    EXPECT_EQ(run({"a", "b", "c"}), 2);
    const std::string missing = (folder.path() / "missing.txt").string();
    EXPECT_EQ(run({missing, dataFolder()}), 1);
    EXPECT_EQ(err.str(), "vialdex-generate-data: cannot read " + missing + "\n");
    // A folder exists, and on some systems opening it as a file succeeds and only reading fails,
    // so it is tested apart from the missing file.
    EXPECT_EQ(run({folder.path().string(), dataFolder()}), 1);
    EXPECT_EQ(err.str(), "vialdex-generate-data: cannot read " + folder.path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out"));
}

}  // namespace
}  // namespace vialdex::tools
