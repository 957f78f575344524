// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing_memo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <utility>

namespace vialdex {

namespace {

using Span = std::pair<int, int>;

// What a screen reader meets: the memo's text, as Qt's own interface gives
// it, but with a line as long as its paragraph. A line is the document's
// block at the asked place, found without walking the text before it, so a
// listing of any length answers at once.
class ListingMemoAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
  public:
    // The EditableText role is fixed here for a read-only memo too; whether it can be edited now
    // is told by state(), which reads the memo at each call.
    explicit ListingMemoAccessible(QPlainTextEdit* memo)
        : QAccessibleWidget(memo, QAccessible::EditableText) {}

    // Qt asks here for the further interfaces an object offers. The result is a void pointer and
    // the class has several bases, so each cast must name the interface asked for: the address of
    // another base would be read as the wrong type.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        // The value is the whole listing; the other kinds, such as the name and the description
        // set on the memo, come from the widget's own interface.
        return kind == QAccessible::Value ? memo()->toPlainText() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
        } else if (!memo()->isReadOnly()) {
            // A read-only memo leaves a new value unused, without an error.
            memo()->setPlainText(text);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectableText = true;
        state.multiLine = true;
        state.readOnly = memo()->isReadOnly();
        state.editable = !memo()->isReadOnly();
        return state;
    }

    // The text interface.
    QString text(int startOffset, int endOffset) const override {
        // Offsets outside the text are clamped, and a reversed pair gives the same text as the
        // ordered one. Qt marks a paragraph's end in selected text with U+2029; one character
        // replaces one, so offsets into the result still match the document.
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    // QTextDocument also counts the separator that ends its last block. Without the subtraction an
    // empty memo would have one character; "ab\ncd" counts 6 there and 5 here.
    int characterCount() const override { return memo()->document()->characterCount() - 1; }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        // The offset just past the last character is valid, as the caret can stand there. Anything
        // beyond is answered with -1, -1 and no text.
        if (offset < 0 || offset > characterCount()) {
            return answer(Span(-1, -1), startOffset, endOffset);
        }
        return answer(spanAt(offset, boundary), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        if (offset < 0 || offset > characterCount()) {
            return answer(Span(-1, -1), startOffset, endOffset);
        }
        const Span at = spanAt(offset, boundary);
        // Nothing comes before the first unit: an empty span at 0, which differs from the -1 of a
        // bad offset.
        if (at.first == 0) {
            return answer(Span(0, 0), startOffset, endOffset);
        }
        // A paragraph's span leaves out its separator: the one before ends
        // just before the separator that ends it.
        return answer(spanAt(at.first - 1, boundary), startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        const int count = characterCount();
        if (offset < 0 || offset > count) {
            return answer(Span(-1, -1), startOffset, endOffset);
        }
        const Span at = spanAt(offset, boundary);
        // A paragraph's end is the place of its separator, which still belongs to it, so the next
        // one starts one further. In "ab\ncd" offset 1 has the span 0 to 2, and the next paragraph
        // is looked up at 3, giving 3 to 5.
        const int next = byParagraph(boundary) ? at.second + 1 : at.second;
        // From the last paragraph, next is count + 1. For words, next equal to count must stop as
        // well: looked up at the very end, the last word could be found again.
        if (next > count || (next == count && !byParagraph(boundary))) {
            return answer(Span(count, count), startOffset, endOffset);
        }
        return answer(spanAt(next, boundary), startOffset, endOffset);
    }

    int cursorPosition() const override { return memo()->textCursor().position(); }
    // The new cursor has no anchor of its own, so a selection is dropped. A move to another potion
    // also reaches LinkedListings through cursorPositionChanged.
    void setCursorPosition(int position) override { memo()->setTextCursor(cursorAt(position)); }
    int selectionCount() const override { return memo()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const QTextCursor cursor = memo()->textCursor();
        const bool shown = selectionIndex == 0 && cursor.hasSelection();
        *startOffset = shown ? cursor.selectionStart() : 0;
        *endOffset = shown ? cursor.selectionEnd() : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        // The memo holds a single selection, so adding one replaces the one there is.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = memo()->textCursor();
            cursor.clearSelection();
            // textCursor() returns a copy; the memo changes only when it is set back. The caret
            // stays where it was.
            memo()->setTextCursor(cursor);
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            QTextCursor cursor = cursorAt(startOffset);
            // The start becomes the anchor and the end the caret, so a reversed pair selects the
            // same text with the caret at its front.
            cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
            memo()->setTextCursor(cursor);
        }
    }

    QRect characterRect(int offset) const override {
        // Unlike the caret, a character cannot be at the end offset itself.
        if (offset < 0 || offset >= characterCount()) {
            return QRect();
        }
        // A caret's rectangle has the height of the line but not the width of the character, which
        // is measured apart; a line break takes no width. The result is moved from viewport to
        // screen coordinates, as accessibility clients expect.
        const QRect caret = memo()->cursorRect(cursorAt(offset));
        const QString character = text(offset, offset + 1);
        const int width = character == QLatin1String("\n")
                              ? 0
                              : QFontMetrics(memo()->font()).horizontalAdvance(character);
        const QRect inViewport(caret.left(), caret.top(), width, caret.height());
        return inViewport.translated(memo()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inViewport = memo()->viewport()->mapFromGlobal(point);
        // Without this test a point outside would be given the nearest text position.
        if (!memo()->viewport()->rect().contains(inViewport)) {
            return -1;
        }
        return memo()->cursorForPosition(inViewport).position();
    }
    void scrollToSubstring(int startIndex, int /*endIndex*/) override {
        // The memo scrolls by lines as shown; its start's line comes to the top.
        const QTextCursor start = cursorAt(startIndex);
        if (memo()->viewport()->rect().contains(memo()->cursorRect(start))) {
            return;
        }
        const QTextBlock block = start.block();
        const QTextLine line = block.layout()->lineForTextPosition(start.positionInBlock());
        // The scroll bar counts wrapped lines: a block whose first line is 12, with the start on
        // its third line (number 2), gives 14. A block not laid out yet has no valid line and
        // counts from its first. Near the end the bar's maximum holds the value back.
        memo()->verticalScrollBar()->setValue(block.firstLineNumber() +
                                              (line.isValid() ? line.lineNumber() : 0));
    }
    // The memo's text has one format, of no interest to a listener.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const bool inside = offset >= 0 && offset <= characterCount();
        *startOffset = inside ? 0 : -1;
        *endOffset = inside ? characterCount() : -1;
        return QString();
    }

    // The editable-text interface, for a memo that is not read-only.
    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // A QTextCursor edits the document whatever the memo's read-only flag says, so the flag is
        // tested here, for deleting and inserting as well, which both come through this method.
        if (memo()->isReadOnly()) {
            return;
        }
        QTextCursor cursor = cursorAt(startOffset);
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        // Inserting replaces the selected range; with an empty text it only removes it.
        cursor.insertText(text);
    }

  private:
    // The cast holds because the constructor takes nothing but a QPlainTextEdit.
    QPlainTextEdit* memo() const { return static_cast<QPlainTextEdit*>(widget()); }

    // QTextCursor ignores a position out of range and stays where it was, so offsets from outside
    // are brought into 0 to characterCount() first.
    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }
    // A cursor apart from the memo's own: moving it leaves the visible caret alone until it is
    // passed to setTextCursor.
    QTextCursor cursorAt(int offset) const {
        QTextCursor cursor(memo()->document());
        cursor.setPosition(clamped(offset));
        return cursor;
    }

    // A line is a paragraph: a potion, however many lines it wraps to.
    static bool byParagraph(QAccessible::TextBoundaryType boundary) {
        return boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary;
    }
    Span spanAt(int offset, QAccessible::TextBoundaryType boundary) const {
        // A line boundary is handed on as a paragraph, since Qt's helper would otherwise stop at
        // the wrapped line.
        return QAccessible::qAccessibleTextBoundaryHelper(
            cursorAt(offset), byParagraph(boundary) ? QAccessible::ParagraphBoundary : boundary);
    }
    QString answer(Span span, int* startOffset, int* endOffset) const {
        *startOffset = span.first;
        *endOffset = span.second;
        // Both offsets are written for a refused answer too, so the caller's pointers must be
        // valid in every case.
        return span.first < 0 ? QString() : text(span.first, span.second);
    }
};

}  // namespace

// Has the form QAccessible::installFactory takes. Null for any other object lets Qt go on to its
// other factories.
QAccessibleInterface* listingMemoAccessible(const QString& /*className*/, QObject* object) {
    auto* memo = qobject_cast<ListingMemo*>(object);
    return memo != nullptr ? new ListingMemoAccessible(memo) : nullptr;
}

ListingMemo::ListingMemo(QWidget* parent) : QPlainTextEdit(parent) {}

// Up and Down move by potion, not by wrapped line, to match the lines a screen reader is given.
// Other keys, Shift with an arrow among them, keep the behaviour of QPlainTextEdit.
void ListingMemo::keyPressEvent(QKeyEvent* event) {
    const bool up = event->matches(QKeySequence::MoveToPreviousLine);
    if (!up && !event->matches(QKeySequence::MoveToNextLine)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    // The caret lands at the start of the block: in "ab\ncd", Up from 4 goes to 0. At the first or
    // last block movePosition returns false and nothing moves.
    if (cursor.movePosition(up ? QTextCursor::PreviousBlock : QTextCursor::NextBlock)) {
        setTextCursor(cursor);
        ensureCursorVisible();
    }
    // Accepted also where the caret could not move, so that the key does not go on to the parent
    // widgets.
    event->accept();
}

}  // namespace vialdex
