// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// A memo that lists potions one a line and wraps a long one to its width.
// A potion stays one line where a line is counted: for Up and Down, and for
// screen readers, which read the line at the caret.
#pragma once

#include <QPlainTextEdit>

QT_BEGIN_NAMESPACE
class QAccessibleInterface;
QT_END_NAMESPACE

namespace vialdex {

// The accessibility factory for listing memos: an editable-text control
// whose lines are the memo's paragraphs, a wrapped potion one line (Qt's own
// interface gives the lines as wrapped on screen). The application installs
// it.
QAccessibleInterface* listingMemoAccessible(const QString& className, QObject* object);

class ListingMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit ListingMemo(QWidget* parent = nullptr);

  protected:
    // Up and Down move to the start of the previous or next potion. A
    // screen reader reads the whole potion after each move, so a move
    // within a wrapped potion would have it heard again.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vialdex
