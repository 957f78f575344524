// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/listing_memo.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QStringList>
#include <QTest>
#include <QTextBlock>

#include "ui_test_support.h"

namespace vialdex {
namespace {

// Checks that ListingMemo treats a potion as one line for screen readers and for the Up and Down
// keys, even when it is shown wrapped over several. The fixture shows three potions in a narrow
// memo, the middle one wrapped, and fetches the memo's accessible text interface. The tests ask
// that interface for lines by character offset, or press keys and ask for the line at the caret.
// Offsets run through the whole text, with one newline character between potions.
const QString kFirst = "1) Peat Truffle";
const QString kWrapped = "2) Reed Root, Marsh Salt, Quaking Moss, Bog Myrtle, Yellow Flag Iris";
const QString kLast = "3) Fen Lily";

class ListingMemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        memo.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo.setReadOnly(true);
        memo.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        memo.setPlainText(QStringList{kFirst, kWrapped, kLast}.join('\n'));
        memo.resize(150, 200);
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
        // With at least three shown lines, potion 2 has a line that is neither its first nor its
        // last. A lookup that went by shown lines would then return a piece of the potion and be
        // caught.
        ASSERT_GT(memo.document()->findBlockByNumber(1).lineCount(), 2) << "potion 2 wraps";
        // Qt keeps accessible interfaces in a cache of its own, so the fixture holds plain
        // pointers and deletes neither of them.
        accessible = QAccessible::queryAccessibleInterface(&memo);
        ASSERT_NE(accessible, nullptr);
        text = accessible->textInterface();
        ASSERT_NE(text, nullptr);
    }

    // Where potion 2's last line as shown begins.
    int wrappedPartStart() const {
        const QTextBlock block = memo.document()->findBlockByNumber(1);
        // A layout line's start is relative to its block, so the block's own position is added to
        // give an offset in the whole text.
        return block.position() + block.layout()->lineAt(block.lineCount() - 1).textStart();
    }

    ListingMemo memo;
    QAccessibleInterface* accessible = nullptr;
    QAccessibleTextInterface* text = nullptr;
};

struct LineCase {
    const char* what;
    // The questions for the line before, at and after an offset share this signature, so each row
    // of the table can name the one it asks.
    QString (QAccessibleTextInterface::*ask)(int, QAccessible::TextBoundaryType, int*, int*) const;
    int offset;
    QString line;
};

TEST_F(ListingMemoTest, AWrappedPotionIsOneLineWhereverItIsAskedFor) {
    // The added 1 is the newline. The three potions have 15, 68 and 11 characters, so the second
    // starts at 16, the third at 85, and the text ends at 96. Offset 84, the newline after potion
    // 2, still belongs to potion 2.
    const int second = kFirst.size() + 1;
    const int third = second + kWrapped.size() + 1;
    const int end = third + kLast.size();
    ASSERT_EQ(text->characterCount(), end);
    const LineCase cases[] = {
        {"at its start", &QAccessibleTextInterface::textAtOffset, second, kWrapped},
        {"in its first part", &QAccessibleTextInterface::textAtOffset, second + 5, kWrapped},
        {"in its wrapped part", &QAccessibleTextInterface::textAtOffset, wrappedPartStart() + 1,
         kWrapped},
        {"at its end", &QAccessibleTextInterface::textAtOffset, third - 1, kWrapped},
        {"before its wrapped part", &QAccessibleTextInterface::textBeforeOffset,
         wrappedPartStart() + 1, kFirst},
        {"after its wrapped part", &QAccessibleTextInterface::textAfterOffset,
         wrappedPartStart() + 1, kLast},
        {"before the next", &QAccessibleTextInterface::textBeforeOffset, third + 2, kWrapped},
        {"after the one before", &QAccessibleTextInterface::textAfterOffset, second - 1, kWrapped},
        {"the last, at the end of the text", &QAccessibleTextInterface::textAtOffset, end, kLast},
        {"none after the last", &QAccessibleTextInterface::textAfterOffset, third + 1, QString()},
        {"none before the first", &QAccessibleTextInterface::textBeforeOffset, 3, QString()},
    };
    for (const LineCase& c : cases) {
        int start = -2;
        int stop = -2;
        const QString line = (text->*c.ask)(c.offset, QAccessible::LineBoundary, &start, &stop);
        EXPECT_EQ(line, c.line) << c.what;
        if (!c.line.isEmpty()) {
            // The end offset is exclusive and leaves out the newline: potion 2 is the range from
            // 16 to 84.
            EXPECT_EQ(text->text(start, stop), c.line) << c.what;
        } else {
            // Where there is no such line, the range only has to be empty; its position is left
            // open.
            EXPECT_EQ(start, stop) << c.what;
        }
    }
    // Other units are Qt's own.
    int start = 0;
    int stop = 0;
    // Offset 20 is the second letter of "Reed", after the number, the bracket and the space, so
    // the word is found from its inside.
    EXPECT_EQ(text->textAtOffset(second + 4, QAccessible::WordBoundary, &start, &stop), "Reed");
    EXPECT_EQ(text->textAtOffset(second, QAccessible::CharBoundary, &start, &stop), "2");
}

TEST_F(ListingMemoTest, AnEmptyMemoHasOneEmptyLine) {
    memo.clear();
    EXPECT_EQ(text->characterCount(), 0);
    int start = -2;
    int stop = -2;
    // Offset 0 is both the start and the end of an empty text, and it still has a line there, the
    // empty range from 0 to 0.
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &stop), "");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(stop, 0);
    EXPECT_EQ(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &stop), "");
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &stop), "");
    // Offset 1 lies beyond the text. The returned string is empty as before, so only the start of
    // -1 tells a missing line from an empty one.
    EXPECT_EQ(text->textAtOffset(1, QAccessible::LineBoundary, &start, &stop), "");
    EXPECT_EQ(start, -1) << "past the end";
}

TEST_F(ListingMemoTest, UpAndDownMoveByPotionAndTheCaretsLineIsThatPotion) {
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    memo.setFocus();
    struct Press {
        Qt::Key key;
        QString line;
    };
    // Down from potion 2 skips its wrapped lines; Down on the last potion
    // and Up on the first stay where they are.
    const Press presses[] = {{Qt::Key_Down, kWrapped}, {Qt::Key_Down, kLast}, {Qt::Key_Down, kLast},
                             {Qt::Key_Up, kWrapped},   {Qt::Key_Up, kFirst},  {Qt::Key_Up, kFirst}};
    int step = 0;
    for (const Press& press : presses) {
        // Starting from offset 0, the caret goes to 16, 85, 85, 16, 0 and 0.
        QTest::keyClick(&memo, press.key);
        int start = 0;
        int stop = 0;
        EXPECT_EQ(
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &stop),
            press.line)
            << "press " << step;
        // Comparing with the start of the line makes sure that the caret is not left somewhere
        // inside the potion.
        EXPECT_EQ(text->cursorPosition(), start) << "press " << step << ": at the potion's start";
        ++step;
    }
    // Shift with them still selects by the lines shown.
    QTest::keyClick(&memo, Qt::Key_Down);
    // The caret is at the start of potion 2, so this selects its first shown line: a beginning of
    // the potion's text, but less than the whole.
    QTest::keyClick(&memo, Qt::Key_Down, Qt::ShiftModifier);
    const QString selected = memo.textCursor().selectedText();
    EXPECT_FALSE(selected.isEmpty());
    EXPECT_TRUE(kWrapped.startsWith(selected)) << selected.toStdString();
    EXPECT_LT(selected.size(), kWrapped.size());
}

}  // namespace
}  // namespace vialdex
