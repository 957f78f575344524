// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace vialdex {

namespace {

QMargins frameOf(const QWidget* window) {
    return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}

// The best guess for a window's frame before it is first shown: the one a
// window manager draws around another of the program's windows.
QMargins likelyFrame(const QWidget* self) {
    if (const QMargins own = frameOf(self); !own.isNull()) {
        return own;
    }
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != self && window->isVisible()) {
            if (const QMargins frame = frameOf(window); !frame.isNull()) {
                return frame;
            }
        }
    }
    return {};
}

}  // namespace

QRect placedGeometry(QRect available, QSize size, QSize minimum, QMargins frame) {
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize client = size.boundedTo(available.size() - frameSize).expandedTo(minimum);
    const QSize outer = client + frameSize;
    // Centred, or at the area's left or top edge where too wide or tall.
    const int left = available.x() + std::max(0, (available.width() - outer.width()) / 2);
    const int top = available.y() + std::max(0, (available.height() - outer.height()) / 2);
    return {QPoint(left + frame.left(), top + frame.top()), client};
}

void centreOnScreen(QWidget* window, QMargins frame) {
    const QScreen* screen = window->screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    // The place is given for the client area, which does not depend on
    // whether Qt knows the frame yet. A window made smaller shows the rest
    // of its controls through its scroll bars.
    window->setGeometry(
        placedGeometry(screen->availableGeometry(), window->size(), window->minimumSize(), frame));
}

FirstPlacement::FirstPlacement(QWidget* window, FrameKnown frameKnown)
    : QObject(window), window_(window), frameKnown_(std::move(frameKnown)) {
    window->installEventFilter(this);
}

bool FirstPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show && !shown_ && !event->spontaneous()) {
        shown_ = true;
        centredWith_ = likelyFrame(window_);
        centreOnScreen(window_, centredWith_);
    } else if (watched == window_ && event->type() == QEvent::WindowActivate && !frameSeen_) {
        const QMargins frame = frameOf(window_);
        if (!frame.isNull()) {
            frameSeen_ = true;
            if (frameKnown_) {
                frameKnown_(frame);
            }
            if (frame != centredWith_ || frameKnown_) {
                centreOnScreen(window_, frame);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vialdex
