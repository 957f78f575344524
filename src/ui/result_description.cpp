// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "result_description.h"

#include <QString>
#include <QStringList>

namespace vialdex {

QString resultDescription(const QString& memoFirstLine, const QString& foundCaption,
                          const QString& hint) {
    // A listing's first line is its first potion, numbered 1.
    const bool listing = memoFirstLine.isEmpty() || memoFirstLine.startsWith(QLatin1String("1) "));
    QStringList parts;
    parts << (listing ? foundCaption : memoFirstLine) << hint;
    parts.removeAll(QString());
    return parts.join(QLatin1String(". "));
}

}  // namespace vialdex
