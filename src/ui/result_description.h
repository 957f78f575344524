// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader says of the ingredients memo besides its name and
// text: the result of the last lookup in words. The count label cannot take
// the focus, so a user who Tabs into the memo hears the result there.
#pragma once

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QString;
QT_END_NAMESPACE

namespace vialdex {

// memoFirstLine is the memo's first line, foundCaption the count label's text
// and hint the memo's hint. A memo that shows a listing (or nothing) is
// described by the count; one that shows a message, by that message. The hint
// follows either.
QString resultDescription(const QString& memoFirstLine, const QString& foundCaption,
                          const QString& hint);

}  // namespace vialdex
