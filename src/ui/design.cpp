// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "design.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QWidget>

namespace vialdex {

QFont pixelFont(const QString& face, int pixelSize, bool italic) {
    QFont font(face);
    // A size in pixels keeps the text in step with the fixed pixel geometry of the windows; a
    // point size would grow with the screen's dpi.
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

void applyFormLook(QWidget* form) {
    form->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 11, false));
    form->setBackgroundRole(QPalette::Button);
    // Without this Qt would not paint the background role set above.
    form->setAutoFillBackground(true);
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Qt's default guesses the format from the text, so anything resembling markup would lose its
    // tags.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(font);
    label->setGeometry(geometry);
    label->setText(text);
    return label;
}

}  // namespace vialdex
