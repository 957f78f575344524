// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The result of a lookup in words, for screen readers: the ingredients memo's
// description (a user who Tabs into it hears the result there) and the count
// label's name, a notification said as soon as a lookup has shown its result.
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QAccessibleInterface;
class QLabel;
class QObject;
class QString;
QT_END_NAMESPACE

namespace vialdex {

// memoFirstLine is the memo's first line, foundCaption the count label's text
// and hint the memo's hint. A memo that shows a listing (or nothing) is
// described by the count; one that shows a message, by that message. The hint
// follows either.
QString resultDescription(const QString& memoFirstLine, const QString& foundCaption,
                          const QString& hint);

// The accessibility factory's part for the label marked by
// markAsResultNotice, the main window's count label: a notification named by
// its accessible name, or by its text while it has none. The application
// installs it.
QAccessibleInterface* resultNoticeAccessible(QObject* object);

// Marks the count label for resultNoticeAccessible, before a screen reader
// first asks for it.
void markAsResultNotice(QLabel* label);

// Has screen readers say the count label's notification now.
void announce(QLabel* notice);

}  // namespace vialdex
