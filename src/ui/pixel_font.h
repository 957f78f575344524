// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' fonts are designed by character height in pixels.
#pragma once

#include <QFont>
#include <QString>

namespace vialdex {

inline QFont pixelFont(const QString& face, int pixelSize, bool italic) {
    QFont font(face);
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

}  // namespace vialdex
