#include "data_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/data_fixture.h"
#include "support/temp_folder.h"

namespace vialdex::tools {
namespace {

using namespace std::string_view_literals;
using testing::numberedIndex;

class Checker : public ::testing::Test {
  protected:
    int run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return runChecker(args, out, err);
    }

    // Every effect of numberedIndex with two potions.
    void writeSoundFolder() const { testing::writeDataFolder(folder, kPotions); }

    std::string data() const { return folder.folder() + "data"; }

    static constexpr const char* kPotions = "Reed, Moss\r\nPeat, L\xE9ger Ash$Chill\tDrain\r\n";

    testing::TempFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(Checker, SoundFolderPasses) {
    writeSoundFolder();
    for (const std::string& argument : {data(), data() + "/", data() + "//"}) {
        EXPECT_EQ(run({argument}), 0) << out.str();
        EXPECT_EQ(out.str(), argument + ": sound, 68 effects and 136 potions\n");
        EXPECT_EQ(err.str(), "");
    }
}

TEST_F(Checker, ReportsEveryFaultWithItsFileAndLine) {
    writeSoundFolder();
    std::string index = numberedIndex("Positive", "p", 53);
    auto replaceLine = [&index](int number, const std::string& text) {
        std::size_t from = 0;
        for (int i = 1; i < number; ++i) {
            from = index.find("\r\n", from) + 2;
        }
        index.replace(from, index.find("\r\n", from) - from, text);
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

    const std::string p = folder.folder() + "data/p/";
    const std::string pindex = folder.folder() + "data/pindex.dat:";
    const std::string nindex = folder.folder() + "data/nindex.dat:";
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
        folder.folder() + "data/n/n3.dat:3: empty potion line",
    };
    std::string report;
    for (const std::string& line : expected) {
        report += line + "\n";
    }
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), report + data() + ": 16 problems\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(Checker, MissingIndexFilesAndOneProblem) {
    folder.makeFolder("data");
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(), folder.folder() + "data/pindex.dat: missing or can't be opened\n" +
                             folder.folder() + "data/nindex.dat: missing or can't be opened\n" +
                             data() + ": 2 problems\n");
    writeSoundFolder();
    folder.write("data/n/n15.dat", "Reed, Moss\r\n\r\n");
    EXPECT_EQ(run({data()}), 1);
    EXPECT_EQ(out.str(),
              folder.folder() + "data/n/n15.dat:2: empty potion line\n" + data() + ": 1 problem\n");
}

TEST_F(Checker, UsageErrors) {
    writeSoundFolder();
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {""}, {data(), data()}}) {
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err.str(), "usage: vialdex-check-data DATA_FOLDER\n");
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
