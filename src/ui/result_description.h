// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers hear besides the controls: a lookup's result in words
// (said after Calculate, and the description of a memo that holds a
// listing) and the spoken notice, a label never shown that says a text
// aloud once. Every control on screen keeps its text as its name.
#pragma once

#include <QLabel>

QT_BEGIN_NAMESPACE
class QAccessibleInterface;
class QObject;
class QString;
class QWidget;
QT_END_NAMESPACE

namespace vialdex {

// A listing in words: the effect looked up and the count label's text, as
// in "Bog Sight: 20 Potions Found".
QString resultDescription(const QString& effect, const QString& foundCaption);

// A label that is never shown, which screen readers meet as a notification
// named by its text.
class SpokenNotice : public QLabel {
    Q_OBJECT

  public:
    explicit SpokenNotice(QWidget* parent);

    // Has screen readers say the text now, once, without moving the focus.
    void say(const QString& text);

  signals:
    void said(const QString& text);
};

// The accessibility factory's part for the spoken notice; the application
// installs it.
QAccessibleInterface* spokenNoticeAccessible(QObject* object);

}  // namespace vialdex
