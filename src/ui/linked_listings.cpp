// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "linked_listings.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "handler_guard.h"

namespace vialdex {

namespace {

// The memos scroll by lines as shown, a wrapped potion taking several; the
// follower shows the leader's top potion at its top, as far into it as the
// leader is when it wraps as far.
void followScroll(const QPlainTextEdit& leader, QPlainTextEdit& follower) {
    const int topLine = leader.verticalScrollBar()->value();
    const QTextBlock top = leader.document()->findBlockByLineNumber(topLine);
    QTextBlock same = follower.document()->findBlockByNumber(top.blockNumber());
    if (!same.isValid()) {
        same = follower.document()->lastBlock();
    }
    const int into =
        std::min(std::max(0, topLine - top.firstLineNumber()), std::max(0, same.lineCount() - 1));
    follower.verticalScrollBar()->setValue(same.firstLineNumber() + into);
}

void followCaret(const QPlainTextEdit& leader, QPlainTextEdit& follower) {
    const int potion = leader.textCursor().blockNumber();
    const QTextCursor own = follower.textCursor();
    const QTextBlock same = follower.document()->findBlockByNumber(potion);
    if (own.hasSelection() || own.blockNumber() == potion || !same.isValid()) {
        return;
    }
    follower.setTextCursor(QTextCursor(same));
    // Placing the caret may have scrolled the follower to show it.
    followScroll(leader, follower);
}

}  // namespace

LinkedListings::LinkedListings(QPlainTextEdit* first, QPlainTextEdit* second, QObject* parent)
    : QObject(parent), first_(first), second_(second) {
    connect(first_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LinkedListings::firstScrolled);
    connect(second_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LinkedListings::secondScrolled);
    connect(first_, &QPlainTextEdit::cursorPositionChanged, this, &LinkedListings::firstCaretMoved);
    connect(second_, &QPlainTextEdit::cursorPositionChanged, this,
            &LinkedListings::secondCaretMoved);
}

void LinkedListings::firstScrolled() {
    follow(followScroll, *first_, *second_);
}

void LinkedListings::secondScrolled() {
    follow(followScroll, *second_, *first_);
}

void LinkedListings::firstCaretMoved() {
    follow(followCaret, *first_, *second_);
}

void LinkedListings::secondCaretMoved() {
    follow(followCaret, *second_, *first_);
}

void LinkedListings::follow(void (*step)(const QPlainTextEdit& leader, QPlainTextEdit& follower),
                            const QPlainTextEdit& leader, QPlainTextEdit& follower) {
    // What the follower does meanwhile is following, not leading.
    if (following_) {
        return;
    }
    following_ = true;
    // Following names no file: no program folder to spell.
    handleEvent([&] { step(leader, follower); }, {});
    following_ = false;
}

}  // namespace vialdex
