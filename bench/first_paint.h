// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Ends the event loop once a window has been shown and painted: what the
// start-up benchmark times in each of its probe programs.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace vialdex::bench {

class QuitAfterFirstPaint : public QObject {
  public:
    // Watches every widget: a window's children may cover it wholly, and
    // then only they are painted.
    explicit QuitAfterFirstPaint(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !quitting_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            quitting_ = true;
            // After the rest of the window has painted too, in the same pass.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QWidget* window_;
    bool quitting_ = false;
};

}  // namespace vialdex::bench
