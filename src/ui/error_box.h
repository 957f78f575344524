// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's error box, and the seam through which widget tests
// catch it instead of showing it. Its text comes from error_text.h.
#pragma once

#include <QString>
#include <functional>

QT_BEGIN_NAMESPACE
class QMessageBox;
QT_END_NAMESPACE

namespace vialdex {

// Shows the error box modally: the application's name as caption, the stop
// icon, one OK button and the text, as plain text. It wraps anywhere
// (wrappableAnywhere); a screen reader and Ctrl+C get the text itself.
void showErrorBox(const QString& text);

// The seam for widget tests: while a catcher is set, each error box is built
// as it would be shown and handed to it instead. Returns the former catcher.
using ErrorBoxCatcher = std::function<void(const QMessageBox& box)>;
ErrorBoxCatcher catchErrorBoxes(ErrorBoxCatcher catcher);

}  // namespace vialdex
