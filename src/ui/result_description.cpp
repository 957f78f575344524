// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "result_description.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

namespace vialdex {

namespace {

// Named by its text, as a label is; hidden, so a screen reader's review of
// the screen passes it by.
class SpokenNoticeAccessible : public QAccessibleWidget {
  public:
    explicit SpokenNoticeAccessible(SpokenNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return static_cast<SpokenNotice*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

}  // namespace

QString resultDescription(const QString& effect, const QString& foundCaption) {
    //: An effect and the count its lookup found, as in "Bog Sight: 20 Potions Found"
    return SpokenNotice::tr("%1: %2").arg(effect, foundCaption);
}

SpokenNotice::SpokenNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("SpokenNotice"));
    setTextFormat(Qt::PlainText);
    hide();
}

void SpokenNotice::say(const QString& text) {
    setText(text);
    // Screen readers say a notification when it shows, though this one is
    // never on screen. (Qt 6.4 passes on no other event that they say at
    // once for a control without the focus.)
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    emit said(text);
}

QAccessibleInterface* spokenNoticeAccessible(QObject* object) {
    auto* notice = qobject_cast<SpokenNotice*>(object);
    return notice != nullptr ? new SpokenNoticeAccessible(notice) : nullptr;
}

}  // namespace vialdex
