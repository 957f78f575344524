// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace vialdex {

void centreOnScreen(QWidget* window, const QMargins& frame) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const int outerWidth = window->width() + frame.left() + frame.right();
    const int outerHeight = window->height() + frame.top() + frame.bottom();
    // The place is given for the client area, which does not depend on
    // whether Qt knows the frame yet.
    window->setGeometry(QRect(QPoint(area.x() + (area.width() - outerWidth) / 2 + frame.left(),
                                     area.y() + (area.height() - outerHeight) / 2 + frame.top()),
                              window->size()));
}

}  // namespace vialdex
