// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace vialdex {
namespace {

// Builds data-layer errors through their own constructors or factories and checks the code, the
// arguments and the English text they carry. A row of ErrorCase gives a way to make one error and
// what it must hold; the parameterized test makes it, compares it field by field, then compares
// its two text parts with what englishText makes of the same code and arguments. The two paths go
// into the errors as plain values and are not opened here.
const std::filesystem::path kIndex = "/p/data/pindex.dat";
const std::filesystem::path kFile = "/p/data/p/x.dat";

// Each error as the data layer throws it: its code and arguments, which a
// translation makes its own text from, and the English text they make.
struct ErrorCase {
    const char* name;
    // Called inside the test body, so each test gets a fresh error. Whatever error type the lambda
    // returns is converted to DataError, so only what the DataError holds is compared.
    std::function<DataError()> make;
    DataErrorCode code;
    // Fields a row leaves out keep their defaults, and the test compares those too: the ListIndex
    // row sets only index, to -1, so an error that also put another value in line or size would
    // fail.
    DataErrorArgs args;
    std::string text;
    // GoogleTest finds this by argument-dependent lookup and names the row in its messages by it.
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class DataErrorCodes : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(DataErrorCodes, IsMadeFromItsCodeAndArgumentsAlone) {
    const ErrorCase& c = GetParam();
    const DataError error = c.make();
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.path(), c.args.path);
    EXPECT_EQ(error.args().index, c.args.index);
    EXPECT_EQ(error.args().line, c.args.line);
    EXPECT_EQ(error.args().size, c.args.size);
    EXPECT_EQ(error.args().limit, c.args.limit);
    EXPECT_EQ(std::string(error.what()), c.text);
    // The text around the path, which the error box shows apart, is the
    // formatter's for the same code and arguments.
    const DataErrorText english = englishText(c.code, c.args);
    // These two hold the error to the formatter without fixing any wording; the literal text
    // compared with what() does that.
    EXPECT_EQ(error.textBefore(), english.before);
    EXPECT_EQ(error.textAfter(), english.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataErrorCodes,
    ::testing::Values(
        ErrorCase{"ListIndex",
                  [] { return ListIndexError(-1); },
                  DataErrorCode::ListIndexOutOfBounds,
                  {.index = -1},
                  "List index out of bounds (-1)"},
        ErrorCase{"FileOpen",
                  [] { return FileOpenError(kFile); },
                  DataErrorCode::CannotOpenFile,
                  {.path = kFile},
                  "Cannot open file /p/data/p/x.dat"},
        ErrorCase{"FileTooLarge",
                  [] { return FileTooLargeError(kIndex, 30, 20); },
                  DataErrorCode::FileTooLarge,
                  {.path = kIndex, .size = 30, .limit = 20},
                  "Cannot read /p/data/pindex.dat: 30 bytes, more than the 20 it may have"},
        ErrorCase{"TooManyPotions",
                  [] { return ListingTooLargeError::tooManyPotions(kFile, 9, 8); },
                  DataErrorCode::TooManyPotions,
                  {.path = kFile, .size = 9, .limit = 8},
                  "Cannot list /p/data/p/x.dat: 9 potions, more than the 8 a listing can show"},
        ErrorCase{"PotionLineTooLong",
                  [] { return ListingTooLargeError::lineTooLong(kFile, 3, 12, 10); },
                  DataErrorCode::PotionLineTooLong,
                  {.path = kFile, .line = 3, .size = 12, .limit = 10},
                  "Cannot list /p/data/p/x.dat: line 3 has 12 bytes, more than the 10 a listing "
                  "can show"},
        ErrorCase{"EffectFileTooLarge",
                  [] { return ListingTooLargeError::tooManyBytes(kFile, 70, 60); },
                  DataErrorCode::EffectFileTooLarge,
                  {.path = kFile, .size = 70, .limit = 60},
                  "Cannot list /p/data/p/x.dat: 70 bytes, more than the 60 a listing can show"},
        ErrorCase{"IndexLineTooLong",
                  [] { return IndexLineTooLongError(kIndex, 2, 5000, 4096); },
                  DataErrorCode::IndexLineTooLong,
                  {.path = kIndex, .line = 2, .size = 5000, .limit = 4096},
                  "Cannot read /p/data/pindex.dat: line 2 has 5000 bytes, more than the 4096 an "
                  "index line may have"},
        ErrorCase{"ProgramFolder",
                  [] { return ProgramFolderError(); },
                  DataErrorCode::ProgramFolderNotFound,
                  {},
                  "Cannot find the folder this program is in, so its data folder cannot be read"},
        ErrorCase{"IndexChanged",
                  [] { return IndexChangedError(7, kIndex); },
                  DataErrorCode::IndexChanged,
                  {.path = kIndex, .line = 7},
                  "Index line 7 of /p/data/pindex.dat names another effect now: the data folder "
                  "changed since the program started. Start it again to see the new effects."},
        ErrorCase{"IndexLineWithoutStar",
                  [] { return IndexLineError(4, kIndex); },
                  DataErrorCode::IndexLineWithoutStar,
                  {.path = kIndex, .line = 4},
                  "Index line 4 of /p/data/pindex.dat has no \"*\"."}),
    [](const ::testing::TestParamInfo<ErrorCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vialdex
