#include "drop_down_combo_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace vialdex {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completion keeps the typed letters' case; the box takes the
    // item's text instead, so a completed name matches it exactly.
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownComboBox::completeTypedText);
}

// Keys reach the text field either through the box, which hands them on, or
// straight, when the field has the focus itself.
bool DropDownComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        noteKey(static_cast<QKeyEvent*>(event));
    }
    return QComboBox::eventFilter(watched, event);
}

void DropDownComboBox::keyPressEvent(QKeyEvent* event) {
    noteKey(event);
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
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (item.startsWith(text, Qt::CaseInsensitive)) {
            edit->setText(item);
            edit->setSelection(static_cast<int>(text.size()),
                               static_cast<int>(item.size() - text.size()));
            return;
        }
    }
}

void DropDownComboBox::showPopup() {
    emit dropDown();
    QComboBox::showPopup();
}

}  // namespace vialdex
