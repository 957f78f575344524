// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: Qt's own, named for the program, with the hint
// timing the windows were designed for.
#pragma once

#include <QApplication>

// kApplicationVersion, generated from the project's version.
#include "vialdex/version.h"

namespace vialdex {

// The application's title: the caption of its error boxes and of its task
// bar entry. The main window has a caption of its own.
inline constexpr char kApplicationName[] = "Vialdex";

class Application : public QApplication {
    Q_OBJECT

  public:
    Application(int& argc, char** argv);

    // Qt's own work for an event (a copy of a whole large listing, say) may
    // run out of memory: that is shown, in place of ending the program
    // (memory_policy.h).
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vialdex
