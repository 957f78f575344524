// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor of the start-up benchmark: the main window's widgets as a user
// sees them at start-up (the same labels, group box, editable combo boxes,
// buttons and memos, with the same texts, designed fonts and geometry) built
// by the least code, ended once painted. No data, no scroll area, no About
// box, no window icon, no style of the program's own.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "first_paint.h"

namespace {

QFont font(const char* face, int pixelSize, bool italic) {
    QFont font{QLatin1String(face)};
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

void label(QWidget* parent, const char* text, int x, int y, int width) {
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setGeometry(x, y, width, 23);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font("Annifont", 13, true));
}

QComboBox* effectBox(QWidget* parent, int y) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setGeometry(16, y, 161, 24);
    box->setFont(font("Arial", 13, false));
    return box;
}

void memo(QWidget* parent, int y) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setGeometry(208, y, 305, 145);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Quellmoor Alchemy Database v1.0"));
    window.setFont(font("MS Sans Serif", 11, false));
    window.resize(517, 381);

    label(&window, "Ingredients", 208, 16, 85);
    label(&window, "Side Effects", 208, 192, 103);
    label(&window, "", 499, 16, 6);
    auto* group = new QGroupBox(QStringLiteral("Effect"), &window);
    group->setGeometry(8, 8, 193, 353);
    group->setFont(font("Annifont", 13, true));
    label(group, "Positive Effect", 16, 32, 125);
    label(group, "Negative Effect", 16, 120, 125);
    effectBox(group, 56)->setFocus();
    effectBox(group, 144);
    auto* calculate = new QPushButton(QStringLiteral("Calculate"), group);
    calculate->setGeometry(24, 200, 145, 97);
    calculate->setFont(font("Annifont", 21, true));
    (new QPushButton(QStringLiteral("About"), group))->setGeometry(56, 312, 75, 25);
    memo(&window, 40);
    memo(&window, 216);

    new vialdex::bench::ExitAtFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
