// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window stands when it is first shown.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>
#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vialdex {

// Where a window's client area goes on a screen whose available area is
// given: its outer rectangle, the client area with the frame around it, is
// centred where it fits. Where it does not, the client area is made smaller,
// down to its minimum, so that the outer rectangle fits, and that is placed
// inside the area, its top left corner (title bar and close box) first.
QRect placedGeometry(QRect available, QSize size, QSize minimum, QMargins frame);

// Places the window so on its screen (see placedGeometry).
void centreOnScreen(QWidget* window, QMargins frame);

// Centres a window the first time it is shown, with the frame the window
// manager gives it or, before that is known, the frame of another of the
// program's windows; once the window's own frame is known (at its first
// activation), frameKnown runs and the window is centred again if the frame
// differs from the one it was centred with.
class FirstPlacement : public QObject {
    Q_OBJECT

  public:
    using FrameKnown = std::function<void(const QMargins& frame)>;
    explicit FirstPlacement(QWidget* window, FrameKnown frameKnown = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    FrameKnown frameKnown_;
    bool shown_ = false;
    bool frameSeen_ = false;
    QMargins centredWith_;
};

}  // namespace vialdex
