// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/handler_guard.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/errors.h"
#include "ui/application.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

// A program folder whose name is not ASCII, as a file name.
std::string programFolder() {
    return QFile::encodeName(QString::fromUtf8("/tmp/Zaubertränke/")).toStdString();
}

struct GuardCase {
    const char* name;
    std::function<void()> handler;
    std::vector<QString> shown;  // the boxes' texts, in order
    friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class HandleEvent : public ::testing::TestWithParam<GuardCase> {};

// Whatever the handler throws stops in the guard and is shown in one error
// box, a path spelled against the program folder it was given.
TEST_P(HandleEvent, ShowsTheFailureInTheErrorBox) {
    const auto boxes =
        testing::answerBoxes([] { handleEvent(GetParam().handler, programFolder()); });
    std::vector<QString> texts;
    for (const testing::ShownBox& box : boxes) {
        texts.push_back(box.text);
        EXPECT_EQ(box.caption, QLatin1String(kApplicationName));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.format, Qt::PlainText);
        EXPECT_EQ(box.buttons, std::vector<QString>{QStringLiteral("OK")});
    }
    EXPECT_EQ(texts, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandleEvent,
    ::testing::Values(
        GuardCase{"Succeeds", [] {}, {}},
        GuardCase{"DataErrorInANonAsciiFolder",
                  [] {
                      throw FileOpenError(programFolder() +
                                          "data/p/K\xE4"
                                          "fer.dat");
                  },
                  {QString::fromUtf8("Cannot open file /tmp/Zaubertränke/data/p/Käfer.dat.")}},
        GuardCase{"DataErrorWithoutAPath",
                  [] { throw ListIndexError(53); },
                  {QStringLiteral("List index out of bounds (53)")}},
        GuardCase{"OtherException",
                  [] { throw std::runtime_error("Broken"); },
                  {QStringLiteral("Broken.")}},
        GuardCase{"NotAnException", [] { throw 7; }, {QStringLiteral("Unknown failure.")}},
        GuardCase{
            "OutOfMemory",
            [] { throw std::bad_alloc(); },
            {QStringLiteral("Out of memory: there was not enough free memory to finish this.")}}),
    [](const ::testing::TestParamInfo<GuardCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vialdex
