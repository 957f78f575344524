// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data's 8-bit text (Windows-1252) to and from Qt's strings.
#pragma once

#include <QtGlobal>
#include <string>
#include <string_view>

QT_BEGIN_NAMESPACE
class QString;
QT_END_NAMESPACE

namespace vialdex {

// One character for each byte, every byte included: nothing is lost.
QString fromAnsi(std::string_view bytes);

// A character that Windows-1252 lacks leaves a NUL in the result: no name
// read from a data file holds one, so such a text never equals a name.
std::string toAnsi(const QString& text);

}  // namespace vialdex
