// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/linked_listings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <functional>

namespace vialdex {
namespace {

// Checks that two read-only text memos tied by LinkedListings stay on the same potion while either
// one is scrolled or has its caret moved. The fixture fills one memo with ingredients, some of
// which wrap, and the other with one-line side effects, so equal line numbers do not mean equal
// potions. Each test drives one memo as the leader and then compares text blocks, one per potion,
// in both. Block numbers count from 0, so potion 5 is block 4.
constexpr int kPotions = 40;

// Every fifth potion's ingredients wrap over several lines; no side effects do.
QString listing(bool ingredients) {
    QStringList lines;
    for (int potion = 1; potion <= kPotions; ++potion) {
        QString text = QString("%1) ").arg(potion);
        if (!ingredients) {
            text += "None";
        } else if (potion % 5 == 0) {
            text += QString("Reed Root, Marsh Salt, ").repeated(6);
        } else {
            text += "Peat Truffle, Quaking Moss";
        }
        lines << text;
    }
    // Joining leaves no newline at the end, so the document has exactly one block per potion and
    // block n - 1 holds potion n.
    return lines.join('\n');
}

class LinkedListingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int top = 0;
        for (auto [memo, ingredients] : {std::pair{&first, true}, {&second, false}}) {
            memo->setParent(&window);
            memo->setGeometry(0, top, 305, 145);
            memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            // A scroll bar that is there from the start keeps the wrapping width from changing
            // once the text is long enough to need one.
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memo->setReadOnly(true);
            memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            memo->setPlainText(listing(ingredients));
            top += 160;
        }
        window.resize(305, 305);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Whether a line wraps depends on the font. If potion 5 fitted on one line, the wrapping
        // tests would prove nothing, so a failure here stops the test before its body runs.
        ASSERT_GT(first.document()->findBlockByNumber(4).lineCount(), 1) << "potion 5 wraps";
    }

    // The potion on the memo's top line, by where it is drawn.
    static int topPotion(const QPlainTextEdit& memo) {
        // The point is in viewport coordinates, just inside the top left corner. The result counts
        // from 0, and any line of a wrapped potion gives that potion's number.
        return memo.cursorForPosition(QPoint(2, 2)).blockNumber();
    }
    static int caretPotion(const QPlainTextEdit& memo) { return memo.textCursor().blockNumber(); }

    // Members are destroyed in reverse order: the link goes before the memos it points to, and the
    // memos go before the window. Since they leave their parent as they are destroyed, the window
    // does not try to delete them.
    QWidget window;
    QPlainTextEdit first;
    QPlainTextEdit second;
    LinkedListings linked{&first, &second, &window};
};

struct ScrollCase {
    const char* way;
    std::function<void(QPlainTextEdit&)> scroll;
};

TEST_F(LinkedListingsTest, ScrollingEitherMemoShowsTheSamePotionAtTheOthersTop) {
    const ScrollCase cases[] = {
        {"scroll bar", [](QPlainTextEdit& memo) { memo.verticalScrollBar()->setValue(14); }},
        {"wheel",
         [](QPlainTextEdit& memo) {
             QWidget* viewport = memo.viewport();
             const QPointF at(20, 20);
             // The angle delta of -240 is two ordinary wheel notches of 120 each, turned towards
             // the end of the text.
             QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, -240), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(viewport, &wheel);
         }},
        {"Page Down",
         [](QPlainTextEdit& memo) {
             memo.setFocus();
             QTest::keyClick(&memo, Qt::Key_PageDown);
             QTest::keyClick(&memo, Qt::Key_PageDown);
         }},
    };
    for (const ScrollCase& c : cases) {
        for (auto [leader, follower] : {std::pair{&first, &second}, {&second, &first}}) {
            // Both memos start from the top on each pass, because a scroll bar set to the value it
            // already has reports no change.
            first.verticalScrollBar()->setValue(0);
            second.verticalScrollBar()->setValue(0);
            c.scroll(*leader);
            QApplication::processEvents();
            const int potion = topPotion(*leader);
            // Without this check, a scroll that did nothing would pass, with both memos still at
            // block 0.
            EXPECT_GT(potion, 0) << c.way;
            EXPECT_EQ(topPotion(*follower), potion) << c.way;
            // The potion's first lines stand side by side.
            const QTextCursor start(follower->document()->findBlockByNumber(potion));
            const QTextCursor same(leader->document()->findBlockByNumber(potion));
            // When the leader's top line lies inside a wrapped potion, that potion's first line is
            // above the viewport and its top is negative. Then only the potion numbers are
            // compared.
            if (leader->cursorRect(same).top() >= 0) {
                EXPECT_EQ(follower->cursorRect(start).top(), leader->cursorRect(same).top())
                    << c.way;
            }
        }
    }
}

TEST_F(LinkedListingsTest, AWrappedPotionCountsAsOneAndTheFollowedMemoStaysWhereItWas) {
    // The top line is the second line of potion 5, which wraps.
    const int into = first.document()->findBlockByNumber(4).firstLineNumber() + 1;
    first.verticalScrollBar()->setValue(into);
    QApplication::processEvents();
    EXPECT_EQ(topPotion(second), 4);
    // If the follower's move were sent back to the leader, the first memo would jump to the start
    // of potion 5, one line up.
    EXPECT_EQ(first.verticalScrollBar()->value(), into);
    EXPECT_EQ(topPotion(first), 4);
    // Back the other way: the side effects lead from potion 11's one line.
    second.verticalScrollBar()->setValue(10);
    QApplication::processEvents();
    EXPECT_EQ(second.verticalScrollBar()->value(), 10);
    // Potions 5 and 10 wrap above this one, so the first memo's scroll value is larger than 10
    // although the block is the same.
    EXPECT_EQ(topPotion(first), 10);
}

TEST_F(LinkedListingsTest, TheCaretFollowsToTheSamePotionUnlessTheOtherHasASelection) {
    first.setFocus();
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(&first, Qt::Key_Down);
    }
    const int potion = caretPotion(first);
    EXPECT_GT(potion, 2);  // wrapped potion 5 took more than one Down
    EXPECT_EQ(caretPotion(second), potion);
    // The following caret goes to the start of the potion, wherever in its wrapped text the
    // leading caret stands.
    EXPECT_EQ(second.textCursor().positionInBlock(), 0);
    EXPECT_EQ(topPotion(second), topPotion(first));

    // Tabbing over and moving on there brings the first along.
    second.setFocus();
    QTest::keyClick(&second, Qt::Key_Down);
    // One Down is one potion here, as no side effects wrap. The result also shows that the second
    // memo's caret had really moved to the potion before.
    EXPECT_EQ(caretPotion(first), potion + 1);

    // A selection in the other memo is left alone.
    QTextCursor selected(second.document()->findBlockByNumber(1));
    selected.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    second.setTextCursor(selected);
    first.setFocus();
    QTest::keyClick(&first, Qt::Key_Down);
    // Moving the second memo's caret along would have dropped this selection, which covers the
    // whole of block 1.
    EXPECT_EQ(second.textCursor().selectedText(), "2) None");
}

}  // namespace
}  // namespace vialdex
