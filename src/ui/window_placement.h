// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window stands when it is shown.
#pragma once

class QMargins;
class QWidget;

namespace vialdex {

// Moves the window so that its outer rectangle, the window with the frame
// around it, is centred in its screen's available area.
void centreOnScreen(QWidget* window, const QMargins& frame);

}  // namespace vialdex
