// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTest>

#include "ui/error_text.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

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

}  // namespace
}  // namespace vialdex
