// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/error_box.h"

#include "data/errors.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTest>
#include <new>
#include <ostream>
#include <string>
#include <vector>

namespace vialdex {
namespace {

struct BoxTextCase {
    const char* name;
    std::string what;
    QString shown;
    friend void PrintTo(const BoxTextCase& c, std::ostream* os) { *os << c.name; }
};

class ErrorBoxText : public ::testing::TestWithParam<BoxTextCase> {};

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
    const std::string folder =
        QFile::encodeName(QString::fromUtf8("/tmp/Zaubertränke/")).toStdString();
    const std::string path = folder +
                             "data/p/K\xE4"
                             "fer.dat";
    EXPECT_EQ(errorBoxText(FileOpenError(path), folder),
              QString::fromUtf8("Cannot open file /tmp/Zaubertränke/data/p/Käfer.dat."));
    EXPECT_EQ(errorBoxText(IndexLineError(3, folder + "data/pindex.dat"), folder),
              QString::fromUtf8("Index line 3 of /tmp/Zaubertränke/data/pindex.dat has no \"*\"."));
    EXPECT_EQ(errorBoxText(ListIndexError(53), folder), "List index out of bounds (53)");
}

// A path far wider than the box wraps anywhere and is shown whole, while a
// screen reader and a copy get the text itself.
TEST(ErrorBox, LongPathWrapsAnywhereAndCopiesWhole) {
    const QString text = QStringLiteral("Cannot open file /") + QString(300, QLatin1Char('d')) +
                         QStringLiteral("/data/p/") + QString(200, QLatin1Char('f')) +
                         QStringLiteral(".dat.");
    bool seen = false;
    const ErrorBoxCatcher previous = catchErrorBoxes([&](const QMessageBox& shown) {
        seen = true;
        auto& box = const_cast<QMessageBox&>(shown);
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(QString(label->text()).remove(kBreakOpportunity), text);
        EXPECT_GT(label->text().count(kBreakOpportunity), 30);
        EXPECT_EQ(label->accessibleName(), text);
        // Every line of the wrapped text fits the label's width.
        box.show();
        const QFontMetrics metrics(label->font());
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, label->width(), 100000),
                                                   Qt::TextWordWrap, label->text());
        EXPECT_LE(wrapped.width(), label->width());
        EXPECT_GE(wrapped.height(), 8 * metrics.height());
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
        box.hide();
    });
    showErrorBox(text);
    catchErrorBoxes(previous);
    EXPECT_TRUE(seen);
}

TEST(ErrorBox, ShortTextsGainBreaksOnlyAfterSeparators) {
    EXPECT_EQ(wrappableAnywhere(QStringLiteral("List index out of bounds (53)")),
              QStringLiteral("List index out of bounds (53)"));
    EXPECT_EQ(wrappableAnywhere(QStringLiteral("a/b")),
              QStringLiteral("a/") + kBreakOpportunity + QStringLiteral("b"));
}

// Qt's own work for an event may run out of memory (a copy of a whole large
// listing): the application shows the box instead of ending the program.
TEST(OutOfMemoryInAnEvent, IsShownAndTheProgramGoesOn) {
    struct Hungry : QObject {
        bool event(QEvent* event) override {
            if (event->type() == QEvent::User) {
                throw std::bad_alloc();
            }
            return QObject::event(event);
        }
    } hungry;
    QEvent event(QEvent::User);
    const std::vector<testing::ShownBox> boxes =
        testing::answerBoxes([&] { QCoreApplication::sendEvent(&hungry, &event); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of memory: there was not enough free memory to finish this.");
}

}  // namespace
}  // namespace vialdex
