// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/error_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <ostream>
#include <string>

#include "data/errors.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

// Checks the wording of error boxes before any box is shown. A table of cases feeds plain messages
// to errorBoxText, which decodes them and may add a full stop; a further test gives it error
// objects whose paths mix two encodings. The last test covers the break opportunities that
// wrappableAnywhere puts into a text.
struct BoxTextCase {
    const char* name;
    std::string what;
    QString shown;
    friend void PrintTo(const BoxTextCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorBoxText : public ::testing::TestWithParam<BoxTextCase> {};

// The last byte decides: ')' (0x29) and '-' (0x2D) sort before '.' (0x2E) and gain nothing, while
// '/' (0x2F), '0' (0x30) and letters gain a stop. An empty text stays empty.
TEST_P(ErrorBoxText, AppendsAFullStopAfterBytesThatSortAfterIt) {
    EXPECT_EQ(errorBoxText(GetParam().what), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoxText,
    ::testing::Values(BoxTextCase{"Empty", "", ""},
                      BoxTextCase{"ClosingParenthesis", "List index out of bounds (53)",
                                  "List index out of bounds (53)"},
                      BoxTextCase{"Letter", "Cannot open file /d/data/p/x.dat",
                                  "Cannot open file /d/data/p/x.dat."},
                      BoxTextCase{"FullStop", "Ends in a stop.", "Ends in a stop."},
                      BoxTextCase{"Dash", "dash-", "dash-"},
                      BoxTextCase{"Slash", "slash/", "slash/."},
                      BoxTextCase{"Digit", "digit 0", "digit 0."},
                      BoxTextCase{"EightBitLetter", "Fr\xF6stel", QString::fromUtf8("Fröstel.")}),
    [](const ::testing::TestParamInfo<BoxTextCase>& test) { return std::string(test.param.name); });

// The path comes from the error's own field, not from what(): the program
// folder as a file name, the rest as the data's Windows-1252.
TEST(ErrorBoxText, ProgramFolderIsDecodedAsAFileNameAndTheDataAsWindows1252) {
    // encodeName() uses the platform's encoding for file names. Where that is UTF-8, the "ä" of
    // the folder takes two bytes and the one in the data path below a single 0xE4, so errorBoxText
    // needs the folder to know where the encoding changes.
    const std::string folder =
        QFile::encodeName(QString::fromUtf8("/tmp/Zaubertränke/")).toStdString();
    // The literal is split because a hex escape takes in every hex digit that follows, and the "f"
    // of "fer" is one.
    const std::string path = folder +
                             "data/p/K\xE4"
                             "fer.dat";
    EXPECT_EQ(errorBoxText(FileOpenError(path), folder),
              QString::fromUtf8("Cannot open file /tmp/Zaubertränke/data/p/Käfer.dat."));
    EXPECT_EQ(errorBoxText(IndexLineError(3, folder + "data/pindex.dat"), folder),
              QString::fromUtf8("Index line 3 of /tmp/Zaubertränke/data/pindex.dat has no \"*\"."));
    // This error carries no path, so the folder makes no difference to its text.
    EXPECT_EQ(errorBoxText(ListIndexError(53), folder), "List index out of bounds (53)");
}

TEST(WrappableAnywhere, ShortTextsGainBreaksOnlyAfterSeparators) {
    EXPECT_EQ(wrappableAnywhere(QStringLiteral("List index out of bounds (53)")),
              QStringLiteral("List index out of bounds (53)"));
    // The break goes behind the slash, so a wrapped path keeps the separator at the end of the
    // line.
    EXPECT_EQ(wrappableAnywhere(QStringLiteral("a/b")),
              QStringLiteral("a/") + kBreakOpportunity + QStringLiteral("b"));
}

}  // namespace
}  // namespace vialdex
