// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows' design shares: fonts given by their height in pixels,
// the forms' default font and background, and labels.
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QFont;
class QLabel;
class QRect;
class QString;
class QWidget;
QT_END_NAMESPACE

namespace vialdex {

QFont pixelFont(const QString& face, int pixelSize, bool italic);

// The default font ("MS Sans Serif", 11 px) and the button-face background
// of every form.
void applyFormLook(QWidget* form);

// A label of plain text at its place in the design, named for tests and
// screen readers.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const QFont& font);

}  // namespace vialdex
