// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The About box: the program's name, version and credits.
#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

QT_BEGIN_NAMESPACE
class QFrame;
class QLabel;
class QPushButton;
QT_END_NAMESPACE

namespace vialdex {

// Created once and shown modally again and again: centred on the screen the
// first time, then wherever it was when it last closed. OK, Enter and the
// space bar close it with QDialog::Accepted, the close box with Rejected;
// Esc does nothing.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildComponents();
    QLabel* addLabel(const char* name, const QString& text, int left, int top, int width,
                     int height);
    void prepareContents();

    bool prepared_ = false;
    std::optional<QPoint> lastPlace_;  // of the client area, once closed

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Copyright2;
    QLabel* Comments;
    QLabel* Comments2;
    QLabel* Comments3;
    QLabel* Comments4;
    QLabel* Comments5;
    QLabel* SpecialTHX;
    QLabel* SpecialTHX1;
    QLabel* SpecialTHX2;
    QPushButton* OKButton;
};

}  // namespace vialdex
