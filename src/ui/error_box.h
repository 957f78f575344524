// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application's error box, and the guard that shows each handler's
// failure in it, so that no exception crosses a Qt frame.
#pragma once

#include <QString>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

QT_BEGIN_NAMESPACE
class QMessageBox;
QT_END_NAMESPACE

namespace vialdex {

// A path as the system spells it. On Linux the program folder is decoded as
// a file name and the rest, which comes from the data's names, from
// Windows-1252; on Windows the path is Unicode already.
QString pathText(const std::filesystem::path& path,
                 const std::filesystem::path& programFolder = {});

// A Windows-1252 text as the error box shows it: with a full stop appended
// when it is not empty and its last byte sorts after ".".
QString errorBoxText(std::string_view text);

// A failure's text as the error box shows it; the path a data error names is
// spelled by pathText, not as the Windows-1252 of what().
QString errorBoxText(const std::exception& error, const std::filesystem::path& programFolder = {});

// A break opportunity that shows nothing.
inline constexpr QChar kBreakOpportunity{0x200B};

// The text with a break opportunity after each path separator and in every
// run of 16 characters without a space, so that a long path wraps anywhere.
QString wrappableAnywhere(const QString& text);

// Shows the error box modally: the application's name as caption, the stop
// icon, one OK button and the text, as plain text.
void showErrorBox(const QString& text);

// The seam for widget tests: while a catcher is set, each error box is built
// as it would be shown and handed to it instead. Returns the former catcher.
using ErrorBoxCatcher = std::function<void(const QMessageBox& box)>;
ErrorBoxCatcher catchErrorBoxes(ErrorBoxCatcher catcher);

// Keeps back a little memory that handleEvent gives up when a handler runs
// out of it, so that the out-of-memory box can be shown and the program go
// on; the application takes it at start.
void keepMemoryCushion();

// Runs one event handler. A failure ends the handler and is shown in the
// error box, its path spelled by pathText.
void handleEvent(const std::function<void()>& handler,
                 const std::filesystem::path& programFolder = {});

}  // namespace vialdex
