// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace vialdex {
namespace {

// A frame as a window manager draws it: a title bar and thin edges.
const QMargins kFrame(5, 24, 5, 5);

TEST(WindowPlacement, CentredWhereItFitsElseSmallerAndInsideTitleBarFirst) {
    struct Case {
        const char* name;
        QRect available;
        QSize size;
        QRect placed;
        QSize minimum = {};
        QMargins frame = kFrame;
    };
    const QSize design(517, 381);
    const Case cases[] = {
        {"fits: centred", {0, 0, 1024, 768}, design, {253, 203, 517, 381}},
        {"fits exactly", {0, 0, 527, 410}, design, {5, 24, 517, 381}},
        {"400 x 300: smaller both ways", {0, 0, 400, 300}, design, {5, 24, 390, 271}},
        {"too narrow only", {0, 0, 480, 768}, design, {5, 203, 470, 381}},
        {"too low only", {0, 0, 1024, 300}, design, {253, 24, 517, 271}},
        {"an area beside a panel", {60, 30, 400, 300}, design, {65, 54, 390, 271}},
        {"1280 x 1024 scaled by 3", {0, 0, 427, 341}, design, {5, 24, 417, 312}},
        {"frame not known yet", {0, 0, 400, 300}, design, {0, 0, 400, 300}, {}, {}},
        {"down to its minimum", {0, 0, 400, 300}, design, {5, 24, 450, 271}, {450, 100}},
        // A fixed size taller than the area keeps its title bar on it.
        {"fixed size", {0, 0, 400, 300}, {306, 350}, {47, 24, 306, 350}, {306, 350}},
    };
    for (const Case& c : cases) {
        const QRect placed = placedGeometry(c.available, c.size, c.minimum, c.frame);
        EXPECT_EQ(placed, c.placed) << c.name;
        // The title bar's corner is on the area, whatever the size.
        EXPECT_TRUE(c.available.contains(placed.topLeft() - QPoint(c.frame.left(), c.frame.top())))
            << c.name;
    }
}

// On the screen itself: a window larger than it is made as large as its
// available area, and one that cannot be smaller keeps its size.
TEST(WindowPlacement, AWindowLargerThanTheScreenIsFittedToIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget resizable;
    resizable.resize(area.width() * 2, area.height() * 2);
    centreOnScreen(&resizable, {});
    EXPECT_EQ(resizable.geometry(), area);

    QWidget fixed;
    fixed.setFixedSize(area.width() / 2, area.height() * 2);
    centreOnScreen(&fixed, {});
    EXPECT_EQ(fixed.geometry(),
              QRect(area.x() + area.width() / 4, area.y(), area.width() / 2, area.height() * 2));
}

}  // namespace
}  // namespace vialdex
