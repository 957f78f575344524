// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The error box's text rules, apart from the box: how a path is spelled,
// the full stop, the break opportunities, and the window's own two texts.
#pragma once

#include <QChar>
#include <QString>
#include <exception>
#include <filesystem>
#include <string_view>

namespace vialdex {

// The window's own failures, as what() texts are: in Windows-1252, the full
// stop added by errorBoxText. The error box shows them through
// ownErrorBoxText, translated.
inline constexpr char kErrorTextContext[] = "vialdex::ErrorText";
inline constexpr char kOutOfMemoryText[] = QT_TRANSLATE_NOOP(
    "vialdex::ErrorText", "Out of memory: there was not enough free memory to finish this");
inline constexpr char kUnknownFailureText[] =
    QT_TRANSLATE_NOOP("vialdex::ErrorText", "Unknown failure");

// A path as the system spells it. On Linux the program folder is decoded as
// a file name and the rest, which comes from the data's names, from
// Windows-1252; on Windows the path is Unicode already.
QString pathText(const std::filesystem::path& path,
                 const std::filesystem::path& programFolder = {});

// A Windows-1252 text as the error box shows it: with a full stop appended
// when it is not empty and its last byte sorts after ".".
QString errorBoxText(std::string_view text);

// One of the window's own texts above as the error box shows it: translated,
// with the full stop its English takes.
QString ownErrorBoxText(const char* text);

// A failure's text as the error box shows it; the path a data error names is
// spelled by pathText, not as the Windows-1252 of what().
QString errorBoxText(const std::exception& error, const std::filesystem::path& programFolder);

// A break opportunity that shows nothing.
inline constexpr QChar kBreakOpportunity{0x200B};

// The text with a break opportunity after each path separator and in every
// run of 16 characters without a space, so that a long path wraps anywhere.
QString wrappableAnywhere(const QString& text);

}  // namespace vialdex
