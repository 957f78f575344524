// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/potion_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/errors.h"
#include "data/lines.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"

namespace vialdex {
namespace {

using Lines = std::vector<std::string>;
using testing::numberedIndex;

// A listing's lines; an empty text lists none.
Lines linesOf(const std::string& text) {
    Lines lines;
    for (std::size_t start = 0; start < text.size();) {
        // Without a further line end, find gives npos and min turns it into the text's size. The
        // last line is then taken whole, and start moves past the size, which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A line end here separates two lines, so text that ends in one has an empty last line, which
    // the loop doesn't reach: "a\n" gives "a" and "".
    if (!text.empty() && text.back() == '\n') {
        lines.emplace_back();
    }
    return lines;
}

// Runs action, which must throw a DataError with exactly the text expected.
void expectError(const std::function<void()>& action, const std::string& expected) {
    // DataError and types derived from it are caught. Any other exception leaves the helper and
    // fails the calling test.
    try {
        action();
        ADD_FAILURE() << "no error; expected: " << expected;
    } catch (const DataError& error) {
        EXPECT_EQ(std::string(error.what()), expected);
    }
}

// Each test gets a fixture of its own, with its own folder and a PotionData that has loaded no
// names. The tests write their files after data is built, so they rely on the files being read at
// the load, lookup and listing calls.
class PotionDataTest : public ::testing::Test {
  protected:
    PotionDataTest() : data(folder.folder()) {}

    void writeFullFolder() { testing::writeDataFolder(folder); }
    // Negative comes second, so its 15 lines are what the work list holds afterwards.
    // EveryFileIsReadIntoTheWorkList depends on this order.
    void loadBoth() {
        data.LoadEffectNames(EffectKind::Positive);
        data.LoadEffectNames(EffectKind::Negative);
    }
    std::string at(const std::string& relative) const { return folder.pathOf(relative); }

    // Must stay declared before data: members are built in the order of their declaration, and
    // data is built from this folder.
    testing::TempFolder folder;
    PotionData data;
};

TEST_F(PotionDataTest, LoadsTheFirst53And15NamesInFileOrder) {
    // The positive index has 7 lines more than the 53 that are used, while the negative one has
    // exactly its 15, so both a surplus and an exact fit are covered.
    folder.write("data/pindex.dat", numberedIndex("Positive", "p", 60));
    folder.write("data/nindex.dat", numberedIndex("Negative", "n", 15));
    loadBoth();
    ASSERT_EQ(data.PositiveNames.count(), 53);
    ASSERT_EQ(data.NegativeNames.count(), 15);
    EXPECT_EQ(data.PositiveNames.at(0), "Positive 1");
    EXPECT_EQ(data.PositiveNames.at(52), "Positive 53");
    EXPECT_EQ(data.NegativeNames.at(14), "Negative 15");
}

TEST_F(PotionDataTest, NamesKeepSpacesAndEightBitBytes) {
    std::string index = " Frost Ward *f.dat\r\nL\xE9ger \xDF*l.dat\r\nNo star line\r\n";
    // Three lines written by hand and 50 numbered ones make the 53 that a positive index needs.
    // The third has no star: loading takes its whole text as the name, and a missing star matters
    // only at lookup.
    index += numberedIndex("Positive", "p", 50);
    folder.write("data/pindex.dat", index);
    data.LoadEffectNames(EffectKind::Positive);
    EXPECT_EQ(data.PositiveNames.at(0), " Frost Ward ");
    EXPECT_EQ(data.PositiveNames.at(1), "L\xE9ger \xDF");
    EXPECT_EQ(data.PositiveNames.at(2), "No star line");
}

// A line longer than any name and file name comes from a broken index; it is
// refused at start-up and when a lookup reads the index again.
TEST_F(PotionDataTest, IndexLinePastItsLimitIsRefused) {
    writeFullFolder();
    std::string index = numberedIndex("Positive", "p", 53);
    // The tail "*p1.dat" takes 7 bytes, so the line is exactly as long as the limit. With a limit
    // of 4096 the name is the other 4089 bytes.
    const std::string atLimit = std::string(kMaxIndexLineBytes - 7, 'A') + "*p1.dat";
    folder.write("data/pindex.dat", atLimit + "\r\n" + index);
    data.LoadEffectNames(EffectKind::Positive);
    EXPECT_EQ(data.PositiveNames.at(0).size(), kMaxIndexLineBytes - 7);

    const std::string pastLimit = "L" + atLimit;
    folder.write("data/pindex.dat", "Positive 1*p1.dat\r\n" + pastLimit + "\r\n" + index);
    const std::string refusal = "Cannot read " + at("data/pindex.dat") + ": line 2 has " +
                                std::to_string(kMaxIndexLineBytes + 1) +
                                " bytes, more than the 4096 an index line may have";
    // A second object does this load, so that data keeps the long name from the accepted index for
    // the lookup below.
    PotionData fresh(folder.folder());
    expectError([&] { fresh.LoadEffectNames(EffectKind::Positive); }, refusal);

    // Rewritten after start-up: the name at the line's position is looked up.
    data.ChosenEffect = data.PositiveNames.at(0);
    folder.write("data/pindex.dat", pastLimit + "\r\n" + index);
    expectError([&] { data.PositiveChosen(); },
                "Cannot read " + at("data/pindex.dat") + ": line 1 has " +
                    std::to_string(kMaxIndexLineBytes + 1) +
                    " bytes, more than the 4096 an index line may have");
    // No lookup has succeeded on this object, so an empty path shows that the refused one left
    // nothing behind for a listing to open.
    EXPECT_TRUE(data.EffectFile.empty());
}

// Without its own folder the program reads no other folder's data.
TEST(PotionDataWithoutFolder, EveryReadFailsClearly) {
    // The braces matter: with parentheses around std::filesystem::path() this line would declare a
    // function instead of an object.
    PotionData data{std::filesystem::path()};
    const std::string text =
        "Cannot find the folder this program is in, so its data folder cannot be read";
    expectError([&] { data.LoadEffectNames(EffectKind::Positive); }, text);
    // No names are loaded, so this name can't be found either. The expected error is still the one
    // about the folder, which therefore has to be noticed before the name is searched.
    data.ChosenEffect = "Positive 1";
    expectError([&] { data.PositiveChosen(); }, text);
}

TEST_F(PotionDataTest, ShortIndexFailsAtItsLineCountAndKeepsTheNamesRead) {
    folder.write("data/pindex.dat", numberedIndex("Positive", "p", 40));
    // Forty lines fill positions 0 to 39, so the load fails when it asks for position 40. The
    // names read up to there stay in the list.
    expectError([&] { data.LoadEffectNames(EffectKind::Positive); },
                "List index out of bounds (40)");
    EXPECT_EQ(data.PositiveNames.count(), 40);
}

TEST_F(PotionDataTest, IndexThatCantBeOpenedNamesItsFullPath) {
    // No index has been written yet, so the file is missing here. The negative index below exists
    // as a folder instead, and both must give the same error.
    expectError([&] { data.LoadEffectNames(EffectKind::Positive); },
                "Cannot open file " + at("data/pindex.dat"));
    folder.makeFolder("data/nindex.dat");
    expectError([&] { data.LoadEffectNames(EffectKind::Negative); },
                "Cannot open file " + at("data/nindex.dat"));
    EXPECT_TRUE(data.PositiveNames.empty());
    EXPECT_TRUE(data.NegativeNames.empty());
}

// Runs a test body from another current folder and returns to the first.
class OtherCurrentFolder {
  public:
    // The old folder is saved in the initializer list, before the body changes the current one.
    explicit OtherCurrentFolder(const std::filesystem::path& to)
        : from_(std::filesystem::current_path()) {
        std::filesystem::current_path(to);
    }
    // The destructor also runs when an exception or a failed ASSERT leaves the test early, so
    // later tests in the process start from the first folder again.
    ~OtherCurrentFolder() { std::filesystem::current_path(from_); }

  private:
    std::filesystem::path from_;
};

TEST_F(PotionDataTest, StartFromAnotherCurrentFolderUsesTheProgramFolder) {
    writeFullFolder();
    // The current folder has a data folder of its own, with other names.
    testing::TempFolder elsewhere;
    // The counts are the same as in the right folder, so a load from the wrong one would succeed
    // too, and the names alone would give it away.
    elsewhere.write("data/pindex.dat", numberedIndex("Stranger", "s", 53));
    elsewhere.write("data/nindex.dat", numberedIndex("Stranger", "s", 15));
    // Declared after elsewhere and so destroyed before it: the process has left that folder by the
    // time its TempFolder goes away.
    OtherCurrentFolder cwd(elsewhere.path());

    loadBoth();
    EXPECT_EQ(data.PositiveNames.at(0), "Positive 1");
    data.ChosenEffect = "Positive 7";
    data.PositiveChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/p/p7.dat"));
    EXPECT_EQ(foundText(readListing(data.EffectFile, data.WorkList).count), "4 Potions Found");
}

TEST_F(PotionDataTest, LookupResolvesEachKindToItsFolder) {
    writeFullFolder();
    loadBoth();
    data.ChosenEffect = "Positive 53";
    data.PositiveChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/p/p53.dat"));
    // Cleared so that the next check can't be met by a path left over from the positive lookup.
    data.EffectFile.clear();
    data.ChosenEffect = "Negative 15";
    data.NegativeChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/n/n15.dat"));
}

// Every kind of the table loads into a list of its own and looks up in its
// own folder; the design's names are the window's two kinds' lists.
TEST_F(PotionDataTest, EachKindHasItsOwnListAndFolder) {
    writeFullFolder();
    // All kinds are loaded before the first is checked. If two kinds shared a list, the later load
    // would replace the earlier names and the loop below would find the wrong ones.
    for (const EffectKindInfo& info : kEffectKinds) {
        data.LoadEffectNames(info.kind);
    }
    for (const EffectKindInfo& info : kEffectKinds) {
        SCOPED_TRACE(info.word);
        const StringList& names = effectNames(data, info.kind);
        ASSERT_EQ(names.count(), info.nameCount);
        const std::string last = std::to_string(info.nameCount);
        EXPECT_EQ(names.at(info.nameCount - 1), testing::kindPrefix(info) + " " + last);
        data.EffectFile.clear();
        // The last name is looked up because it needs the whole list: for the positive kind that
        // is position 52, "Positive 53", which leads to p53.dat.
        data.ChosenEffect = names.at(info.nameCount - 1);
        lookUpChosen(data, info.kind);
        const std::string folderName = info.folder;
        EXPECT_EQ(data.EffectFile.string(),
                  at("data/" + folderName + "/" + folderName + last + ".dat"));
    }
    // Comparing addresses shows that effectNames hands out the members themselves and not lists
    // with equal contents.
    EXPECT_EQ(&effectNames(data, EffectKind::Positive), &data.PositiveNames);
    EXPECT_EQ(&effectNames(data, EffectKind::Negative), &data.NegativeNames);
}

TEST_F(PotionDataTest, DuplicateNameResolvesToItsFirstLine) {
    Lines names;
    std::string index;
    for (int i = 0; i < 53; ++i) {
        const std::string name = (i == 4 || i == 9) ? "Twice" : "E" + std::to_string(i);
        index += name + "*f" + std::to_string(i) + ".dat\n";
    }
    folder.write("data/pindex.dat", index);
    data.LoadEffectNames(EffectKind::Positive);
    data.ChosenEffect = "Twice";
    data.PositiveChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/p/f4.dat"));
}

struct BadChoice {
    const char* name;
    void (PotionData::*lookUp)();  // PositiveChosen or NegativeChosen
    std::string chosen;
    std::string error;
    friend void PrintTo(const BadChoice& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds GetParam and nothing else. TestWithParam would bring in a second
// ::testing::Test base beside the one from PotionDataTest.
class PotionDataBadChoice : public PotionDataTest,
                            public ::testing::WithParamInterface<BadChoice> {};

TEST_P(PotionDataBadChoice, FailsWithTheRangeErrorAndLeavesNoEffectFile) {
    writeFullFolder();
    loadBoth();
    data.ChosenEffect = GetParam().chosen;
    // The number in the error tells the cases apart: -1 for an empty name, and for an unknown one
    // the count of loaded names, which is one past the last position.
    expectError([&] { (data.*GetParam().lookUp)(); }, GetParam().error);
    EXPECT_EQ(data.EffectFile.string(), "");
}

// Names must match byte for byte: another case, a trailing space or a name of the other kind
// counts as unknown and gives 53 or 15, depending on the list searched.
INSTANTIATE_TEST_SUITE_P(
    Cases, PotionDataBadChoice,
    ::testing::Values(BadChoice{"EmptyPositive", &PotionData::PositiveChosen, "",
                                "List index out of bounds (-1)"},
                      BadChoice{"EmptyNegative", &PotionData::NegativeChosen, "",
                                "List index out of bounds (-1)"},
                      BadChoice{"UnknownPositive", &PotionData::PositiveChosen, "Nothing",
                                "List index out of bounds (53)"},
                      BadChoice{"UnknownNegative", &PotionData::NegativeChosen, "Nothing",
                                "List index out of bounds (15)"},
                      BadChoice{"OtherCase", &PotionData::PositiveChosen, "positive 1",
                                "List index out of bounds (53)"},
                      BadChoice{"TrailingSpace", &PotionData::PositiveChosen, "Positive 1 ",
                                "List index out of bounds (53)"},
                      BadChoice{"OtherKindsName", &PotionData::NegativeChosen, "Positive 1",
                                "List index out of bounds (15)"}),
    [](const ::testing::TestParamInfo<BadChoice>& test) { return std::string(test.param.name); });

TEST_F(PotionDataTest, UnknownNameFailsEvenWhenTheIndexHasLinesPastTheUsedOnes) {
    writeFullFolder();
    folder.write("data/pindex.dat", numberedIndex("Positive", "p", 60));
    folder.write("data/nindex.dat", numberedIndex("Negative", "n", 20));
    loadBoth();
    data.ChosenEffect = "Nothing";
    expectError([&] { data.PositiveChosen(); }, "List index out of bounds (53)");
    expectError([&] { data.NegativeChosen(); }, "List index out of bounds (15)");
    EXPECT_EQ(data.EffectFile.string(), "");
}

TEST_F(PotionDataTest, IndexShortenedAfterStartUpFailsAtTheNamesPosition) {
    writeFullFolder();
    loadBoth();
    folder.write("data/pindex.dat", numberedIndex("Positive", "p", 10));
    // This name was loaded at position 19, while the rewritten index has only positions 0 to 9.
    // The lookup goes by the position from start-up, so 19 is the number in the error.
    data.ChosenEffect = "Positive 20";
    expectError([&] { data.PositiveChosen(); }, "List index out of bounds (19)");
}

TEST_F(PotionDataTest, IndexRewrittenAfterStartUpNeverPairsANameWithAnotherFile) {
    writeFullFolder();
    loadBoth();
    // Regenerated with the first two effects swapped: "Positive 1" now
    // stands on line 2, where the names of start-up don't expect it.
    std::string rest = numberedIndex("Positive", "p", 53);
    // Cuts the first two lines off, so that the swapped pair takes their place and the lines from
    // the third on stay where they were. The star marks the end of the name, so "Positive 30"
    // can't match.
    rest.erase(0, rest.find("Positive 3*"));
    folder.write("data/pindex.dat", "Positive 2*p2.dat\r\nPositive 1*p1.dat\r\n" + rest);
    data.ChosenEffect = "Positive 1";
    expectError([&] { data.PositiveChosen(); },
                "Index line 1 of " + at("data/pindex.dat") +
                    " names another effect now: the data folder changed since the program "
                    "started. Start it again to see the new effects.");
    EXPECT_EQ(data.EffectFile.string(), "");
    // A line whose name still stands where it stood resolves as before,
    // even when its file name changed.
    data.ChosenEffect = "Positive 3";
    data.PositiveChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/p/p3.dat"));
}

TEST_F(PotionDataTest, IndexFileLargerThanAnyIndexIsRefusedBeforeItIsRead) {
    writeFullFolder();
    // Grows the file without writing its bytes. The size is 2^32, which would become 0 if it were
    // cut to 32 bits and would then pass the limit.
    std::filesystem::resize_file(folder.path() / "data/nindex.dat", std::size_t{4} << 30);
    const std::string expected = "Cannot read " + at("data/nindex.dat") + ": " +
                                 std::to_string(std::size_t{4} << 30) + " bytes, more than the " +
                                 std::to_string(kMaxIndexFileBytes) + " it may have";
    // The positive index is untouched and still loads, so the refusal concerns one file and not
    // the whole folder.
    data.LoadEffectNames(EffectKind::Positive);
    expectError([&] { data.LoadEffectNames(EffectKind::Negative); }, expected);
    // The refused load left no negative names, yet the size error is expected here as well and not
    // a range error.
    data.ChosenEffect = "Negative 1";
    expectError([&] { data.NegativeChosen(); }, expected);
}

TEST_F(PotionDataTest, IndexLineWithoutStarFailsNamingTheLine) {
    std::string index =
        numberedIndex("Positive", "p", 6) + "Lonely\r\n" + numberedIndex("Later", "l", 46);
    folder.write("data/pindex.dat", index);
    // Loading accepts the line without a star, since it needs only the name. The error comes at
    // the lookup, which needs the file name after the star.
    data.LoadEffectNames(EffectKind::Positive);
    EXPECT_EQ(data.PositiveNames.at(6), "Lonely");
    data.ChosenEffect = "Lonely";
    expectError([&] { data.PositiveChosen(); },
                "Index line 7 of " + at("data/pindex.dat") + " has no \"*\".");
    EXPECT_EQ(data.EffectFile.string(), "");
}

TEST_F(PotionDataTest, EmptyEffectFileNameNamesTheFolderWhichCantBeRead) {
    writeFullFolder();
    // "Bare*" has nothing after its star, and with 14 numbered lines it makes the 15 that are
    // needed. The lookup succeeds with a path that ends at the folder, and the failure comes when
    // the listing opens it.
    folder.write("data/nindex.dat", "Bare*\r\n" + numberedIndex("Negative", "n", 14));
    loadBoth();
    data.ChosenEffect = "Bare";
    data.NegativeChosen();
    EXPECT_EQ(data.EffectFile.string(), at("data/n/"));
    expectError([&] { data.GetIngredients(); }, "Cannot open file " + at("data/n/"));
}

TEST_F(PotionDataTest, EffectFileThatCantBeOpenedFailsTheListing) {
    writeFullFolder();
    // The two files fail in different ways: p2.dat is missing, while p3.dat is replaced by a
    // folder of that name. Both must give the same error.
    std::filesystem::remove(folder.path() / "data/p/p2.dat");
    std::filesystem::remove(folder.path() / "data/p/p3.dat");
    std::filesystem::create_directory(folder.path() / "data/p/p3.dat");
    loadBoth();
    for (const std::string file : {"p2.dat", "p3.dat"}) {
        // Set directly, without a lookup, so the errors below come from the listing calls alone.
        data.EffectFile = at("data/p/" + file);
        expectError([&] { data.GetIngredients(); }, "Cannot open file " + data.EffectFile.string());
        expectError([&] { data.GetSideEffects(); }, "Cannot open file " + data.EffectFile.string());
    }
}

// Effect files past the listing's limits are refused before anything is
// listed; files at the limits are listed whole.
TEST_F(PotionDataTest, ListingLimitsRefuseLargerFilesAndListFilesAtThem) {
    struct LimitCase {
        const char* name;
        std::function<void(const std::filesystem::path&)> write;
        std::string refusal;  // empty when the file is listed
    };
    // Returns a function that remembers the size, so the table can hold ready-made writers. The
    // file must exist already, because resize_file doesn't create one.
    const auto filled = [](std::size_t size) {
        return [size](const std::filesystem::path& file) {
            std::filesystem::resize_file(file, size);  // sparse: no time spent writing
        };
    };
    const auto lines = [](std::size_t count, std::size_t length) {
        return [count, length](const std::filesystem::path& file) {
            std::string text;
            for (std::size_t k = 0; k < count; ++k) {
                text += std::string(length, 'a') + "\n";
            }
            std::ofstream(file, std::ios::binary) << text;
        };
    };
    const std::string big = std::to_string(kMaxEffectFileBytes + 1);
    // Each limit is tried one step past and exactly at its value. The case with too many potions
    // uses empty lines, one byte each, so that the count is refused and not the file size. Of two
    // lines that are too long, the first is the one named.
    const LimitCase cases[] = {
        {"bytes past the limit", filled(kMaxEffectFileBytes + 1),
         big + " bytes, more than the " + std::to_string(kMaxEffectFileBytes)},
        {"a 4 GB file", filled(std::size_t{4} << 30),
         std::to_string(std::size_t{4} << 30) + " bytes, more than the " +
             std::to_string(kMaxEffectFileBytes)},
        {"potions past the limit", lines(kMaxListedPotions + 1, 0),
         std::to_string(kMaxListedPotions + 1) + " potions, more than the " +
             std::to_string(kMaxListedPotions)},
        {"a line past the limit", lines(2, kMaxPotionLineBytes + 1),
         "line 1 has " + std::to_string(kMaxPotionLineBytes + 1) + " bytes, more than the " +
             std::to_string(kMaxPotionLineBytes)},
        {"potions at the limit", lines(kMaxListedPotions, 1), ""},
        {"bytes at the limit", filled(kMaxEffectFileBytes), ""},
        {"a line at the limit", lines(1, kMaxPotionLineBytes), ""},
    };
    folder.makeFolder("data/p");
    data.EffectFile = at("data/p/big.dat");
    for (const LimitCase& c : cases) {
        std::filesystem::remove(data.EffectFile);
        // Each case starts from a new empty file, so no bytes of the case before remain under a
        // resized one. Closing it at once lets the writer work on the file by its path.
        std::ofstream(data.EffectFile, std::ios::binary).close();
        c.write(data.EffectFile);
        if (c.refusal.empty()) {
            const PotionListing listing = readListing(data.EffectFile, data.WorkList);
            const std::size_t potions = data.WorkList.items().size();
            // The counts are compared with each other and not with a fixed number, which also
            // suits the zero-filled file: its first byte is a NUL, and splitLines ends the text
            // there. Empty text gives no lines in linesOf either, so a listing of 0 potions
            // agrees.
            EXPECT_EQ(listing.count, potions) << c.name;
            EXPECT_EQ(linesOf(listing.sideEffects).size(), potions) << c.name;
            continue;
        }
        // The table holds the middle of the message alone; the path in front and the ending are
        // the same for each refusal.
        const std::string expected =
            "Cannot list " + data.EffectFile.string() + ": " + c.refusal + " a listing can show";
        SCOPED_TRACE(c.name);
        // Both calls read the file on their own, so each has to apply the limits itself.
        expectError([&] { data.GetIngredients(); }, expected);
        expectError([&] { data.GetSideEffects(); }, expected);
    }
}

struct ListingCase {
    const char* name;
    std::string text;
    Lines ingredients;
    Lines sideEffects;
    std::string found;
    friend void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.name; }
};

class ListingOfFile : public PotionDataTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingOfFile, NumbersEachPotionInBothLists) {
    folder.write("data/p/x.dat", GetParam().text);
    // The path is set by hand, so neither an index nor loaded names are needed.
    data.EffectFile = at("data/p/x.dat");
    const PotionListing listing = readListing(data.EffectFile, data.WorkList);
    EXPECT_EQ(linesOf(listing.ingredients), GetParam().ingredients);
    EXPECT_EQ(foundText(listing.count), GetParam().found);
    EXPECT_EQ(linesOf(listing.sideEffects), GetParam().sideEffects);
    // Each alone reads the file too, and gives the same text.
    EXPECT_EQ(data.GetIngredients(), listing.ingredients);
    EXPECT_EQ(data.GetSideEffects(), listing.sideEffects);
}

// The first dollar parts a line and later ones belong to the side effects. Missing or empty side
// effects become "None", while empty ingredients stay empty after the number. A final line end
// adds no potion, but "\r\n" alone is one empty potion. The word is "Potion" for a count of 1 and
// "Potions" for 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingOfFile,
    ::testing::Values(ListingCase{"BothParts", "ab$cd", {"1) ab"}, {"1) cd"}, "1 Potion Found"},
                      ListingCase{"NoDollar", "abc", {"1) abc"}, {"1) None"}, "1 Potion Found"},
                      ListingCase{"DollarFirst", "$cd", {"1) "}, {"1) cd"}, "1 Potion Found"},
                      ListingCase{"DollarLast", "ab$", {"1) ab"}, {"1) None"}, "1 Potion Found"},
                      ListingCase{"EmptyLine", "\r\n", {"1) "}, {"1) None"}, "1 Potion Found"},
                      ListingCase{
                          "SecondDollarKept", "a$b$c", {"1) a"}, {"1) b$c"}, "1 Potion Found"},
                      ListingCase{"Empty", "", {}, {}, "0 Potions Found"},
                      ListingCase{"ThreeWithFinalLineEnd",
                                  "a$x\r\nb\r\nc$y\r\n",
                                  {"1) a", "2) b", "3) c"},
                                  {"1) x", "2) None", "3) y"},
                                  "3 Potions Found"},
                      ListingCase{"LastLineWithoutLineEnd",
                                  "a\nb",
                                  {"1) a", "2) b"},
                                  {"1) None", "2) None"},
                                  "2 Potions Found"}),
    [](const ::testing::TestParamInfo<ListingCase>& test) { return std::string(test.param.name); });

TEST_F(PotionDataTest, ListingNumbersPastNineAndKeepsEightBitText) {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        // Each hex escape ends where it should because the n or s after it is no hex digit. The
        // two are single bytes above 0x7F and must come back unchanged.
        text += "K\xF6nigsmoos$Fr\xF6stel\r\n";
    }
    folder.write("data/p/x.dat", text);
    data.EffectFile = at("data/p/x.dat");
    const PotionListing listing = readListing(data.EffectFile, data.WorkList);
    // ASSERT stops the test here, because with fewer potions the subscripts below would read past
    // the end of the lists.
    ASSERT_EQ(listing.count, 12u);
    EXPECT_EQ(linesOf(listing.ingredients)[9], "10) K\xF6nigsmoos");
    EXPECT_EQ(linesOf(listing.sideEffects)[11], "12) Fr\xF6stel");
    EXPECT_EQ(foundText(listing.count), "12 Potions Found");
}

// Each listing is what numbering the lines one by one gives, also when a
// shorter file follows a longer one.
TEST_F(PotionDataTest, ListingsEqualTheLinesNumberedOneByOneWhateverCameBefore) {
    // The long line, 3000 bytes on each side of its dollar, is followed by an empty file and a
    // one-word file, so text left over from it would show. The line of 200 dollars gives empty
    // ingredients and 199 dollars as side effects.
    const std::string files[] = {
        "a$b\r\nc\r\n$d\r\n",
        std::string(3000, 'x') + "$" + std::string(3000, 'y') + "\n" + "short$\n",
        "",
        "one",
        "\n\n\n\n\n\n\n\n\n\n\n",
        "Root$Fatigue$Drain\r\n",
        std::string(200, '$') + "\n",
    };
    // Puts line ends between the entries and none after the last: "a" and "b" give "1) a\n2) b",
    // and an empty list gives empty text.
    const auto numbered = [](const std::vector<std::string>& texts) {
        std::string text;
        for (std::size_t k = 0; k < texts.size(); ++k) {
            text += (k > 0 ? "\n" : "") + std::to_string(k + 1) + ") " + texts[k];
        }
        return text;
    };
    folder.makeFolder("data/p");
    data.EffectFile = at("data/p/x.dat");
    for (const std::string& file : files) {
        folder.write("data/p/x.dat", file);
        std::vector<std::string> ingredients;
        std::vector<std::string> sideEffects;
        std::vector<std::string_view> lines;
        // The views point into file, an element of the array above, which outlives them.
        splitLines(file, lines);
        for (const std::string_view line : lines) {
            const std::size_t dollar = line.find('$');
            ingredients.emplace_back(line.substr(0, dollar));
            // The check for npos is needed because npos + 1 wraps around to 0, and substr(0) would
            // give the whole line as side effects.
            const std::string rest(dollar == std::string_view::npos ? "" : line.substr(dollar + 1));
            sideEffects.push_back(rest.empty() ? "None" : rest);
        }
        EXPECT_EQ(data.GetIngredients(), numbered(ingredients)) << file.size();
        // Reading both parts at once between the two single calls also shows that neither kind of
        // call disturbs the next.
        EXPECT_EQ(readListing(data.EffectFile, data.WorkList).count, lines.size());
        EXPECT_EQ(data.GetSideEffects(), numbered(sideEffects)) << file.size();
    }
}

// Lines past the used ones are never read into the work list: an index
// within its byte limit may hold millions of empty lines.
TEST_F(PotionDataTest, AnIndexKeepsOnlyItsUsedLines) {
    writeFullFolder();
    folder.write("data/pindex.dat",
                 numberedIndex("Positive", "p", 53) + std::string(1000000, '\n'));
    data.LoadEffectNames(EffectKind::Positive);
    // The work list is counted and not the names, because the name list would have 53 entries even
    // if a million empty lines had been read.
    EXPECT_EQ(data.WorkList.count(), 53);
    data.ChosenEffect = "Positive 53";
    data.PositiveChosen();
    // The lookup reads the index again and must stop after the used lines as well.
    EXPECT_EQ(data.WorkList.count(), 53);
    EXPECT_EQ(data.EffectFile.string(), at("data/p/p53.dat"));
}

TEST_F(PotionDataTest, EveryFileIsReadIntoTheWorkList) {
    writeFullFolder();
    loadBoth();
    // Each count belongs to the file read last and is no running sum: 15 lines of the negative
    // index, then 53 of the positive one, then the 4 potions of the effect file.
    EXPECT_EQ(data.WorkList.count(), 15);
    data.ChosenEffect = "Positive 1";
    data.PositiveChosen();
    EXPECT_EQ(data.WorkList.count(), 53);
    data.GetIngredients();
    EXPECT_EQ(data.WorkList.count(), 4);
}

// A program folder named in any script, or so deep that its paths pass the
// 260 characters Windows opens in their usual form, lists its potions and is
// spelled whole in the errors' paths.
struct FolderNameCase {
    const char* name;
    // A char8_t string is taken as UTF-8 when a path is made from it, whatever the system's code
    // page, so the same text names the same folder on each platform.
    std::u8string folder;
    friend void PrintTo(const FolderNameCase& c, std::ostream* os) { *os << c.name; }
};

// Has a TempFolder of its own and no ready PotionData, because the program folder lies below the
// temporary one and its name depends on the parameter. Each test builds PotionData once that
// folder is known.
class ProgramFolderName : public ::testing::TestWithParam<FolderNameCase> {
  protected:
    // The long form on Windows, so that the fixture itself can be written.
    static std::filesystem::path writable(const std::filesystem::path& path) {
#ifdef _WIN32
        // Windows takes a path with this prefix as it stands, without resolving dots or turning
        // slashes around. It therefore has to be absolute and normalized before the prefix goes
        // on.
        return std::filesystem::path(LR"(\\?\)" +
                                     std::filesystem::absolute(path).lexically_normal().native());
#else
        return path;
#endif
    }
    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(writable(file.parent_path()));
        std::ofstream out(writable(file), std::ios::binary);
        out << bytes;
        // ASSERT_TRUE needs a function that returns void. A failure is recorded and leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(out.good()) << "cannot write the fixture";
    }

    testing::TempFolder temp;
};

TEST_P(ProgramFolderName, ListsItsPotionsAndNamesItselfInErrors) {
    const std::filesystem::path program = temp.path() / GetParam().folder;
    write(program / "data" / "pindex.dat", numberedIndex("Positive", "p", 53));
    write(program / "data" / "nindex.dat", numberedIndex("Negative", "n", 15));
    // This is the only effect file written, so "Positive 2" can be listed while "Positive 3"
    // resolves to a path that can't be opened.
    write(program / "data" / "p" / "p2.dat", testing::kFourPotions);
    // Joining the native strings adds the final separator without converting the folder's name to
    // another encoding. The check of the error's path below uses the same spelling.
    const std::filesystem::path folder(program.native() +
                                       std::filesystem::path::preferred_separator);

    PotionData data(folder);
    data.LoadEffectNames(EffectKind::Positive);
    data.LoadEffectNames(EffectKind::Negative);
    data.ChosenEffect = "Positive 2";
    data.PositiveChosen();
    EXPECT_EQ(readListing(data.EffectFile, data.WorkList).count, 4u);

    // Cleared so that the listing below can't use the file of "Positive 2" again.
    data.EffectFile.clear();
    data.ChosenEffect = "Positive 3";
    data.PositiveChosen();
    try {
        data.GetIngredients();
        ADD_FAILURE() << "a missing effect file was read";
    } catch (const FileOpenError& error) {
        // The paths are compared as paths and not through the error's text, so no conversion of
        // the folder's letters can hide a difference.
        EXPECT_EQ(error.path(), data.EffectFile);
        // The error's path must begin with the folder exactly as it was given. A path in the long
        // form that the fixture writes with on Windows would fail here.
        EXPECT_EQ(error.path().native().substr(0, folder.native().size()), folder.native());
    }
}

// An effect file named with trailing dots or spaces is the file without them
// on Windows, which drops them from a path in its usual form, and another
// file elsewhere; a device name is no file. The same in a short folder and
// in one past the usual form's limit.
TEST_P(ProgramFolderName, AFileNameEndingInDotsOrSpacesReadsTheSameInEveryFolder) {
    const std::filesystem::path program = temp.path() / GetParam().folder;
    write(program / "data" / "p" / "p2.dat", testing::kFourPotions);
    const std::filesystem::path folder(program.native() +
                                       std::filesystem::path::preferred_separator);
    struct Case {
        const char* fileName;
        bool readOnWindows;
    };
    for (const Case& c : {Case{"p2.dat.", true}, Case{"p2.dat ", true}, Case{"p2.dat. . ", true},
                          Case{"NUL", false}, Case{"p2.dat.x", false}}) {
        std::string index;
        for (int i = 1; i <= 53; ++i) {
            const std::string file = i == 2 ? c.fileName : "p" + std::to_string(i) + ".dat";
            index += "Positive " + std::to_string(i) + "*" + file + "\r\n";
        }
        write(program / "data" / "pindex.dat", index);
        // Built anew for each case, after the index is rewritten, so the names come from the index
        // the lookup then reads.
        PotionData data(folder);
        data.LoadEffectNames(EffectKind::Positive);
        data.ChosenEffect = "Positive 2";
        data.PositiveChosen();
#ifdef _WIN32
        const bool read = c.readOnWindows;
#else
        // Elsewhere a trailing dot or space is part of the name, and no file with such a name was
        // written, so none of the cases can be read.
        const bool read = false;
#endif
        // Both outcomes are checked: a listing must have 4 potions and be expected on this
        // platform, and a FileOpenError must come where no listing is expected. Neither way out
        // passes unnoticed.
        try {
            EXPECT_EQ(readListing(data.EffectFile, data.WorkList).count, 4u) << c.fileName;
            EXPECT_TRUE(read) << "\"" << c.fileName << "\" was read";
        } catch (const FileOpenError& error) {
            EXPECT_FALSE(read) << "\"" << c.fileName << "\" was not read";
            // The error keeps the file name as the index spells it, with its trailing dots or
            // spaces.
            EXPECT_EQ(error.path(), data.EffectFile) << c.fileName;
        }
    }
}

// The last folder has two parts of 125 and 120 characters, since file systems commonly limit one
// part to 255. With the separator they take 246, and "/data/p/p2.dat" adds 14, which makes 260
// before the temporary folder's own path is counted.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramFolderName,
                         ::testing::Values(FolderNameCase{"Cyrillic", u8"Зелья"},
                                           FolderNameCase{"Japanese", u8"ポーション"},
                                           FolderNameCase{"Emoji", u8"🧪 Potions"},
                                           FolderNameCase{"Western", u8"Tränke – 5€ Œuvre"},
                                           FolderNameCase{"PastWindowsShortLimit",
                                                          u8"Deep-" + std::u8string(120, u8'x') +
                                                              u8"/" + std::u8string(120, u8'y')}),
                         [](const ::testing::TestParamInfo<FolderNameCase>& test) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // the folder's own text can't serve as one and each case carries a
                             // plain name.
                             return std::string(test.param.name);
                         });

}  // namespace
}  // namespace vialdex
