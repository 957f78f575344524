// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window stands when it is first shown.
#pragma once

#include <QMargins>
#include <QObject>
#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace vialdex {

// Moves the window so that its outer rectangle, the window with the frame
// around it, is centred in its screen's available area.
void centreOnScreen(QWidget* window, const QMargins& frame);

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
