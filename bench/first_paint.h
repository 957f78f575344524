// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What each start-up probe does once its window has been painted: it writes
// the time and its peak resident memory to its standard output and ends at
// once, with no teardown, which no user waits for.
#pragma once

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "probe.h"

namespace vialdex::bench {

class ExitAtFirstPaint : public QObject {
  public:
    // Watches every widget: a window's children may cover it wholly, and
    // then only they are painted.
    explicit ExitAtFirstPaint(QWidget* window) : QObject(window), window_(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            done_ = true;
            // Once the rest of the window has painted too, in the same pass,
            // and its picture has been flushed to the display.
            QTimer::singleShot(0, this, &ExitAtFirstPaint::report);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static void report() {
        // A round trip to the display: it has drawn what was flushed.
        QGuiApplication::sync();
        const long long now = monotonicNs();
        std::printf("%lld %ld\n", now, statusKib("VmHWM"));
        std::fflush(stdout);
        ::_exit(EXIT_SUCCESS);
    }

    QWidget* window_;
    bool done_ = false;
};

}  // namespace vialdex::bench
