// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's error box, and the guard that shows each handler's
// failure in it, so that no exception crosses a Qt frame.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

class QMessageBox;

namespace vialdex {

// The failure's text as the error box shows it: decoded from Windows-1252
// but for the program folder, which is decoded as a file name; with a full
// stop appended when it is not empty and its last byte sorts after ".".
QString errorBoxText(std::string_view what, std::string_view programFolder = {});

// Shows the error box modally: the application's name as caption, the stop
// icon, one OK button and the text, as plain text.
void showErrorBox(const QString& text);

// The seam for widget tests: while a catcher is set, each error box is built
// as it would be shown and handed to it instead. Returns the former catcher.
using ErrorBoxCatcher = std::function<void(const QMessageBox& box)>;
ErrorBoxCatcher catchErrorBoxes(ErrorBoxCatcher catcher);

// Runs one event handler. A failure ends the handler and is shown in the
// error box; programFolder is decoded as a file name where the text names it.
void handleEvent(const std::function<void()>& handler, std::string_view programFolder = {});

}  // namespace vialdex
