// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up: the command line, the application, its two
// windows and the event loop.
#pragma once

#include <QtGlobal>
#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vialdex {

// Runs the program until its main window is closed; returns the exit code.
// shown, when given, is called with the main window once it is shown.
int runVialdex(int& argc, char** argv, const std::function<void(QWidget&)>& shown = {});

}  // namespace vialdex
