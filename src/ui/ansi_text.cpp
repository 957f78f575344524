// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ansi_text.h"

#include <QString>

#include "data/windows1252.h"

namespace vialdex {

QString fromAnsi(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(kWindows1252[static_cast<unsigned char>(byte)]);
    }
    return text;
}

std::string toAnsi(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()) + 1);
    bool lacking = false;
    for (const QChar c : text) {
        // A surrogate, half of a character past U+FFFF, has no byte either.
        const int byte = c.isSurrogate() ? -1 : windows1252Byte(c.unicode());
        lacking = lacking || byte < 0;
        bytes.push_back(static_cast<char>(byte < 0 ? 0x1A : byte));
    }
    if (lacking) {
        bytes.push_back('\0');
    }
    return bytes;
}

}  // namespace vialdex
