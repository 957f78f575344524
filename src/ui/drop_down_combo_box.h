// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// An editable combo box that says when its list has dropped down, by mouse
// or by keyboard (F4, Alt+Down, Alt+Up), and completes what is typed to the
// first item that begins with it, letter case ignored.
#pragma once

#include <QComboBox>

QT_BEGIN_NAMESPACE
class QAccessibleInterface;
QT_END_NAMESPACE

namespace vialdex {

// The accessibility factory for the effect boxes: a combo box named by its
// label whose value is the chosen text. The application installs it.
QAccessibleInterface* effectBoxAccessible(const QString& className, QObject* object);

class DropDownComboBox : public QComboBox {
    Q_OBJECT

  public:
    explicit DropDownComboBox(QWidget* parent = nullptr);
    void showPopup() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  signals:
    void dropDown();

  private:
    void completeTypedText(const QString& text);
    void noteKey(const QKeyEvent* event);

    bool typing_ = false;
};

}  // namespace vialdex
