#include "drop_down_combo_box.h"

#include <QLineEdit>

namespace vialdex {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completion keeps the typed letters' case; the box takes the
    // item's text instead, so a completed name matches it exactly.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DropDownComboBox::completeTypedText);
}

void DropDownComboBox::completeTypedText(const QString& text) {
    QLineEdit* edit = lineEdit();
    // Deleting never completes, or the deleted part would come straight back.
    const bool grew = text.size() > lastTyped_.size();
    lastTyped_ = text;
    if (!grew || text.isEmpty() || edit->cursorPosition() != text.size()) {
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
