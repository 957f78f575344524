// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/ansi_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <string>

namespace vialdex {
namespace {

// Checks the conversion between Windows-1252 bytes and QString in both directions: against itself,
// against Qt's own codec where there is one, and on a few written-out words. The rule behind the
// tests is that a character outside the code page encodes to a NUL byte. The round trip therefore
// begins at byte 1.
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
    // Runs through all 65535 non-zero units and ends when the 16-bit counter wraps from 0xFFFF to
    // 0.
    for (char16_t unit = 1; unit != 0; ++unit) {
        const QString text(QChar{unit});
        // A fresh encoder each time: resetState() keeps an error seen before.
        QStringEncoder encoder("windows-1252");
        const QByteArray bytes = encoder(text);
        // A surrogate on its own is no character, so it has to come out as NUL whatever the
        // encoder reports.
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
    // A NUL keeps the result apart from ordinary text, whereas a substitute such as '?' could
    // match a name that really contains one.
    EXPECT_NE(encoded.find('\0'), std::string::npos);
    EXPECT_NE(encoded, "Bog ?");
}

}  // namespace
}  // namespace vialdex
