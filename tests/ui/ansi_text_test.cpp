// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ansi_text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

#include "ui/error_box.h"

namespace vialdex {
namespace {

TEST(AnsiText, EveryByteSurvivesTheRoundTrip) {
    std::string bytes;
    for (int b = 1; b <= 0xFF; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    const QString text = fromAnsi(bytes);
    ASSERT_EQ(text.size(), 255);
    EXPECT_EQ(toAnsi(text), bytes);
}

// Qt's own codec, where Qt has one (it takes it from ICU), is the reference.
TEST(AnsiText, EqualsQtsCodecOnEveryByteAndEveryCharacter) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        GTEST_SKIP() << "this Qt has no Windows-1252 codec";
    }
    for (int b = 0; b <= 0xFF; ++b) {
        const char byte = static_cast<char>(b);
        EXPECT_EQ(fromAnsi(std::string(1, byte)), decoder(QByteArrayView(&byte, 1))) << b;
    }
    for (char16_t unit = 1; unit != 0; ++unit) {
        const QString text(QChar{unit});
        // A fresh encoder each time: resetState() keeps an error seen before.
        QStringEncoder encoder("windows-1252");
        const QByteArray bytes = encoder(text);
        if (QChar::isSurrogate(unit) || encoder.hasError()) {
            EXPECT_EQ(toAnsi(text).back(), '\0') << unsigned{unit};
        } else {
            EXPECT_EQ(toAnsi(text), bytes.toStdString()) << unsigned{unit};
        }
    }
}

TEST(AnsiText, DecodesTheCodePagesOwnLetters) {
    EXPECT_EQ(fromAnsi("K\xE4se \x80 \x9F \xDF"), QString::fromUtf8("Käse € Ÿ ß"));
    EXPECT_EQ(toAnsi(QString::fromUtf8("Léger ß €")), "L\xE9ger \xDF \x80");
}

TEST(AnsiText, CharacterTheCodePageLacksCanNeverEqualAName) {
    const std::string encoded = toAnsi(QString::fromUtf8("Bog \u03A9"));
    EXPECT_NE(encoded.find('\0'), std::string::npos);
    EXPECT_NE(encoded, "Bog ?");
}

struct BoxTextCase {
    std::string what;
    QString shown;
};

class ErrorBoxText : public ::testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxText, AppendsAFullStopAfterBytesThatSortAfterIt) {
    EXPECT_EQ(errorBoxText(GetParam().what), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorBoxText,
    ::testing::Values(BoxTextCase{"", ""},
                      BoxTextCase{"List index out of bounds (53)", "List index out of bounds (53)"},
                      BoxTextCase{"Cannot open file /d/data/p/x.dat",
                                  "Cannot open file /d/data/p/x.dat."},
                      BoxTextCase{"Ends in a stop.", "Ends in a stop."},
                      BoxTextCase{"dash-", "dash-"}, BoxTextCase{"slash/", "slash/."},
                      BoxTextCase{"digit 0", "digit 0."},
                      BoxTextCase{"Fr\xF6stel", QString::fromUtf8("Fröstel.")}));

TEST(ErrorBoxText, ProgramFolderIsDecodedAsAFileNameAndTheDataAsWindows1252) {
    const std::string folder =
        QFile::encodeName(QString::fromUtf8("/tmp/Zaubertränke/")).toStdString();
    EXPECT_EQ(errorBoxText("Cannot open file " + folder +
                               "data/p/K\xE4"
                               "fer.dat",
                           folder),
              QString::fromUtf8("Cannot open file /tmp/Zaubertränke/data/p/Käfer.dat."));
}

}  // namespace
}  // namespace vialdex
