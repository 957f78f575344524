// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A reference for the start-up benchmark: the least a Qt Widgets program does
// to show a window, ended once it is painted. With --text the window shows
// one line of text, which costs loading the font database and a font.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(517, 381);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        (new QLabel(QStringLiteral("Ingredients"), &window))->move(208, 16);
    }
    new vialdex::bench::ExitAtFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
