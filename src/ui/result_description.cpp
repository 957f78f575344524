// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "result_description.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ansi_text.h"
#include "data/text_protocols.h"

namespace vialdex {

namespace {

// The dynamic property that marks the count label.
constexpr char kResultNoticeProperty[] = "vialdexResultNotice";

class ResultNoticeAccessible : public QAccessibleWidget {
  public:
    explicit ResultNoticeAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QLabel*>(widget())->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

}  // namespace

QString resultDescription(const QString& memoFirstLine, const QString& foundCaption,
                          const QString& hint) {
    // A listing's first line is its first potion, numbered 1.
    const bool listing =
        memoFirstLine.isEmpty() || memoFirstLine.startsWith(fromAnsi(listingNumber(1)));
    QStringList parts;
    parts << (listing ? foundCaption : memoFirstLine) << hint;
    parts.removeAll(QString());
    return parts.join(QLatin1String(". "));
}

QAccessibleInterface* resultNoticeAccessible(QObject* object) {
    auto* label = qobject_cast<QLabel*>(object);
    return label != nullptr && label->property(kResultNoticeProperty).toBool()
               ? new ResultNoticeAccessible(label)
               : nullptr;
}

void markAsResultNotice(QLabel* label) {
    label->setProperty(kResultNoticeProperty, true);
}

void announce(QLabel* notice) {
    // Screen readers say a notification when it shows. The label shows all
    // along, so it is said to show anew. (Qt 6.4 passes on no other event
    // that they say at once for a control without the focus.)
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace vialdex
