// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What each start-up probe does once its window has been painted: it writes
// the time and its peak resident memory to its standard output and ends at
// once, with no teardown, which no user waits for.
#pragma once

#include <dlfcn.h>
#include <unistd.h>

#include <QtGui/qguiapplication_platform.h>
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
        waitForDisplay();
        const long long now = monotonicNs();
        std::printf("%lld %ld\n", now, statusKib("VmHWM"));
        std::fflush(stdout);
        // For a profile of the memory: VIALDEX_PROBE_SMAPS=file keeps the
        // process's map of its memory at this moment.
        if (const char* file = std::getenv("VIALDEX_PROBE_SMAPS")) {
            copyFile("/proc/self/smaps", file);
        }
        ::_exit(EXIT_SUCCESS);
    }

    static void copyFile(const char* from, const char* to) {
        std::FILE* in = std::fopen(from, "re");
        std::FILE* out = std::fopen(to, "we");
        char buffer[65536];
        std::size_t got = 0;
        while (in != nullptr && out != nullptr &&
               (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
            std::fwrite(buffer, 1, got, out);
        }
        if (in != nullptr) {
            std::fclose(in);
        }
        if (out != nullptr) {
            std::fclose(out);
        }
    }

    // A round trip to the X server, so that it has drawn what was flushed,
    // without handling any more of Qt's events. (The connection's library
    // is already loaded by Qt's platform plugin; the benchmark needs no
    // headers of it.) Offscreen there is nothing to wait for.
    static void waitForDisplay() {
#if QT_CONFIG(xcb)
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return;
        }
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        void* const library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_NOLOAD);
        if (x11 == nullptr || x11->connection() == nullptr || library == nullptr) {
            return;
        }
        struct Cookie {
            unsigned int sequence;
        };
        using Request = Cookie (*)(xcb_connection_t*);
        using Reply = void* (*)(xcb_connection_t*, Cookie, void**);
        const auto request = reinterpret_cast<Request>(::dlsym(library, "xcb_get_input_focus"));
        const auto reply = reinterpret_cast<Reply>(::dlsym(library, "xcb_get_input_focus_reply"));
        if (request != nullptr && reply != nullptr) {
            std::free(reply(x11->connection(), request(x11->connection()), nullptr));
        }
        ::dlclose(library);
#endif
    }

    QWidget* window_;
    bool done_ = false;
};

}  // namespace vialdex::bench
