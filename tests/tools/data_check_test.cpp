// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_check.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/potion_data.h"
#include "quoted.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace vialdex::tools {
namespace {

using namespace std::string_view_literals;
using testing::numberedIndex;

// Replaces line number (from 1) of a CR LF index text.
void replaceIndexLine(std::string& index, int number, const std::string& text) {
    std::size_t from = 0;
    for (int i = 1; i < number; ++i) {
        from = index.find("\r\n", from) + 2;
    }
    // The CR LF stays in place, so the later lines keep their numbers and several lines can be
    // replaced one after another.
    index.replace(from, index.find("\r\n", from) - from, text);
}

// Runs the checker in-process on a data folder of the test's own and keeps what it wrote to its
// two streams for the test to compare.
class DataCheck : public ::testing::Test {
  protected:
    // Empties both streams first, so that after several runs in one test out and err hold the text
    // of the last run alone.
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runChecker(args, out, err);
    }

    // Every effect of numberedIndex with two potions.
    void writeSoundFolder() const { testing::writeDataFolder(folder, kPotions); }

    // folder() already ends in a separator, so "data" can follow directly; the result itself has
    // none at its end.
    std::string data() const { return folder.folder() + "data"; }
    // The start of the closing line for writeSoundFolder's folder.
    std::string sound() const {
        // The potion count is left off, because an edit may change it and leave the folder sound.
        const int effects = testing::effectCountOfAllKinds();
        return data() + ": sound, " + std::to_string(effects) + " effects and ";
    }

    // Two potions in each file, so a sound folder has twice as many potions as effects. The
    // Windows-1252 byte 0xE9 and the tab are there because the checker must accept both as text.
    static constexpr const char* kPotions = "Reed, Moss\r\nPeat, L\xE9ger Ash$Chill\tDrain\r\n";

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DataCheck, SoundFolderPasses) {
    writeSoundFolder();
    const std::string sep(1, kPathSeparator);
    // Different spellings of one folder, among them "data/p/..", whose last part is not "data" at
    // all. The closing line must repeat the argument as it was typed, not in a tidied form.
    for (const std::string& argument :
         {data(), data() + "/", data() + "//", data() + sep + ".", data() + sep + "." + sep,
          data() + sep + "p" + sep + "..", folder.folder() + "." + sep + "data"}) {
        EXPECT_EQ(run({argument}), 0) << out.str();
        const int effects = testing::effectCountOfAllKinds();
        EXPECT_EQ(out.str(), argument + ": sound, " + std::to_string(effects) + " effects and " +
                                 std::to_string(2 * effects) + " potions\n");
        EXPECT_EQ(err.str(), "");
    }
}

// "." and "..", which name the folder only by where they are used from.
TEST_F(DataCheck, CurrentAndParentFolderAreNamedByTheirPath) {
    writeSoundFolder();
    // The current folder belongs to the whole process, so it has to be put back for the tests that
    // follow. It is restored right after each run, before anything is checked, as Windows does not
    // remove a folder that is some process's current one.
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string sep(1, kPathSeparator);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"data", "."},
        {"data/p", ".."},
        {"data/p", "." + sep + ".." + sep},
        {"data/p", ".." + sep + "n" + sep + ".."},
    };
    for (const auto& [from, argument] : cases) {
        std::filesystem::current_path(folder.path() / from);
        const int status = run({argument});
        std::filesystem::current_path(before);
        EXPECT_EQ(status, 0) << from << ": " << argument << ": " << out.str() << err.str();
        // 53 + 15 = 68 effects with two potions each make 136.
        EXPECT_EQ(out.str(), argument + ": sound, 68 effects and 136 potions\n");
    }
    // From inside data/p the argument "." names the folder p, so the name check must look at the
    // resolved path and refuse it with the status for usage errors.
    std::filesystem::current_path(folder.path() / "data/p");
    const int status = run({"."});
    std::filesystem::current_path(before);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(),
              "vialdex-check-data: . is not named \"data\"; the program reads only a "
              "folder of that name\n");
}

TEST_F(DataCheck, ReportsEveryFaultWithItsFileAndLine) {
    writeSoundFolder();
    // The index is edited in memory and written once, after the last replacement.
    std::string index = numberedIndex("Positive", "p", 53);
    auto replaceLine = [&index](int number, const std::string& text) {
        replaceIndexLine(index, number, text);
    };
    replaceLine(2, "Positive 2 p2.dat");
    replaceLine(3, "Positive 3*");
    replaceLine(4, "Positive 1*p4.dat");
    replaceLine(5, "*p5.dat");
    replaceLine(6, "");
    replaceLine(8, "Positive\x1B 8*p8.dat");
    folder.write("data/pindex.dat", index);
    std::filesystem::remove(folder.path() / "data/p/p7.dat");
    std::filesystem::remove(folder.path() / "data/p/p9.dat");
    // The file has to be removed first, as a folder can't be made where a file of that name
    // stands.
    folder.makeFolder("data/p/p9.dat");
    folder.write("data/p/p1.dat", "Reed, Moss\r\n\r\n$Chill\r\n  \t$Drain\r\nPe\x01\x02t, Ash\n");
    folder.write("data/p/p10.dat", "");
    folder.write("data/p/p11.dat", "Reed, Moss\r\nPeat\0, Ash\r\n$Chill\r\n"sv);
    folder.write("data/nindex.dat", numberedIndex("Negative", "n", 12));
    folder.write("data/n/n3.dat", "Reed\rMoss\r\r\n");

    const std::string p = folder.pathOf("data/p/");
    const std::string pindex = folder.pathOf("data/pindex.dat") + ":";
    const std::string nindex = folder.pathOf("data/nindex.dat") + ":";
    // The order is part of what is tested: the problems of an index come first, by line, then
    // those of its effect files in index order, and after that the next kind. The eight index
    // lines, six effect file problems and two for the negative effects make 16.
    const std::vector<std::string> expected = {
        pindex + "2: no \"*\" and effect file name after the effect name",
        pindex + "3: no effect file name after \"*\"",
        pindex + "4: effect name \"Positive 1\" is also on line 1, so this line can't be chosen",
        pindex + "5: no effect name before \"*\"",
        pindex + "6: empty line; an effect name, \"*\" and a file name are needed",
        pindex + "7: effect file " + p + "p7.dat can't be opened: no such file",
        pindex + "8: byte 0x1B is not text",
        pindex + "9: effect file " + p + "p9.dat can't be opened: it is a folder",
        p + "p1.dat:2: empty potion line",
        p + "p1.dat:3: no ingredients before \"$\"",
        p + "p1.dat:4: no ingredients before \"$\"",
        p + "p1.dat:5: byte 0x01 is not text",
        p + "p10.dat: lists no potions",
        p + "p11.dat:2: byte 0x00 ends the text here; the program reads nothing after it",
        nindex + "13: the index ends after 12 lines; the program needs 15",
        folder.pathOf("data/n/n3.dat") + ":3: empty potion line",
    };
    std::string report;
    for (const std::string& line : expected) {
        report += line + "\n";
    }
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), report + data() + ": 16 problems\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(DataCheck, MissingIndexFilesAndOneProblem) {
    // An empty data folder: each missing index is one problem, and nothing is said about the
    // effect files it would have named.
    folder.makeFolder("data");
    EXPECT_EQ(run({data()}), 1);
    std::string missing;
    for (const EffectKindInfo& info : kEffectKinds) {
        missing += folder.pathOf(std::string("data/") + info.indexFile) +
                   ": can't be opened: no such file\n";
    }
    EXPECT_EQ(out.str(),
              missing + data() + ": " + std::to_string(kEffectKinds.size()) + " problems\n");
    // The same folder now gets all its files and then one fault, which also checks the singular "1
    // problem" in the closing line.
    writeSoundFolder();
    folder.write("data/n/n15.dat", "Reed, Moss\r\n\r\n");
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), folder.pathOf("data/n/n15.dat") + ":2: empty potion line\n" + data() +
                             ": 1 problem\n");
}

// A sound folder with one change, and the problems the checker then finds.
struct FolderFault {
    // Becomes part of the GoogleTest name, so it may hold no spaces or punctuation and must be
    // unique within its instantiation.
    std::string name;
    // Called on the fixture's folder after writeSoundFolder, so it need only make the one change.
    std::function<void(const testing::TempFolder&)> edit;
    std::vector<std::string> problems;  // each after "<folder>/data/"; none: sound
};

void PrintTo(const FolderFault& fault, std::ostream* out) {
    *out << fault.name;
}

// Takes its parameter through WithParamInterface, because DataCheck already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class DataCheckFaults : public DataCheck, public ::testing::WithParamInterface<FolderFault> {};

// Writes a sound folder, applies the edit and compares the whole output, so a problem too many
// fails the test just as a missing one does.
TEST_P(DataCheckFaults, AreReportedWithTheirFile) {
    writeSoundFolder();
    GetParam().edit(folder);
    const std::vector<std::string>& problems = GetParam().problems;
    if (problems.empty()) {
        EXPECT_EQ(run({data()}), 0);
        // rfind with position 0 can match only at the very start, so this tests whether the output
        // begins with that text. The number of potions after it is left open: the case at the
        // potion limit has far more than two for each effect.
        EXPECT_EQ(out.str().rfind(sound(), 0), 0u) << out.str();
        return;
    }
    std::string report;
    for (const std::string& problem : problems) {
        // The file, before the first ":", as the checker names it.
        const std::size_t colon = problem.find(':');
        // Only the part before the colon goes through pathOf, which turns each "/" into the
        // platform's separator. The message behind it must stay as it is, since some messages
        // quote a "/" themselves.
        report += folder.pathOf("data/" + problem.substr(0, colon)) + problem.substr(colon) + "\n";
    }
    const std::string count = std::to_string(problems.size());
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), report + data() + ": " + count +
                             (problems.size() == 1 ? " problem\n" : " problems\n"));
}

// Line number of pindex.dat (positive) or nindex.dat replaced by text.
FolderFault indexLineFault(const std::string& name, bool positive, int number,
                           const std::string& text, std::vector<std::string> problems) {
    // The lambda captures by value because it is called when the test runs, after this function
    // has returned and its parameters are gone.
    return {name,
            [positive, number, text](const testing::TempFolder& folder) {
                // Starts from the same text that writeDataFolder wrote, so the replaced line is
                // the sole difference from a sound index.
                std::string index = positive ? numberedIndex("Positive", "p", 53)
                                             : numberedIndex("Negative", "n", 15);
                replaceIndexLine(index, number, text);
                folder.write(positive ? "data/pindex.dat" : "data/nindex.dat", index);
            },
            std::move(problems)};
}

// Line 2 of pindex.dat names fileName in place of p2.dat.
FolderFault fileNameFault(const std::string& name, const std::string& fileName,
                          const std::string& why) {
    return indexLineFault(name, true, 2, "Positive 2*" + fileName,
                          {"pindex.dat:2: effect file name \"" + fileName +
                           "\" leaves the effect folder, as it " + why});
}

// data/p/p1.dat as text, then made size bytes long when size is given: the
// added NUL bytes are sparse, so that no test writes a large file.
FolderFault effectFileOf(const std::string& name, const std::string& text, std::uintmax_t size,
                         std::vector<std::string> problems) {
    return {name,
            [text, size](const testing::TempFolder& folder) {
                // The text goes in first, because resize_file keeps what is there and fills up
                // with NUL bytes behind it. A size of 0 means that the text is left at its own
                // length.
                const std::filesystem::path file = folder.write("data/p/p1.dat", text);
                if (size > 0) {
                    std::filesystem::resize_file(file, size);
                }
            },
            std::move(problems)};
}

// count potion lines "Reed, Moss", CR LF ended: megabytes of them, which the
// checker cuts into lines a piece at a time; a piece that ended between a CR
// and its LF would count an extra empty line.
std::string potionLines(std::size_t count) {
    // Each line takes 12 bytes, so 100000 of them are 1200000 bytes.
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "Reed, Moss\r\n";
    }
    return text;
}

// 100000 potion lines, then one of length bytes: line 100001.
std::string longLineLast(std::size_t length) {
    // Putting the long line last also tests the line count: a line end lost or counted twice on
    // the way would show as a number other than 100001.
    return potionLines(100000) + std::string(length, 'R') + "\r\n";
}

// Shared by the messages for the three limits of an effect file: its potions, the length of a line
// and its size in bytes.
const std::string kRefused = "; the program refuses an effect file ";

// pindex.dat made size bytes long, the rest sparse.
FolderFault indexOfSize(const std::string& name, std::uintmax_t size) {
    // The index keeps its real lines and gets NUL bytes behind them. The expected report has the
    // size as its one problem, so the checker must stop there and neither report the NUL bytes nor
    // go on to the effect files.
    return {name,
            [size](const testing::TempFolder& folder) {
                std::filesystem::resize_file(folder.path() / "data/pindex.dat", size);
            },
            {"pindex.dat: has " + std::to_string(size) +
             " bytes; the program refuses an index file of more than " +
             std::to_string(kMaxIndexFileBytes) + " bytes"}};
}

// Line 2 of pindex.dat, naming p2.dat, made length bytes long by its name.
FolderFault indexLineOf(const std::string& name, std::size_t length,
                        std::vector<std::string> problems) {
    return {name,
            [length](const testing::TempFolder& folder) {
                // The tail is 7 bytes long, so length - 7 letters and the tail make a line of
                // exactly length bytes, the CR LF not counted. The length must be at least 7, or
                // the subtraction would wrap around.
                std::string index = numberedIndex("Positive", "p", 53);
                const std::string tail = "*p2.dat";
                replaceIndexLine(index, 2, std::string(length - tail.size(), 'P') + tail);
                folder.write("data/pindex.dat", index);
            },
            std::move(problems)};
}

INSTANTIATE_TEST_SUITE_P(
    DataCheck, DataCheckFaults,
    ::testing::Values(
        // p/p2.dat itself, had the name not been refused.
        fileNameFault("ParentFolder", "../p/p2.dat", "contains \"..\""),
        fileNameFault("ParentFolderAlone", "..", "contains \"..\""),
        fileNameFault("ParentFolderLast", "p\\..", "contains \"..\""),
        FolderFault{"DotsInsideAName",
                    [](const testing::TempFolder& folder) {
                        // Two dots inside a name are no parent folder, so the name must be
                        // accepted. The effect file is renamed to match, as otherwise it would be
                        // reported as missing.
                        std::string index = numberedIndex("Positive", "p", 53);
                        replaceIndexLine(index, 2, "Positive 2*p..2.dat");
                        folder.write("data/pindex.dat", index);
                        std::filesystem::rename(folder.path() / "data/p/p2.dat",
                                                folder.path() / "data/p/p..2.dat");
                    },
                    {}},
        fileNameFault("SubFolder", "sub/p2.dat", "contains \"/\""),
        fileNameFault("WindowsSubFolder", "sub\\p2.dat", "contains \"\\\""),
        fileNameFault("AbsolutePath", "/p2.dat", "is an absolute path"),
        fileNameFault("WindowsAbsolutePath", "\\\\server\\p2.dat", "is an absolute path"),
        fileNameFault("DrivePath", "C:\\data\\p\\p2.dat", "starts with the drive \"C:\""),
        fileNameFault("DriveRelativePath", "z:p2.dat", "starts with the drive \"z:\""),
        effectFileOf("AtThePotionLimit", potionLines(kMaxListedPotions), 0, {}),
        effectFileOf("PastThePotionLimit", potionLines(kMaxListedPotions + 1), 0,
                     {"p/p1.dat: lists " + std::to_string(kMaxListedPotions + 1) + " potions" +
                      kRefused + "of more than " + std::to_string(kMaxListedPotions) + " potions"}),
        effectFileOf("AtTheLineLimit", longLineLast(kMaxPotionLineBytes), 0, {}),
        effectFileOf("PastTheLineLimit", longLineLast(kMaxPotionLineBytes + 1), 0,
                     {"p/p1.dat:100001: the line has " + std::to_string(kMaxPotionLineBytes + 1) +
                      " bytes" + kRefused + "with a line of more than " +
                      std::to_string(kMaxPotionLineBytes) + " bytes"}),
        effectFileOf("AtTheByteLimit", "R\n", kMaxEffectFileBytes,
                     {"p/p1.dat:2: byte 0x00 ends the text here; the program reads nothing "
                      "after it"}),
        effectFileOf("PastTheByteLimit", "R\n", kMaxEffectFileBytes + 1,
                     {"p/p1.dat: has " + std::to_string(kMaxEffectFileBytes + 1) + " bytes" +
                      kRefused + "of more than " + std::to_string(kMaxEffectFileBytes) + " bytes"}),
        // An index past its limit is a finding too, found out from its size.
        indexOfSize("IndexPastTheByteLimit", kMaxIndexFileBytes + 1),
        indexOfSize("IndexFarPastTheByteLimit", std::uintmax_t{3} << 30),
        indexLineOf("IndexLineAtItsLimit", kMaxIndexLineBytes, {}),
        indexLineOf("IndexLinePastItsLimit", kMaxIndexLineBytes + 1,
                    {"pindex.dat:2: the line has " + std::to_string(kMaxIndexLineBytes + 1) +
                     " bytes; the program refuses an index with a line of more than " +
                     std::to_string(kMaxIndexLineBytes) + " bytes"}),
        // Found out from the size: reading 4 GiB would take gigabytes and seconds.
        // (Larger sparse files fail under Wine on a disk with less free space.)
        effectFileOf("FarPastTheByteLimit", "R\n", std::uintmax_t{1} << 32,
                     {"p/p1.dat: has " + std::to_string(std::uintmax_t{1} << 32) + " bytes" +
                      kRefused + "of more than " + std::to_string(kMaxEffectFileBytes) +
                      " bytes"})),
    [](const auto& test) { return test.param.name; });

// Text that the program shows as nonsense, or reads otherwise than it looks.
std::vector<FolderFault> textFaults() {
    // Captured by value in the edit below, since this function has returned by the time a test
    // calls it.
    const std::string bom = "\xEF\xBB\xBF";
    // The mark's three bytes are three letters in Windows-1252, and the checker prints them in
    // UTF-8, two bytes for each: 0xEF comes out as C3 AF. The caller adds what they stand before,
    // an effect name or a potion.
    const std::string shownAs =
        "starts with a UTF-8 byte-order mark (bytes 0xEF 0xBB 0xBF), "
        "which the program shows as \"\xC3\xAF\xC2\xBB\xC2\xBF\" "
        "before the first ";
    std::vector<FolderFault> faults = {
        {"ByteOrderMarkInAnIndex",
         [bom](const testing::TempFolder& folder) {
             folder.write("data/nindex.dat", bom + numberedIndex("Negative", "n", 15));
         },
         {"nindex.dat:1: " + shownAs + "effect name"}},
        effectFileOf("ByteOrderMarkInAnEffectFile", bom + "Reed, Moss$Chill\r\n", 0,
                     {"p/p1.dat:1: " + shownAs + "potion"}),
        // Past the start the same bytes are three Windows-1252 letters.
        indexLineFault("ByteOrderMarkBytesInsideAName", true, 1, "Pos" + bom + "itive 1*p1.dat",
                       {}),
        indexLineFault("DeleteInAName", true, 2, "Positive\x7F 2*p2.dat",
                       {"pindex.dat:2: byte 0x7F is not text"}),
        // Their neighbours are characters: the euro sign, Y with diaeresis, a no-break space.
        indexLineFault("DefinedHighBytesInAName", true, 2, "Positive \x80\x9F\xA0\xFF 2*p2.dat",
                       {}),
        indexLineFault("PositiveEffectNamedNone", true, 5, "None*p5.dat",
                       {"pindex.dat:5: effect name \"None\" can't be chosen: the program reads "
                        "\"None\" in the positive box as a choice of a negative effect"}),
        indexLineFault("NegativeEffectNamedNone", false, 5, "None*n5.dat", {}),
        indexLineFault("PositiveEffectNamedNoneInLowerCase", true, 5, "none*p5.dat", {}),
        // Windows opens p2.dat for both; Linux opens files of their own.
        indexLineFault("FileNameEndsInADot", true, 2, "Positive 2*p2.dat.",
                       {"pindex.dat:2: effect file name \"p2.dat.\" ends in a dot, which Windows "
                        "drops: it names another file there than on Linux"}),
        indexLineFault("FileNameEndsInASpace", false, 2, "Negative 2*n2.dat ",
                       {"nindex.dat:2: effect file name \"n2.dat \" ends in a space, which "
                        "Windows drops: it names another file there than on Linux"}),
        FolderFault{"FileNameWithADotAndASpaceInside",
                    [](const testing::TempFolder& folder) {
                        // A dot or space is a problem only at the end of a file name. Here both
                        // are inside, and the file is renamed to match, so the folder stays sound.
                        std::string index = numberedIndex("Positive", "p", 53);
                        replaceIndexLine(index, 2, "Positive 2*p2. dat");
                        folder.write("data/pindex.dat", index);
                        std::filesystem::rename(folder.path() / "data/p/p2.dat",
                                                folder.path() / "data/p/p2. dat");
                    },
                    {}},
    };
    // The five bytes that Windows-1252 leaves undefined, in a name and in a potion.
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        // Two hex digits and the closing NUL.
        char hex[3];
        // Without the cast a signed char such as '\x81' would be passed as a negative int and
        // print as FFFFFF81, of which the buffer would keep just "FF".
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(byte));
        const std::string undefined = std::string(": byte 0x") + hex +
                                      " is no character in Windows-1252, the data's code page";
        // The hex digits make the test names differ, as in Undefined81InAName. The odd byte stands
        // in the middle of the effect name, and the file name p3.dat is left alone, so the byte is
        // the only problem.
        faults.push_back(indexLineFault(std::string("Undefined") + hex + "InAName", true, 3,
                                        "Positive " + std::string(1, byte) + "3*p3.dat",
                                        {"pindex.dat:3" + undefined}));
        faults.push_back(effectFileOf(std::string("Undefined") + hex + "InAPotion",
                                      "Reed, Moss$Chill\r\nPeat" + std::string(1, byte) + "\r\n", 0,
                                      {"p/p1.dat:2" + undefined}));
    }
    return faults;
}

// Runs the same test body over a second list of cases. The prefix DataCheckText keeps its test
// names apart from those of the first instantiation.
INSTANTIATE_TEST_SUITE_P(DataCheckText, DataCheckFaults, ::testing::ValuesIn(textFaults()),
                         [](const auto& test) { return test.param.name; });

// Data text and paths as the checker prints them: UTF-8, never a control.
TEST(PrintableText, ConvertsWindows1252AndEscapesControls) {
    // A tab or line end is escaped here although it is allowed in a data file, because printed
    // text must stay on one line. The bytes that Windows-1252 leaves undefined are escaped too. A
    // backslash is printed unchanged, so that Windows paths stay readable.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"Bog Sight", "Bog Sight"},
        {"L\xE9ger", "L\xC3\xA9ger"},
        {"\x80 \x9F \xA0", "\xE2\x82\xAC \xC5\xB8 \xC2\xA0"},
        {"\x1B]0;title\x07\x1B[31m", "\\x1B]0;title\\x07\\x1B[31m"},
        {"a\tb\r\nc\x7F", "a\\x09b\\x0D\\x0Ac\\x7F"},
        {"\x81\x8D\x8F\x90\x9D", "\\x81\\x8D\\x8F\\x90\\x9D"},
        {"C:\\data", "C:\\data"},
    };
    for (const auto& [text, printed] : cases) {
        EXPECT_EQ(printableText(text), printed) << text;
    }
}

TEST(PrintablePath, EscapesControlsAndBytesThatAreNoUtf8) {
#ifdef _WIN32
    // Windows paths are UTF-16. A surrogate pair is joined into one character, D83D DE00 becoming
    // U+1F600, while half a pair stands for no character and is printed as "?".
    const std::vector<std::pair<std::wstring, std::string_view>> cases = {
        {L"C:\\Quellmoor\\data", "C:\\Quellmoor\\data"},
        {L"C:\\L\u00E9ger\u20AC", "C:\\L\xC3\xA9ger\xE2\x82\xAC"},
        {L"a\nb\x1B[2J\x9B", "a\\x0Ab\\x1B[2J\\x9B"},
        {std::wstring(L"a") + wchar_t(0xD800) + L"b", "a?b"},
        {std::wstring(L"\xD83D\xDE00"), "\xF0\x9F\x98\x80"},
    };
#else
    // On other systems a path is a string of bytes that need not be UTF-8, so valid characters
    // pass and the rest is escaped byte by byte. C2 9B is valid UTF-8, yet both its bytes are
    // escaped because the character is a control.
    const std::vector<std::pair<std::string, std::string_view>> cases = {
        {"/srv/quellmoor/data", "/srv/quellmoor/data"},
        {"/srv/L\xC3\xA9ger \xF0\x9F\x98\x80", "/srv/L\xC3\xA9ger \xF0\x9F\x98\x80"},
        {"/a\nb\x1B[2J\x7F", "/a\\x0Ab\\x1B[2J\\x7F"},
        // A C1 control in UTF-8 (CSI), a Windows-1252 letter, an overlong "/",
        // a cut-off character and a surrogate half.
        {"/\xC2\x9B"
         "2J",
         "/\\xC2\\x9B2J"},
        {"/L\xE9ger", "/L\\xE9ger"},
        {"/\xC0\xAF", "/\\xC0\\xAF"},
        {"/\xE2\x82", "/\\xE2\\x82"},
        {"/\xED\xA0\x80", "/\\xED\\xA0\\x80"},
    };
#endif
    for (const auto& [path, printed] : cases) {
        // A failure is labelled with the expected text, not the path, whose raw control bytes
        // would otherwise reach the terminal.
        EXPECT_EQ(printablePath(std::filesystem::path(path)), printed) << printed;
    }
}

constexpr const char* kUsage =
    "usage: vialdex-check-data DATA_FOLDER\n"
    "       vialdex-check-data --help\n";

// Help that was asked for is a result: status 0 and standard output. The same usage lines go to
// the error stream, with status 2, when the arguments are wrong.
TEST_F(DataCheck, HelpGoesToStandardOutput) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_EQ(out.str(), std::string(kUsage) +
                             "Checks a data folder (named \"data\") as the program reads it and "
                             "reports\neach problem that would make the program fail or show "
                             "nonsense.\nExit status: 0 the folder is sound, 1 problems found, 2 "
                             "usage error,\n3 the check could not finish or its report could "
                             "not be written.\n");
    EXPECT_EQ(err.str(), "");
}

// A report that cannot be written (a full disk) is no report: "sound"
// must not be claimed then.
TEST_F(DataCheck, UnwrittenReportFails) {
    writeSoundFolder();
    for (const std::vector<std::string>& args : {std::vector<std::string>{data()}, {"--help"}}) {
        std::ostringstream full;
        // With badbit set, nothing more is written to the stream and it stays failed, which acts
        // like a full disk without needing one.
        full.setstate(std::ios::badbit);
        // Cleared by hand, because this test passes its own stream and so calls runChecker
        // directly instead of through run().
        err.str("");
        // The folder is sound and the help always available, so without the write failure both
        // rounds would give 0.
        EXPECT_EQ(runChecker(args, full, err), 3);
        EXPECT_EQ(err.str(), "vialdex-check-data: the report could not be written\n");
    }
}

TEST_F(DataCheck, UsageErrors) {
    writeSoundFolder();
    // No argument, an empty one, one too many, and --help with something after it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {""}, {data(), data()}, {"--help", data()}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err.str(), kUsage);
        EXPECT_EQ(out.str(), "");
    }
    // The same sound folder under another name, so the name is the one thing left to object to.
    // From here on data() names a folder that does not exist, which the last cases use.
    std::filesystem::rename(folder.path() / "data", folder.path() / "mydata");
    const std::string other = folder.folder() + "mydata";
    const std::string sep(1, kPathSeparator);
    // The folder p/.. names is mydata, whatever the path spells last.
    for (const std::string& named : {other, other + sep + "p" + sep + ".."}) {
        EXPECT_EQ(run({named}), 2);
        EXPECT_EQ(err.str(), "vialdex-check-data: " + named +
                                 " is not named \"data\"; the program reads only a folder of "
                                 "that name\n");
    }
    // One line, not a report of two missing index files.
    const std::vector<std::pair<std::string, std::string>> notFolders = {
        {data(), " does not exist"},
        {other + sep + "p" + sep + "p1.dat", " is not a folder"},
    };
    for (const auto& [path, why] : notFolders) {
        // These count as usage errors, not as findings: status 2, a single line on the error
        // stream and nothing in the report.
        EXPECT_EQ(run({path}), 2);
        EXPECT_EQ(err.str(), "vialdex-check-data: " + path + why + "\n");
        EXPECT_EQ(out.str(), "");
    }
}

#ifndef _WIN32
// Runs the checker; as root, who reads every file, in a child process as
// the user nobody, so that a file's permissions count. False, with the
// reason in report, when that can't be done.
bool runAsUser(const std::vector<std::string>& args, int& status, std::string& report) {
    std::ostringstream out;
    std::ostringstream err;
    // An ordinary user is already bound by the permissions, so the checker can run here in the
    // same process. The error stream is appended to the report, so anything written there makes
    // the caller's comparison fail.
    if (::geteuid() != 0) {
        status = runChecker(args, out, err);
        report = out.str() + err.str();
        return true;
    }
    // Carries the child's report back: what the child writes to its own streams after the fork
    // stays in its own memory.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        report = "no pipe";
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        report = "no child process";
        return false;
    }
    // The child leaves by _exit on each path, so it never returns into the test and runs no
    // destructors; its copy of the fixture would otherwise remove the folder that the parent still
    // uses.
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        // The order matters: the groups have to be dropped while the process is still root,
        // because after setuid it no longer has the right to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(100);
        }
        // access checks against the real user id, which setuid has changed as well, since for root
        // it sets the real, effective and saved ids. The first argument has to be the data folder.
        if (::access(args[0].c_str(), R_OK | X_OK) != 0) {
            ::_exit(101);  // the temporary folder is closed to other users
        }
        const int code = runChecker(args, out, err);
        const std::string text = out.str() + err.str();
        std::size_t written = 0;
        // write may take fewer bytes than it is offered, so the loop goes on from where the last
        // call stopped.
        while (written < text.size()) {
            const ssize_t got = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (got <= 0) {
                ::_exit(102);
            }
            written += static_cast<std::size_t>(got);
        }
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    // The parent's write end had to be closed before reading, because the read loop ends only when
    // no process holds a write end any more.
    report.clear();
    char buffer[4096];
    // The pipe is emptied before the child is waited for: a child with more text than the pipe can
    // hold blocks in write until someone reads, and waiting first would then never end. A read cut
    // short by a signal is tried again.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            report.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    int waited = 0;
    while (::waitpid(child, &waited, 0) < 0 && errno == EINTR) {
    }
    // Codes from 100 up are the child's own failures, well clear of the checker's 0 to 3, so a run
    // that could not take place is not taken for a result.
    if (!WIFEXITED(waited) || WEXITSTATUS(waited) >= 100) {
        report = "the check as the user nobody could not run (wait status " +
                 std::to_string(waited) + "; 100: no change of user, 101: the data folder is " +
                 "closed to other users)";
        return false;
    }
    status = WEXITSTATUS(waited);
    return true;
}

// Opens the folder's files to every user, as the user nobody then sees them.
void openToEveryone(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    const auto open = [](const std::filesystem::path& path) {
        // symlink_status looks at the link itself. A status call that followed it would fail on
        // the looping link that one of the cases makes.
        const std::filesystem::file_status own = std::filesystem::symlink_status(path);
        if (std::filesystem::is_symlink(own)) {
            return;  // a link has no permissions of its own
        }
        const bool isFolder = std::filesystem::is_directory(own);
        // The bits are added to those already set. A folder needs the exec bit as well as read, as
        // without it the files inside can't be reached.
        std::filesystem::permissions(
            path, isFolder ? perms::others_read | perms::others_exec : perms::others_read,
            std::filesystem::perm_options::add);
    };
    // The iterator gives what is inside the folder but not the folder itself.
    open(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        open(entry.path());
    }
}

// Each way a file can fail to open, said for an index and an effect file.
TEST_F(DataCheck, SaysWhyAFileCannotBeOpened) {
    using Make = std::function<void(const std::filesystem::path&)>;
    // Each entry makes the thing at a path where no file is left, so the first has nothing to do.
    // The looping link points to its own name, and a relative link target is looked up from the
    // link's folder.
    const std::vector<std::tuple<std::string, Make>> cases = {
        {"no such file", [](const auto&) {}},
        {"it is a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"it is a FIFO (named pipe)",
         [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"it is a link in a loop",
         [](const auto& path) { std::filesystem::create_symlink(path.filename(), path); }},
        {"it is a link to a missing file",
         [](const auto& path) { std::filesystem::create_symlink("nowhere.dat", path); }},
        {"permission denied",
         [](const auto& path) {
             // The temporary stream is closed at the end of this statement, so the text is in the
             // file before the next one takes its permissions away.
             std::ofstream(path) << "Reed$Chill\r\n";
             std::filesystem::permissions(path, std::filesystem::perms::none);
         }},
    };
    for (const auto& [why, make] : cases) {
        SCOPED_TRACE(why);
        writeSoundFolder();
        for (const char* file : {"data/nindex.dat", "data/p/p2.dat"}) {
            // The sound file goes first, since a folder, FIFO or link can't be made where a file
            // already stands.
            std::filesystem::remove(folder.path() / file);
            make(folder.path() / file);
        }
        openToEveryone(folder.path());
        // openToEveryone has just given all files read permission for others, these two included,
        // so it has to be taken away again.
        if (why == "permission denied") {
            std::filesystem::permissions(folder.path() / "data/nindex.dat",
                                         std::filesystem::perms::none);
            std::filesystem::permissions(folder.path() / "data/p/p2.dat",
                                         std::filesystem::perms::none);
        }
        int status = 0;
        std::string report;
        if (!runAsUser({data()}, status, report)) {
            // Ends the whole test, not just this round, as the change of user would fail for the
            // other cases too.
            GTEST_SKIP() << report;
        }
        EXPECT_EQ(status, 1);
        // The effect file is reported under the index line that names it, the index by its own
        // path. None of the negative effect files is mentioned, as without their index nothing
        // names them, so there are two problems in all.
        EXPECT_EQ(report, folder.pathOf("data/pindex.dat") + ":2: effect file " +
                              folder.pathOf("data/p/p2.dat") + " can't be opened: " + why + "\n" +
                              folder.pathOf("data/nindex.dat") + ": can't be opened: " + why +
                              "\n" + data() + ": 2 problems\n");
        // Without this the next round would write its sound files onto the leftovers: opening the
        // FIFO for writing would wait for a reader, and a folder can't be opened as a file.
        std::filesystem::remove_all(folder.path() / "data");
    }
}

// An effect file that is a link may lead anywhere inside the data folder's
// real path, which may itself be a link (the installed layout), but not out.
TEST_F(DataCheck, LinksMayNotLeaveTheDataFolder) {
    namespace fs = std::filesystem;
    struct Layout {
        std::string name;
        std::function<void(const fs::path& root)> edit;  // root holds data/
        // Each index line that names a file leading out, and where it leads
        // below root (to a file of the same name).
        std::vector<std::tuple<std::string, int, std::string>> leaving;
    };
    // data/ moved to share/, and data a link to it, as installed.
    const auto installed = [](const fs::path& root) {
        // The folder must be moved away before a link can take its name.
        fs::rename(root / "data", root / "share");
        fs::create_symlink(root / "share", root / "data");
    };
    // When the whole folder n is a link that leads out, each of its 15 index lines leads out too
    // and is reported by itself.
    std::vector<std::tuple<std::string, int, std::string>> negativeOut;
    for (int i = 1; i <= 15; ++i) {
        negativeOut.emplace_back("nindex.dat", i, "out/n" + std::to_string(i) + ".dat");
    }
    const std::vector<Layout> layouts = {
        {"DataFolderIsALink", installed, {}},
        {"LinkToAnotherEffectsFile",
         [](const fs::path& root) {
             fs::remove(root / "data/p/p2.dat");
             // The target is taken from the link's own folder, data/p, and so leads to
             // data/n/n1.dat, still inside.
             fs::create_symlink("../n/n1.dat", root / "data/p/p2.dat");
         },
         {}},
        {"LinkThroughTheDataFolderLink",
         [installed](const fs::path& root) {
             installed(root);
             fs::remove(root / "share/p/p2.dat");
             // The target is spelled through the link data but really lies in share/n. Whether it
             // is inside can therefore be told only after both paths have been resolved.
             fs::create_symlink(root / "data/n/n1.dat", root / "share/p/p2.dat");
         },
         {}},
        {"LinkOutOfTheDataFolder",
         [](const fs::path& root) {
             fs::create_directory(root / "out");
             fs::rename(root / "data/p/p2.dat", root / "out/p2.dat");
             // Two steps up from data/p is the root beside data, so this leads to out/p2.dat, next
             // to the data folder and not in it.
             fs::create_symlink("../../out/p2.dat", root / "data/p/p2.dat");
         },
         {{"pindex.dat", 2, "out/p2.dat"}}},
        {"LinkOutOfTheDataFolderLink",
         [installed](const fs::path& root) {
             installed(root);
             fs::create_directory(root / "out");
             fs::rename(root / "share/p/p2.dat", root / "out/p2.dat");
             fs::create_symlink(root / "out/p2.dat", root / "share/p/p2.dat");
         },
         {{"pindex.dat", 2, "out/p2.dat"}}},
        {"EffectFolderLinkOutOfTheDataFolder",
         [](const fs::path& root) {
             // The effect files themselves are ordinary files here; it is the folder above them
             // that leads out.
             fs::rename(root / "data/n", root / "out");
             fs::create_symlink("../out", root / "data/n");
         },
         negativeOut},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        writeSoundFolder();
        layout.edit(folder.path());
        const int status = run({data()});
        if (layout.leaving.empty()) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(out.str(), data() + ": sound, 68 effects and 136 potions\n");
        } else {
            std::string report;
            for (const auto& [index, line, target] : layout.leaving) {
                const std::string fileName = fs::path(target).filename().string();
                // The problem gives the target with all links resolved, hence canonical: the
                // temporary folder's own path may run through a link on some systems.
                report += folder.pathOf("data/" + index) + ":" + std::to_string(line) +
                          ": effect file name \"" + fileName +
                          "\" leaves the data folder, as it is a link to " +
                          fs::canonical(folder.path() / target).string() + "\n";
            }
            const std::size_t count = layout.leaving.size();
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out.str(), report + data() + ": " + std::to_string(count) +
                                     (count == 1 ? " problem\n" : " problems\n"));
        }
        // Clears out share and out as well as data, since the next layout renames onto those names
        // and creates them anew. For a link, remove_all removes the link and not what it points
        // to.
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            fs::remove_all(entry.path());
        }
    }
}

// Names, file names and paths with bytes that would drive a terminal: each
// problem stays one line, and the bytes are shown as \xNN.
TEST_F(DataCheck, PrintsNoControlBytes) {
    writeSoundFolder();
    const std::string evil = "Evil\x1B]0;owned\x07\x1B[31m";
    std::string index = numberedIndex("Positive", "p", 53);
    replaceIndexLine(index, 2, evil + "*p2.dat");
    replaceIndexLine(index, 3, evil + "*p3.dat");
    // Here the control byte is in the file name, and no such file exists, so the line gives a byte
    // problem and a missing file whose path must be escaped.
    replaceIndexLine(index, 5, "Positive 5*p\x1B[2J5.dat");
    folder.write("data/pindex.dat", index);
    // A newline in a folder name would split each problem into two lines if it were printed raw.
    // The bytes 0x9B and 0xE9 are not valid UTF-8 here, so they are escaped too.
    const std::filesystem::path parent = folder.makeFolder("a\nb\x9B\xE9");
    std::filesystem::rename(folder.path() / "data", parent / "data");

    const std::string shown = folder.folder() + "a\\x0Ab\\x9B\\xE9/data";
    const std::string pindex = shown + "/pindex.dat:";
    const std::string printedEvil = "\"Evil\\x1B]0;owned\\x07\\x1B[31m\"";
    EXPECT_EQ(run({(parent / "data").string()}), 1);
    EXPECT_EQ(out.str(),
              pindex + "2: byte 0x1B is not text\n" +                     //
                  pindex + "3: byte 0x1B is not text\n" +                 //
                  pindex + "3: effect name " + printedEvil +              //
                  " is also on line 2, so this line can't be chosen\n" +  //
                  pindex + "5: byte 0x1B is not text\n" +                 //
                  pindex + "5: effect file " + shown +
                  "/p/p\\x1B[2J5.dat can't be opened: " + "no such file\n" +  //
                  shown + ": 5 problems\n");
}
#endif

}  // namespace
}  // namespace vialdex::tools
