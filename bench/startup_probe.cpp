// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's own start-up, ended once its main window is painted.
#include "app/startup.h"
#include "first_paint.h"

int main(int argc, char** argv) {
    return vialdex::runVialdex(
        argc, argv, [](QWidget& window) { new vialdex::bench::ExitAtFirstPaint(&window); });
}
