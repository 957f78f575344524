// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drop_down_combo_box.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "data/potion_data.h"

namespace vialdex {

namespace {

// What a screen reader meets: a combo box named by its label, whose value
// is the chosen text. (Qt's own interface names an editable box by its text
// on Linux, so the label's name would be gone once a name is chosen.)
class EffectBoxAccessible : public QAccessibleWidget {
  public:
    explicit EffectBoxAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return box()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        return state;
    }
    int childCount() const override { return 2; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return index == 1 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child) {
                return i;
            }
        }
        return -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction()) {
            box()->view()->isVisible() ? box()->hidePopup() : box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

bool isAltUp(const QKeyEvent* event) {
    return event->key() == Qt::Key_Up && (event->modifiers() & Qt::AltModifier);
}

}  // namespace

QAccessibleInterface* effectBoxAccessible(const QString& /*className*/, QObject* object) {
    auto* box = qobject_cast<DropDownComboBox*>(object);
    return box != nullptr ? new EffectBoxAccessible(box) : nullptr;
}

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completion keeps the typed letters' case; the box takes the
    // item's text instead, so a completed name matches it exactly.
    setCompleter(nullptr);
    // As long as the longest name that can be found, one Windows-1252 byte
    // a character; a longer paste is cut there, so no clipboard can make the
    // field hold (and lay out) more.
    lineEdit()->setMaxLength(static_cast<int>(kMaxEffectNameBytes));
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownComboBox::completeTypedText);
}

// Keys reach the text field either through the box, which hands them on, or
// straight, when the field has the focus itself.
bool DropDownComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == lineEdit()) {
            noteKey(key);
        } else if (watched == view() && isAltUp(key)) {
            // The open list closes on Alt+Down and F4 itself, not on Alt+Up.
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

// The text field shares the box's focus, but screen readers hear only of the
// box's and take the field for focused long after: a change of its text (as
// a drop-down makes in the other box) would then pass for the user's and move
// their attention away from the open list. The field's focus said as it is
// lost, just before Qt says where in the window the focus went, is undone at
// once. (When the window itself loses the focus, nothing would undo it.)
void DropDownComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        QAccessibleEvent field(lineEdit(), QAccessible::Focus);
        QAccessible::updateAccessibility(&field);
    }
}

void DropDownComboBox::keyPressEvent(QKeyEvent* event) {
    noteKey(event);
    // Alt+Up opens the list as Alt+Down and F4 do.
    if (isAltUp(event)) {
        showPopup();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DropDownComboBox::noteKey(const QKeyEvent* event) {
    // Only a typed character completes; Backspace, Delete and the like
    // never do, or the deleted part would come straight back.
    const QString text = event->text();
    typing_ = !text.isEmpty() && text.front().isPrint();
}

void DropDownComboBox::completeTypedText(const QString& text) {
    const bool typed = typing_;
    typing_ = false;
    QLineEdit* edit = lineEdit();
    if (!typed || text.isEmpty() || edit->cursorPosition() != text.size()) {
        return;
    }
    const int match = findText(text, Qt::MatchStartsWith);
    if (match >= 0) {
        const QString item = itemText(match);
        edit->setText(item);
        edit->setSelection(static_cast<int>(text.size()),
                           static_cast<int>(item.size() - text.size()));
    }
}

void DropDownComboBox::showPopup() {
    QComboBox::showPopup();
    // Said once the list is out: a change made while it is still closed has
    // screen readers announce this box as collapsed.
    emit dropDown();
    // The list opens on its current item, but screen readers announce only
    // the list, whose focus comes after the item's; the item's focus said
    // again, after it, has them read the item too.
    QAbstractItemView* list = view();
    const QModelIndex current = list->currentIndex();
    if (list->isVisible() && current.isValid()) {
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace vialdex
