// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/potion_data.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"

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
    index.replace(from, index.find("\r\n", from) - from, text);
}

class DataCheck : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runChecker(args, out, err);
    }

    // Every effect of numberedIndex with two potions.
    void writeSoundFolder() const { testing::writeDataFolder(folder, kPotions); }

    std::string data() const { return folder.folder() + "data"; }
    // The start of the closing line for writeSoundFolder's folder.
    std::string sound() const {
        const int effects = testing::effectCountOfAllKinds();
        return data() + ": sound, " + std::to_string(effects) + " effects and ";
    }

    static constexpr const char* kPotions = "Reed, Moss\r\nPeat, L\xE9ger Ash$Chill\tDrain\r\n";

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DataCheck, SoundFolderPasses) {
    writeSoundFolder();
    for (const std::string& argument : {data(), data() + "/", data() + "//"}) {
        EXPECT_EQ(run({argument}), 0) << out.str();
        const int effects = testing::effectCountOfAllKinds();
        EXPECT_EQ(out.str(), argument + ": sound, " + std::to_string(effects) + " effects and " +
                                 std::to_string(2 * effects) + " potions\n");
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(DataCheck, ReportsEveryFaultWithItsFileAndLine) {
    writeSoundFolder();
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
    folder.makeFolder("data/p/p9.dat");
    folder.write("data/p/p1.dat", "Reed, Moss\r\n\r\n$Chill\r\n  \t$Drain\r\nPe\x01\x02t, Ash\n");
    folder.write("data/p/p10.dat", "");
    folder.write("data/p/p11.dat", "Reed, Moss\r\nPeat\0, Ash\r\n$Chill\r\n"sv);
    folder.write("data/nindex.dat", numberedIndex("Negative", "n", 12));
    folder.write("data/n/n3.dat", "Reed\rMoss\r\r\n");

    const std::string p = folder.pathOf("data/p/");
    const std::string pindex = folder.pathOf("data/pindex.dat") + ":";
    const std::string nindex = folder.pathOf("data/nindex.dat") + ":";
    const std::vector<std::string> expected = {
        pindex + "2: no \"*\" and effect file name after the effect name",
        pindex + "3: no effect file name after \"*\"",
        pindex + "4: effect name \"Positive 1\" is also on line 1, so this line can't be chosen",
        pindex + "5: no effect name before \"*\"",
        pindex + "6: empty line; an effect name, \"*\" and a file name are needed",
        pindex + "7: effect file " + p + "p7.dat is missing or can't be opened",
        pindex + "8: byte 0x1B is not text",
        pindex + "9: effect file " + p + "p9.dat is missing or can't be opened",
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
    folder.makeFolder("data");
    EXPECT_EQ(run({data()}), 1);
    std::string missing;
    for (const EffectKindInfo& info : kEffectKinds) {
        missing +=
            folder.pathOf(std::string("data/") + info.indexFile) + ": missing or can't be opened\n";
    }
    EXPECT_EQ(out.str(),
              missing + data() + ": " + std::to_string(kEffectKinds.size()) + " problems\n");
    writeSoundFolder();
    folder.write("data/n/n15.dat", "Reed, Moss\r\n\r\n");
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), folder.pathOf("data/n/n15.dat") + ":2: empty potion line\n" + data() +
                             ": 1 problem\n");
}

// A sound folder with one change, and the problems the checker then finds.
struct FolderFault {
    std::string name;
    std::function<void(const testing::TempFolder&)> edit;
    std::vector<std::string> problems;  // each after "<folder>/data/"; none: sound
};

void PrintTo(const FolderFault& fault, std::ostream* out) {
    *out << fault.name;
}

class DataCheckFaults : public DataCheck, public ::testing::WithParamInterface<FolderFault> {};

TEST_P(DataCheckFaults, AreReportedWithTheirFile) {
    writeSoundFolder();
    GetParam().edit(folder);
    const std::vector<std::string>& problems = GetParam().problems;
    if (problems.empty()) {
        EXPECT_EQ(run({data()}), 0);
        EXPECT_EQ(out.str().rfind(sound(), 0), 0u) << out.str();
        return;
    }
    std::string report;
    for (const std::string& problem : problems) {
        // The file, before the first ":", as the checker names it.
        const std::size_t colon = problem.find(':');
        report += folder.pathOf("data/" + problem.substr(0, colon)) + problem.substr(colon) + "\n";
    }
    const std::string count = std::to_string(problems.size());
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), report + data() + ": " + count +
                             (problems.size() == 1 ? " problem\n" : " problems\n"));
}

// Line 2 of pindex.dat names fileName in place of p2.dat.
FolderFault fileNameFault(const std::string& name, const std::string& fileName,
                          const std::string& why) {
    return {name,
            [fileName](const testing::TempFolder& folder) {
                std::string index = numberedIndex("Positive", "p", 53);
                replaceIndexLine(index, 2, "Positive 2*" + fileName);
                folder.write("data/pindex.dat", index);
            },
            {"pindex.dat:2: effect file name \"" + fileName +
             "\" leaves the effect folder, as it " + why}};
}

// data/p/p1.dat as text, then made size bytes long when size is given: the
// added NUL bytes are sparse, so that no test writes a large file.
FolderFault effectFileOf(const std::string& name, const std::string& text, std::uintmax_t size,
                         std::vector<std::string> problems) {
    return {name,
            [text, size](const testing::TempFolder& folder) {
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
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "Reed, Moss\r\n";
    }
    return text;
}

// 100000 potion lines, then one of length bytes: line 100001.
std::string longLineLast(std::size_t length) {
    return potionLines(100000) + std::string(length, 'R') + "\r\n";
}

const std::string kRefused = "; the program refuses an effect file ";

// pindex.dat made size bytes long, the rest sparse.
FolderFault indexOfSize(const std::string& name, std::uintmax_t size) {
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

constexpr const char* kUsage =
    "usage: vialdex-check-data DATA_FOLDER\n"
    "       vialdex-check-data --help\n";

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
        full.setstate(std::ios::badbit);
        err.str("");
        EXPECT_EQ(runChecker(args, full, err), 3);
        EXPECT_EQ(err.str(), "vialdex-check-data: the report could not be written\n");
    }
}

TEST_F(DataCheck, UsageErrors) {
    writeSoundFolder();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {""}, {data(), data()}, {"--help", data()}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err.str(), kUsage);
        EXPECT_EQ(out.str(), "");
    }
    std::filesystem::rename(folder.path() / "data", folder.path() / "mydata");
    const std::string other = folder.folder() + "mydata";
    EXPECT_EQ(run({other}), 2);
    EXPECT_EQ(err.str(), "vialdex-check-data: " + other +
                             " is not named \"data\"; the program reads only a folder of that "
                             "name\n");
}

}  // namespace
}  // namespace vialdex::tools
