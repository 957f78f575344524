// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps the two listings of a lookup side by side. Both number the same
// potions one line each, so line N of one memo and line N of the other are
// potion N + 1 however each wraps.
#pragma once

#include <QObject>

QT_BEGIN_NAMESPACE
class QPlainTextEdit;
QT_END_NAMESPACE

namespace vialdex {

// Scrolling either memo (wheel, scroll bar, keys) scrolls the other to the
// same potion, and moving either's caret to a potion puts the other's caret
// on it too, unless the other has text selected. Following never moves the
// memo that is followed. Everything else about the memos stays theirs.
class LinkedListings : public QObject {
    Q_OBJECT

  public:
    LinkedListings(QPlainTextEdit* first, QPlainTextEdit* second, QObject* parent);

  private slots:
    void firstScrolled();
    void secondScrolled();
    void firstCaretMoved();
    void secondCaretMoved();

  private:
    void follow(void (*step)(const QPlainTextEdit& leader, QPlainTextEdit& follower),
                const QPlainTextEdit& leader, QPlainTextEdit& follower);

    QPlainTextEdit* first_;
    QPlainTextEdit* second_;
    bool following_ = false;
};

}  // namespace vialdex
