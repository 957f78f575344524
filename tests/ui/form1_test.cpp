// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/form1.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextOption>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "data/potion_data.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/about_box.h"
#include "ui/result_description.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

using testing::answerBoxes;
using testing::ShownBox;

// Drives the TForm1 window through real key presses, mouse clicks and pastes, and checks what it
// shows, what it tells a screen reader and which error boxes it raises. A test first writes a data
// folder, or leaves it empty or broken on purpose, and then opens the window on it, because the
// indexes are read while the window is built. After that it chooses an effect with pick or type,
// presses Calculate through calculate, and compares both memos, the count label and the returned
// boxes. Effect files are read later, at the lookup, so a test may still remove one after opening.
// The fixture holds 53 positive and 15 negative effects, and the lookups that succeed on its
// unmodified files list the same four potions, so the effect is told apart by EffectFile or by the
// accessible description.
const QString kFourIngredients = "1) Reed, Ash\n2) Moss, Salt, Ash\n3) \n4) Peat, Reed";
// The third potion covers two edge cases at once: its ingredients are empty yet it keeps its
// number, and a "$" inside its side effects is shown as it stands. The numbers must match those in
// kFourIngredients, since the two memos are read side by side.
const QString kFourSideEffects = "1) Fatigue\n2) None\n3) Drain$Chill\n4) None";
// Serves both as the ingredients memo's tool tip and as its accessible description whenever that
// memo holds no listing.
const QString kIngredientsHint = "The Ingredients Needed Will Appear Here";

// A path inside the data folder as the program spells it: with the system's
// separator ("\\" on Windows).
std::string native(std::string relative) {
    // The string is taken by value, so it can be changed in place. On Windows the preferred
    // separator is a wide character, hence the cast; both separators are ASCII, so nothing is
    // lost.
    std::replace(relative.begin(), relative.end(), '/',
                 static_cast<char>(std::filesystem::path::preferred_separator));
    return relative;
}

// What a screen reader hears of a control besides its name.
QString description(QWidget* widget) {
    // Qt returns null for a widget without an accessible interface. "(none)" keeps that case apart
    // from a control whose description is merely empty.
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    return control ? control->text(QAccessible::Description) : QString("(none)");
}

// Each test gets its own temporary folder and its own window, so files changed by one test cannot
// reach another.
class Form1Test : public ::testing::Test {
  protected:
    // Writes the fixture data folder, then opens the window on it.
    void openWithData() {
        // The folder must be complete before open, because the constructor of TForm1 reads both
        // indexes.
        testing::writeDataFolder(folder);
        open();
    }
    // Opens the window on whatever the folder holds; returns the boxes shown.
    std::vector<ShownBox> open() {
        // The window is built inside answerBoxes because start-up errors are raised from the
        // constructor; built outside it, a box would wait for a user.
        std::vector<ShownBox> boxes =
            answerBoxes([this] { form = std::make_unique<TForm1>(folder.folder()); });
        form->show();
        QApplication::setActiveWindow(form.get());
        // Key presses and focus checks depend on the window being active, and activation arrives
        // asynchronously, so the helper waits for it here rather than in each test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return boxes;
    }

    // Looks a component up by object name and type. A wrong name records a failure but still
    // returns null, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    template <typename T>
    T* child(const char* name) const {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QComboBox* positive() const { return child<QComboBox>("CBPositive"); }
    QComboBox* negative() const { return child<QComboBox>("CBNegative"); }
    QPlainTextEdit* ingredients() const { return child<QPlainTextEdit>("MIngredients"); }
    QPlainTextEdit* sideEffects() const { return child<QPlainTextEdit>("MSideEffects"); }
    QLabel* found() const { return child<QLabel>("LFound"); }

    // The count's ink, drawn right-aligned, lies inside the label: an italic
    // last letter that reaches past its advance is not cut.
    void expectFoundInkInside() const {
        const QLabel* label = found();
        const QFontMetrics metrics(label->font());
        // QRect::right() is the last pixel inside, so adding 1 gives the edge the text is aligned
        // to. With a last pixel of 99 and an advance of 90, the text starts at 10; ink reaching to
        // 91 from there would end at 101, outside the label.
        const int origin =
            label->contentsRect().right() + 1 - metrics.horizontalAdvance(label->text());
        // The bounding rectangle is measured from the text's origin and may start left of it or
        // end beyond the advance, which is the overhang being tested.
        const QRect ink = metrics.boundingRect(label->text()).translated(origin, 0);
        EXPECT_GE(ink.left(), 0) << label->text().toStdString();
        EXPECT_LE(ink.right(), label->width() - 1) << label->text().toStdString();
    }

    // Opens a box's list with F4 and picks the item at row, as a user does.
    void pick(QComboBox* box, int row) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_F4);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible());
        list->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(list, Qt::Key_Return);
    }
    // Clears the box first, then types into its text field, so completion runs after every letter
    // as it does for a user. An empty text just leaves the box empty.
    void type(QComboBox* box, const QString& text) {
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
        // Key by key, letters beyond ASCII too.
        for (const QChar c : text) {
            // The character travels as the event's text with an unknown key code, because letters
            // such as "ä" or "Ω" have no plain ASCII key to click.
            QTest::sendKeyEvent(QTest::Click, box->lineEdit(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
    // Returns the boxes raised by the click, so an empty result means the lookup ended without an
    // error message.
    std::vector<ShownBox> calculate() {
        return answerBoxes(
            [this] { QTest::mouseClick(child<QPushButton>("BCalc"), Qt::LeftButton); });
    }
    // Both memos show the fixture's four potions, heard as effect's.
    void expectFourPotions(const QString& effect) const {
        EXPECT_EQ(ingredients()->toPlainText(), kFourIngredients);
        EXPECT_EQ(sideEffects()->toPlainText(), kFourSideEffects);
        EXPECT_EQ(found()->text(), "4 Potions Found");
        EXPECT_EQ(description(ingredients()), effect + ": 4 Potions Found");
        EXPECT_EQ(description(sideEffects()), effect + ": 4 Potions Found");
    }
    // What the window says aloud from now on, in order.
    std::shared_ptr<std::vector<QString>> listen() const {
        // The list is shared between the caller and the connected lambda, which outlives this
        // call. With the form as context the connection ends when the window is destroyed.
        auto said = std::make_shared<std::vector<QString>>();
        QObject::connect(child<SpokenNotice>("SpokenNotice"), &SpokenNotice::said, form.get(),
                         [said](const QString& text) { said->push_back(text); });
        return said;
    }
    void expectOneBox(const std::vector<ShownBox>& boxes, const QString& text) const {
        // The size is asserted before the first element is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
    }

    // Declared before the form, so it is destroyed after it: the window never outlives the folder
    // it was opened on.
    testing::TempFolder folder;
    std::unique_ptr<TForm1> form;
};

TEST_F(Form1Test, StartsWithBothBoxesFilledAndNothingChosen) {
    // Written and opened in two steps instead of through openWithData, because the test needs the
    // returned boxes to show that start-up raised none.
    testing::writeDataFolder(folder);
    EXPECT_TRUE(open().empty());
    ASSERT_EQ(positive()->count(), 53);
    ASSERT_EQ(negative()->count(), 15);
    EXPECT_EQ(positive()->itemText(0), "Positive 1");
    EXPECT_EQ(positive()->itemText(52), "Positive 53");
    EXPECT_EQ(negative()->itemText(14), "Negative 15");
    EXPECT_EQ(positive()->currentText(), "");
    EXPECT_EQ(negative()->currentText(), "");
    for (QPlainTextEdit* memo : {ingredients(), sideEffects()}) {
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->toPlainText(), "");
    }
    EXPECT_EQ(positive()->toolTip(), "Select The Positive Effect You Want");
    EXPECT_EQ(negative()->toolTip(), "Select The Negative Effect You Want");
    EXPECT_EQ(child<QPushButton>("BCalc")->toolTip(),
              "Press To Look What Ingredients Are Needed For A Potion With The Effect You Chose");
    // Start-up replaces the hints the design gives the memos;
    // MissingPositiveIndexLeavesTheDesignState shows the earlier wording.
    EXPECT_EQ(ingredients()->toolTip(), "The Ingredients Needed Will Appear Here");
    EXPECT_EQ(sideEffects()->toolTip(), "The Side Effects Of Every Potion Will Appear Here");
    EXPECT_EQ(child<QPushButton>("BAbout")->toolTip(), "");
    EXPECT_EQ(form->windowTitle(), "Quellmoor Alchemy Database v1.0");
    EXPECT_TRUE(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

TEST_F(Form1Test, CalculateWithNothingChosenAsksForAnEffect) {
    openWithData();
    EXPECT_TRUE(calculate().empty());
    // The request is written into the ingredients memo rather than raised as a box, which is why
    // calculate returns nothing here.
    EXPECT_EQ(ingredients()->toPlainText(), "Please Select An Effect");
    EXPECT_EQ(sideEffects()->toPlainText(), "");
    EXPECT_EQ(found()->text(), "");
    // No listing: the memo is heard with its hint.
    EXPECT_EQ(description(ingredients()), kIngredientsHint);
}

// One row of the layout table. The geometry is relative to the parent: CBPositive at (16, 56)
// inside GBEffect at (8, 8) stands at (24, 64) in the client area.
struct ComponentCase {
    const char* name;
    const char* parent;
    QRect geometry;
    int fontPixels;
    bool italic;
};

TEST_F(Form1Test, ComponentsStandWhereTheDesignPutsThem) {
    openWithData();
    const ComponentCase cases[] = {
        {"LIngredients", "Form1Client", {208, 16, 85, 23}, 13, true},
        {"LSideEffects", "Form1Client", {208, 192, 103, 23}, 13, true},
        {"GBEffect", "Form1Client", {8, 8, 193, 353}, 13, true},
        {"LPositive", "GBEffect", {16, 32, 125, 23}, 13, true},
        {"LNegative", "GBEffect", {16, 120, 125, 23}, 13, true},
        {"CBPositive", "GBEffect", {16, 56, 161, 24}, 13, false},
        {"CBNegative", "GBEffect", {16, 144, 161, 24}, 13, false},
        {"BCalc", "GBEffect", {24, 200, 145, 97}, 21, true},
        {"BAbout", "GBEffect", {56, 312, 75, 25}, 13, true},
        {"MIngredients", "Form1Client", {208, 40, 305, 145}, 11, false},
        {"MSideEffects", "Form1Client", {208, 216, 305, 145}, 11, false},
    };
    for (const ComponentCase& c : cases) {
        const QWidget* widget = child<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
        // Position and size are compared exactly, so a font or style that pushes a component out
        // of its place fails here.
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        EXPECT_EQ(widget->font().pixelSize(), c.fontPixels) << c.name;
        EXPECT_EQ(widget->font().italic(), c.italic) << c.name;
    }
    // The count label is not in the table because its width follows its text; only its right edge
    // is fixed. PositiveAndNegativeLookupsListTheirPotions checks the same edge again once the
    // label has text.
    EXPECT_EQ(found()->geometry().right() + 1, 505);
}

TEST_F(Form1Test, ScrollBarsAppearOnlyWhenTheWindowIsSmallerThanItsComponents) {
    openWithData();
    auto* area = form->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    // Scroll bars are shown or hidden during layout, so pending events must run before their
    // visibility means anything.
    QApplication::processEvents();
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // The components reach to x = 208 + 305 = 513 and y = 216 + 145 = 361, so 300 by 200 is too
    // small in both directions and both bars are needed.
    form->resize(300, 200);
    QApplication::processEvents();
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    // The components keep their places.
    EXPECT_EQ(child<QWidget>("MSideEffects")->geometry(), QRect(208, 216, 305, 145));
}

TEST_F(Form1Test, OpeningOneListMarksTheOtherBoxAsNotChosen) {
    openWithData();
    // One way of opening a list has to work in both directions, so the boxes are passed in pairs
    // and each is once the one opened and once the other.
    struct Opening {
        QComboBox* box;
        QComboBox* other;
        std::function<void(QComboBox*)> open;
    };
    const std::function<void(QComboBox*)> ways[] = {
        [](QComboBox* box) { QTest::keyClick(box, Qt::Key_F4); },
        [](QComboBox* box) { QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier); },
        [](QComboBox* box) {
            // The arrow at the right end of the box.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
        },
    };
    for (const auto& way : ways) {
        for (auto [box, other] : {std::pair{positive(), negative()}, {negative(), positive()}}) {
            // A text that is neither empty nor "None" makes the change visible; without it, a box
            // left at "None" by the previous pass would satisfy the check.
            other->setEditText("Something");
            box->setFocus();
            way(box);
            EXPECT_TRUE(box->view()->isVisible()) << box->objectName().toStdString();
            EXPECT_EQ(other->currentText(), "None") << box->objectName().toStdString();
            // "None" is set as text only. The unchanged counts show that it was not added to the
            // list, which would shift the row numbers lookups depend on.
            EXPECT_EQ(other->count(), other == positive() ? 53 : 15);
            // The list must be closed before the next pass, or the next key would go to a list
            // already open.
            box->hidePopup();
        }
    }
}

TEST_F(Form1Test, ChoosingWithArrowKeysRunsNoDropDownAndThePositiveNameWins) {
    openWithData();
    positive()->setFocus();
    // The Down key changes the choice without opening the list, so the other box is not set to
    // "None". This is how both boxes can hold an effect at once.
    QTest::keyClick(positive(), Qt::Key_Down);
    negative()->setFocus();
    QTest::keyClick(negative(), Qt::Key_Down);
    EXPECT_EQ(positive()->currentText(), "Positive 1");
    EXPECT_EQ(negative()->currentText(), "Negative 1");
    EXPECT_TRUE(calculate().empty());
    // With both effects chosen the lookup reads p1.dat, not n1.dat: the negative box is not
    // consulted while the positive one holds a name.
    EXPECT_TRUE(form->potionData().EffectFile.string().ends_with(native("/data/p/p1.dat")));
    expectFourPotions("Positive 1");
}

TEST_F(Form1Test, PositiveAndNegativeLookupsListTheirPotions) {
    openWithData();
    // Rows count from zero, so row 2 is "Positive 3" and its file is p3.dat; row 4 of the negative
    // box below is likewise "Negative 5" in n5.dat.
    pick(positive(), 2);
    EXPECT_EQ(positive()->currentText(), "Positive 3");
    EXPECT_EQ(negative()->currentText(), "None");
    EXPECT_TRUE(calculate().empty());
    EXPECT_EQ(form->potionData().EffectFile.string(), folder.folder() + native("data/p/p3.dat"));
    expectFourPotions("Positive 3");
    EXPECT_EQ(found()->geometry().right() + 1, 505);
    EXPECT_GT(found()->width(), 6);
    expectFoundInkInside();

    pick(negative(), 4);
    EXPECT_EQ(positive()->currentText(), "None");
    EXPECT_TRUE(calculate().empty());
    EXPECT_EQ(form->potionData().EffectFile.string(), folder.folder() + native("data/n/n5.dat"));
    expectFourPotions("Negative 5");

    // Again: the same lists and count.
    EXPECT_TRUE(calculate().empty());
    // A repeated lookup must replace the listing; if it appended, the memos would hold eight lines
    // instead of four.
    expectFourPotions("Negative 5");
}

TEST_F(Form1Test, NoneTypedByHandLooksUpTheNegativeBox) {
    openWithData();
    positive()->setFocus();
    // Typing opens no list, so "None" here comes from the keyboard alone. The lookup goes by the
    // box's text, however it got there, and turns to the negative box.
    type(positive(), "None");
    negative()->setFocus();
    QTest::keyClick(negative(), Qt::Key_Down);
    EXPECT_TRUE(calculate().empty());
    EXPECT_EQ(form->potionData().EffectFile.string(), folder.folder() + native("data/n/n1.dat"));
    expectFourPotions("Negative 1");
}

TEST_F(Form1Test, NegativeListClosedWithoutAChoiceFailsWithRangeErrorForMinusOne) {
    openWithData();
    pick(positive(), 0);
    calculate();
    // Emptying the text leaves the negative box without a current item, and Escape closes the list
    // without choosing one. Opening the list has already set the positive box to "None", so
    // Calculate looks up the negative box with index -1.
    negative()->setEditText("");
    negative()->setFocus();
    QTest::keyClick(negative(), Qt::Key_F4);
    QTest::keyClick(negative()->view(), Qt::Key_Escape);
    EXPECT_EQ(positive()->currentText(), "None");
    expectOneBox(calculate(), "List index out of bounds (-1)");
    // This failure comes before any control is changed, unlike an unlisted positive name, which
    // overwrites the ingredients memo first.
    expectFourPotions("Positive 1");
}

TEST_F(Form1Test, UnlistedPositiveNameFailsAndLeavesPositiveChosenShown) {
    openWithData();
    pick(positive(), 0);
    calculate();
    positive()->setFocus();
    type(positive(), "Zzz unknown");
    const auto boxes = calculate();
    // The valid indexes are 0 to 52. A name that matches none of them ends the search at 53, one
    // past the last, and that index is the one reported.
    expectOneBox(boxes, "List index out of bounds (53)");
    EXPECT_EQ(boxes[0].caption, "Vialdex");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, std::vector<QString>{"OK"});
    // The marker text goes into the ingredients memo before the name is resolved, so it stays when
    // the lookup fails. The side effects and the count are written later and keep the previous
    // result.
    EXPECT_EQ(ingredients()->toPlainText(), "positivechosen");
    EXPECT_EQ(sideEffects()->toPlainText(), kFourSideEffects);
    EXPECT_EQ(found()->text(), "4 Potions Found");
    // The message is no listing; the side effects are still the first effect's.
    EXPECT_EQ(description(ingredients()), kIngredientsHint);
    EXPECT_EQ(description(sideEffects()), "Positive 1: 4 Potions Found");
    // The window goes on working.
    pick(positive(), 1);
    EXPECT_TRUE(calculate().empty());
    expectFourPotions("Positive 2");
}

TEST_F(Form1Test, MissingEffectFileShowsItsFullPathWithAFullStop) {
    openWithData();
    // Removed after the window has opened without trouble: a missing effect file is noticed at its
    // lookup, not at start-up.
    std::filesystem::remove(folder.path() / "data/p/p2.dat");
    pick(positive(), 1);
    // The last dot ends the message and is not part of the file name; it is passed through native
    // only because that changes nothing but separators.
    expectOneBox(calculate(), QString::fromStdString("Cannot open file " + folder.folder() +
                                                     native("data/p/p2.dat.")));
    EXPECT_EQ(ingredients()->toPlainText(), "positivechosen");
    EXPECT_EQ(found()->text(), "");
}

TEST_F(Form1Test, EightBitNamesMatchTheirBytes) {
    testing::writeDataFolder(folder);
    folder.write("data/pindex.dat",
                 "K\xE4"
                 "ferwurz \x80*k.dat\r\n" +
                     testing::numberedIndex("Positive", "p", 52));
    folder.write("data/p/k.dat", "Gr\xFCnmoos$\xDF\r\n");
    open();
    EXPECT_EQ(positive()->itemText(0), QString::fromUtf8("Käferwurz €"));
    positive()->setFocus();
    type(positive(), QString::fromUtf8("Käferwurz €"));
    EXPECT_TRUE(calculate().empty());
    EXPECT_EQ(ingredients()->toPlainText(), QString::fromUtf8("1) Grünmoos"));
    EXPECT_EQ(sideEffects()->toPlainText(), QString::fromUtf8("1) ß"));
    EXPECT_EQ(found()->text(), "1 Potion Found");

    // "Ω" has no byte in that 8-bit set, so the name must fail as unlisted rather than match some
    // entry through a replacement character.
    type(positive(), QString::fromUtf8("Käferwurz Ω"));
    expectOneBox(calculate(), "List index out of bounds (53)");
}

TEST_F(Form1Test, MissingPositiveIndexLeavesTheDesignState) {
    // The folder is empty, so start-up stops at the first file it needs. Whatever start-up would
    // have set afterwards keeps its design value: memo texts, hints, and the side-effects memo
    // still editable.
    const auto boxes = open();
    expectOneBox(boxes, QString::fromStdString("Cannot open file " + folder.folder() +
                                               native("data/pindex.dat.")));
    EXPECT_EQ(boxes[0].caption, "Vialdex");
    EXPECT_EQ(positive()->count(), 0);
    EXPECT_EQ(negative()->count(), 0);
    EXPECT_EQ(ingredients()->toPlainText(), "MIngredients");
    EXPECT_EQ(sideEffects()->toPlainText(), "MSideEffects");
    EXPECT_EQ(ingredients()->toolTip(),
              "The Ingredients that make the effect you want will appear here");
    EXPECT_EQ(sideEffects()->toolTip(), "Possible Side-effects of every potion will appear here");
    EXPECT_EQ(positive()->toolTip(), "");
    EXPECT_EQ(child<QPushButton>("BCalc")->toolTip(), "");
    EXPECT_TRUE(ingredients()->isReadOnly());
    EXPECT_FALSE(sideEffects()->isReadOnly());
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, MissingNegativeIndexStillFillsThePositiveBox) {
    testing::writeDataFolder(folder);
    std::filesystem::remove(folder.path() / "data/nindex.dat");
    expectOneBox(open(), QString::fromStdString("Cannot open file " + folder.folder() +
                                                native("data/nindex.dat.")));
    // The positive index is read and its box filled before the negative index is opened, so a
    // failure in the second leaves the first usable.
    EXPECT_EQ(positive()->count(), 53);
    EXPECT_EQ(positive()->currentText(), "");
    EXPECT_EQ(negative()->count(), 0);
}

// A broken index (lost line breaks) is refused at start-up at once, naming
// its file and line, and leaves the window as any start-up failure does.
TEST_F(Form1Test, IndexLineTooLongIsRefusedAtStartUp) {
    testing::writeDataFolder(folder);
    const std::string joined = testing::numberedIndex("Negative", "n", 15);
    std::string lost;
    // Dropping every carriage return and line feed joins the fifteen entries into one line, as a
    // file that lost its line breaks would look.
    for (const char c : joined) {
        if (c != '\r' && c != '\n') {
            lost += c;
        }
    }
    // Adding a full limit's worth of letters takes the line past the limit however long the joined
    // names are. The size reported is that of the text alone, without the closing line break.
    lost += std::string(kMaxIndexLineBytes, 'x');
    folder.write("data/nindex.dat", lost + "\r\n");
    expectOneBox(open(), QString::fromStdString("Cannot read " + folder.folder() +
                                                native("data/nindex.dat: line 1 has ") +
                                                std::to_string(lost.size()) +
                                                " bytes, more than the 4096 an index line may "
                                                "have."));
    EXPECT_EQ(positive()->count(), 53);
    EXPECT_EQ(negative()->count(), 0);
}

TEST_F(Form1Test, ShortPositiveIndexHandsNoNameToTheBox) {
    testing::writeDataFolder(folder);
    folder.write("data/pindex.dat", testing::numberedIndex("Positive", "p", 40));
    // Forty names have indexes 0 to 39, so asking for the next one fails at 40. The names already
    // read stay in PositiveNames, but the box gets none of them, so a partial list is never
    // offered.
    expectOneBox(open(), "List index out of bounds (40)");
    EXPECT_EQ(positive()->count(), 0);
    EXPECT_EQ(form->potionData().PositiveNames.count(), 40);
}

TEST_F(Form1Test, TypingCompletesToTheFirstMatchAndNeverAddsAnItem) {
    openWithData();
    positive()->setFocus();
    // Matching ignores case and the result takes the list's spelling. "Positive 20" and its
    // neighbours also begin with these letters, but "Positive 2" comes first.
    type(positive(), "posITIVE 2");
    EXPECT_EQ(positive()->currentText(), "Positive 2");
    type(positive(), "pos");
    EXPECT_EQ(positive()->lineEdit()->text(), "Positive 1");
    // The three typed letters stay in front of the cursor and the seven completed ones are
    // selected, so the next key typed replaces them.
    EXPECT_EQ(positive()->lineEdit()->selectedText(), "itive 1");
    type(positive(), "Brand new");
    // An editable QComboBox by default adds the typed text to its list on Return; the count of 53
    // shows that this one does not.
    QTest::keyClick(positive()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(positive()->count(), 53);
    EXPECT_EQ(positive()->findText("Brand new"), -1);
}

TEST_F(Form1Test, DeletingNeverCompletesAndTypingOverAChoiceDoes) {
    openWithData();
    positive()->setFocus();
    // A name chosen with the arrow keys loses its last letter to Backspace.
    QTest::keyClick(positive(), Qt::Key_Down);
    EXPECT_EQ(positive()->currentText(), "Positive 1");
    QTest::keyClick(positive()->lineEdit(), Qt::Key_End);
    QTest::keyClick(positive()->lineEdit(), Qt::Key_Backspace);
    // Were deletion to trigger completion, "Positive " would at once become "Positive 1" again and
    // Backspace could never shorten the name.
    EXPECT_EQ(positive()->lineEdit()->text(), "Positive ");
    EXPECT_EQ(positive()->lineEdit()->selectedText(), "");
    // Keys sent to the box, as a window system sends them, complete too.
    positive()->lineEdit()->clear();
    QTest::keyClicks(positive(), "posi");
    EXPECT_EQ(positive()->lineEdit()->text(), "Positive 1");
    EXPECT_EQ(positive()->lineEdit()->selectedText(), "tive 1");
    // Typing over the whole text completes afresh, even to a shorter text.
    type(positive(), "Positive 12");
    // The new text is one character shorter than the old one, so a rule that only compared lengths
    // would take it for a deletion and not complete it.
    positive()->lineEdit()->selectAll();
    QTest::keyClicks(positive()->lineEdit(), "positive 4");
    EXPECT_EQ(positive()->lineEdit()->text(), "Positive 4");
}

TEST_F(Form1Test, OpenListShowsAtMostEightItems) {
    openWithData();
    positive()->setFocus();
    QTest::keyClick(positive(), Qt::Key_F4);
    QAbstractItemView* list = positive()->view();
    ASSERT_TRUE(list->isVisible());
    const int rowHeight = list->sizeHintForRow(0);
    // Integer division drops a partly visible row, so only rows shown in full are counted.
    const int rowsShown = list->viewport()->height() / rowHeight;
    EXPECT_EQ(rowsShown, 8);
    positive()->hidePopup();
}

TEST_F(Form1Test, FocusStartsInThePositiveBoxAndTabsInDesignOrder) {
    openWithData();
    const auto focusName = [] {
        QWidget* focus = QApplication::focusWidget();
        // An editable box's text field stands for the box.
        if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget())) {
            focus = focus->parentWidget();
        }
        return focus ? focus->objectName() : QString();
    };
    EXPECT_EQ(focusName(), "CBPositive");
    // The last entry is the first box again, which proves that the tab order closes into a ring.
    for (const char* next :
         {"CBNegative", "BCalc", "BAbout", "MIngredients", "MSideEffects", "CBPositive"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier);
        // A memo takes Tab as text unless it is read-only; both are, after start-up.
        EXPECT_EQ(focusName(), next);
    }
}

TEST_F(Form1Test, HintsFollowThePlatformsUsualTiming) {
    openWithData();
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    // BAbout is left out because it has no hint. The durations are in milliseconds.
    for (const char* name : {"CBPositive", "CBNegative", "BCalc", "MIngredients", "MSideEffects"}) {
        EXPECT_EQ(child<QWidget>(name)->toolTipDuration(), 2500) << name;
    }
}

TEST_F(Form1Test, ScreenReadersHearEveryControlByItsName) {
    openWithData();
    const auto name = [this](const char* objectName) {
        QAccessibleInterface* control =
            QAccessible::queryAccessibleInterface(child<QWidget>(objectName));
        return control ? control->text(QAccessible::Name) : QString("(none)");
    };
    // The window is a frame named by its caption, as a main window is.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Quellmoor Alchemy Database v1.0");
    EXPECT_EQ(description(ingredients()), kIngredientsHint);
    EXPECT_EQ(name("MIngredients"), "Ingredients");
    EXPECT_EQ(name("MSideEffects"), "Side Effects");
    EXPECT_EQ(name("GBEffect"), "Effect");
    EXPECT_EQ(name("BCalc"), "Calculate");
    EXPECT_EQ(name("BAbout"), "About");
    // Every label on screen is heard as it reads, whatever a lookup left: a
    // listing, a message or a failure.
    const auto expectLabelsHeardAsShown = [this](const char* after) {
        // Goes over every label of the window, so a label added later is checked too. Hidden ones
        // are skipped because a user does not see them.
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            if (label->isVisible()) {
                QAccessibleInterface* control =
                    QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
                ASSERT_NE(control, nullptr);
                EXPECT_EQ(control->text(QAccessible::Name), label->text())
                    << label->objectName().toStdString() << " after " << after;
            }
        }
    };
    pick(positive(), 0);
    calculate();
    EXPECT_EQ(name("LFound"), "4 Potions Found");
    expectLabelsHeardAsShown("a listing");
    // The earlier pick left the negative box at "None". An empty positive box beside it counts as
    // nothing chosen, which produces the message rather than an error.
    positive()->setEditText("");
    calculate();
    expectLabelsHeardAsShown("a message");
    type(positive(), "Zzz unknown");
    calculate();
    expectLabelsHeardAsShown("a failure");
    // Neither the message nor the failure touches the count, so the label still reads as it did
    // after the listing.
    EXPECT_EQ(name("LFound"), "4 Potions Found");
    for (auto [box, label] :
         {std::pair{"CBPositive", "Positive Effect"}, {"CBNegative", "Negative Effect"}}) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(child<QWidget>(box));
        ASSERT_NE(control, nullptr);
        QStringList labels;
        for (const auto& relation : control->relations(QAccessible::Label)) {
            labels << relation.first->text(QAccessible::Name);
        }
        // The group box labels its children too.
        EXPECT_TRUE(labels.contains(label)) << box;
        EXPECT_EQ(control->text(QAccessible::Description), child<QWidget>(box)->toolTip());
    }
}

// After "Positive 1" was looked up: one box's list item picked, or a text
// typed into the positive box, then Calculate.
struct HeardCase {
    // Also becomes the last part of the test's name, so gtest requires it to be unique and made of
    // letters, digits and underscores.
    const char* name;
    // Matters only when row is not -1; typed text always goes to the positive box.
    bool negativeBox;
    int row;            // picked, or -1
    const char* typed;  // typed when nothing is picked
    std::vector<QString> said;
    QString ingredients;  // the memos' descriptions afterwards
    QString sideEffects;
    size_t boxes;
    // Found by gtest when it prints a parameter, so a failure shows the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const HeardCase& c, std::ostream* os) { *os << c.name; }
};

class Form1Heard : public Form1Test, public ::testing::WithParamInterface<HeardCase> {};

// The description both memos carry after the first lookup. A case that expects it afterwards says
// that the memo kept that older listing.
const QString kFirstHeard = "Positive 1: 4 Potions Found";

// What a screen reader is told after Calculate: the effect with its count,
// the message shown, or nothing besides the error box; each memo is heard as
// the listing of the effect it shows.
TEST_P(Form1Heard, AfterCalculateTheEffectWithItsCountOrTheMessageIsSaid) {
    const HeardCase& c = GetParam();
    testing::writeDataFolder(folder);
    // Two files are replaced to get counts the fixture lacks: one potion, for the singular "1
    // Potion Found", and an empty file, for zero.
    folder.write("data/p/p5.dat", "Reed$Fatigue\r\n");
    folder.write("data/n/n2.dat", "");
    open();
    pick(positive(), 0);
    calculate();
    // Attached after the first lookup, so its announcement is not recorded and each case sees only
    // what follows.
    const auto said = listen();
    if (c.row >= 0) {
        pick(c.negativeBox ? negative() : positive(), c.row);
    } else {
        type(positive(), c.typed);
    }
    EXPECT_EQ(calculate().size(), c.boxes);
    EXPECT_EQ(*said, c.said);
    EXPECT_EQ(description(ingredients()), c.ingredients);
    EXPECT_EQ(description(sideEffects()), c.sideEffects);
}

// The two cases without a listing differ in how they are reported: the message is spoken and
// raises no box, while the failed lookup raises one box and speaks nothing. In both, the side
// effects keep the first effect's description.
INSTANTIATE_TEST_SUITE_P(
    Cases, Form1Heard,
    ::testing::Values(
        HeardCase{"APositiveListing",
                  false,
                  2,
                  nullptr,
                  {"Positive 3: 4 Potions Found"},
                  "Positive 3: 4 Potions Found",
                  "Positive 3: 4 Potions Found",
                  0},
        HeardCase{"OnePotion",
                  false,
                  4,
                  nullptr,
                  {"Positive 5: 1 Potion Found"},
                  "Positive 5: 1 Potion Found",
                  "Positive 5: 1 Potion Found",
                  0},
        HeardCase{"ANegativeListingOfNone",
                  true,
                  1,
                  nullptr,
                  {"Negative 2: 0 Potions Found"},
                  "Negative 2: 0 Potions Found",
                  "Negative 2: 0 Potions Found",
                  0},
        HeardCase{"NothingChosen",
                  false,
                  -1,
                  "",
                  {"Please Select An Effect"},
                  kIngredientsHint,
                  kFirstHeard,
                  0},
        HeardCase{"AFailedLookup", false, -1, "Zzz unknown", {}, kIngredientsHint, kFirstHeard, 1}),
    [](const ::testing::TestParamInfo<HeardCase>& test) { return std::string(test.param.name); });

// Opening one box's list sets the other to "None": said once, after the box
// has had its list and current item said (the list's opening is over before
// it is), unless the other box read "None" or nothing before.
TEST_F(Form1Test, OpeningAListSaysOnceThatTheOtherBoxTurnedNone) {
    openWithData();
    const auto said = listen();
    for (auto [box, other, otherName] : {std::tuple{positive(), negative(), "Negative Effect"},
                                         std::tuple{negative(), positive(), "Positive Effect"}}) {
        // Only "Something" is a change worth saying. "None" does not change, and an empty box
        // loses no choice by turning to "None".
        for (const char* before : {"Something", "None", ""}) {
            other->setEditText(before);
            box->setFocus();
            // Drops whatever the set-up or the previous pass said, so that the checks below
            // concern this opening alone.
            said->clear();
            QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(box->view()->isVisible());
            EXPECT_EQ(other->currentText(), "None");
            // The text has already changed here but nothing has been said: the notice waits for
            // the event loop, which runs at the processEvents call below.
            EXPECT_TRUE(said->empty())
                << "while the list opens, " << otherName << " read " << before;
            QCoreApplication::processEvents();
            const std::vector<QString> expected =
                QString(before).isEmpty() || QString(before) == "None"
                    ? std::vector<QString>{}
                    : std::vector<QString>{QString(otherName) + ": None"};
            EXPECT_EQ(*said, expected) << otherName << " read " << before;
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            // Closing the list must not repeat the notice, so the same expectation is checked
            // again after the events of the closing.
            EXPECT_EQ(*said, expected) << "closing, " << otherName << " read " << before;
        }
    }
}

TEST_F(Form1Test, TheRealErrorBoxIsModalOverTheWindowAndClosesWithOK) {
    openWithData();
    positive()->setFocus();
    type(positive(), "Zzz unknown");
    // Works on the dialog itself while it is open, where the other error tests only read the
    // records collected by answerBoxes. Return must reach the OK button and close it.
    const bool answered = testing::whileModal(
        [this] { QTest::mouseClick(child<QPushButton>("BCalc"), Qt::LeftButton); },
        [](QWidget& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Vialdex");
            EXPECT_EQ(box->text(), "List index out of bounds (53)");
            QTest::keyClick(&dialog, Qt::Key_Return);
            EXPECT_FALSE(dialog.isVisible());
        });
    EXPECT_TRUE(answered);
    EXPECT_EQ(ingredients()->toPlainText(), "positivechosen");
}

TEST_F(Form1Test, TextFromTheDataFolderIsShownAsWrittenNeverAsMarkup) {
    testing::writeDataFolder(folder);
    // Both effects are in the index but have no file, so the error message has to quote the file
    // name, with a tag in one and an entity in the other. Read as rich text, "<b>" would vanish
    // and "&lt;" would turn into "<".
    const std::string markup[] = {"Bold*<b>bold</b>.dat", "Less*x&lt;y.dat"};
    folder.write("data/pindex.dat", markup[0] + "\r\n" + markup[1] + "\r\n" +
                                        testing::numberedIndex("Positive", "p", 51));
    open();
    for (int row = 0; row < 2; ++row) {
        pick(positive(), row);
        const auto boxes = calculate();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].format, Qt::PlainText);
        // The name starts after the "*": in the first entry that is position 4, so the text from
        // position 5 on. It is not passed through native, because a "/" inside the tag must appear
        // as it was written.
        EXPECT_EQ(boxes[0].text,
                  QString::fromStdString("Cannot open file " + folder.folder() + native("data/p/") +
                                         markup[row].substr(markup[row].find('*') + 1) + "."));
    }
    EXPECT_EQ(found()->textFormat(), Qt::PlainText);
}

TEST_F(Form1Test, AListingTooLargeIsRefusedBeforeAnyControlChanges) {
    testing::writeDataFolder(folder);
    // Each bare line feed counts as a potion, so one more than the limit gives the smallest file
    // that must be refused.
    folder.write("data/p/p2.dat", std::string(kMaxListedPotions + 1, '\n'));
    open();
    pick(positive(), 0);
    EXPECT_TRUE(calculate().empty());
    pick(positive(), 1);
    expectOneBox(
        calculate(),
        QString::fromStdString("Cannot list " + folder.folder() + native("data/p/p2.dat: ") +
                               std::to_string(kMaxListedPotions + 1) + " potions, more than the " +
                               std::to_string(kMaxListedPotions) + " a listing can show."));
    // The whole earlier listing is intact, including the ingredients, so the size is checked
    // before "positivechosen" or anything else is written.
    expectFourPotions("Positive 1");
}

// The longest name an index line may hold.
TEST_F(Form1Test, ANameOfAnyAllowedLengthPickedFromTheListResolves) {
    testing::writeDataFolder(folder);
    // "*p1.dat" takes the remaining 7 bytes, so the line is exactly as long as the limit allows;
    // one more letter would have it refused at start-up.
    const std::string longName(kMaxIndexLineBytes - 7, 'L');
    folder.write("data/pindex.dat",
                 longName + "*p1.dat\r\n" + testing::numberedIndex("Positive", "p", 52));
    open();
    pick(positive(), 0);
    EXPECT_EQ(positive()->currentText().size(), static_cast<qsizetype>(longName.size()));
    EXPECT_TRUE(calculate().empty());
    expectFourPotions(QString::fromStdString(longName));
}

// No found name is longer than an index line less its "*": a paste is cut
// there, wherever it lands, so no clipboard makes a box hold (and lay out)
// more. Each box draws afterwards, and a cut name is looked up as any name.
TEST_F(Form1Test, APasteIsCutToTheLongestNameThatCanBeFound) {
    openWithData();
    const auto limit = static_cast<qsizetype>(kMaxEffectNameBytes);
    const auto run = [](char c, qsizetype n) { return QString(n, QLatin1Char(c)); };
    struct Case {
        const char* name;
        QString before;
        int cursor;  // -1 selects the whole text
        QString clipboard;
        QString after;
    };
    const Case cases[] = {
        {"one past the limit", "", 0, run('a', limit + 1), run('a', limit)},
        {"megabytes", "", 0, run('b', qsizetype{4} << 20), run('b', limit)},
        {"a limit's worth in the middle", "Bog Sight", 3, run('c', limit),
         "Bog" + run('c', limit - 9) + " Sight"},
        {"over the whole text", "Positive 1", -1, run('d', limit + 5), run('d', limit)},
        {"a name", "", 0, "Positive 2", "Positive 2"},
    };
    for (QComboBox* box : {positive(), negative()}) {
        for (const Case& c : cases) {
            QLineEdit* edit = box->lineEdit();
            edit->setText(c.before);
            if (c.cursor < 0) {
                edit->selectAll();
            } else {
                edit->setCursorPosition(c.cursor);
            }
            QApplication::clipboard()->setText(c.clipboard);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text().size(), c.after.size()) << c.name;
            // Compared as a plain condition so that a failure does not print thousands of
            // characters; the size check above gives the useful number.
            EXPECT_TRUE(edit->text() == c.after) << c.name;
            // Rendering the box forces the long text to be laid out and painted, not just stored.
            EXPECT_FALSE(box->grab().isNull()) << c.name;
        }
        // Typed letters stop at the limit too.
        box->lineEdit()->setText(run('e', limit));
        QTest::keyClicks(box->lineEdit(), "ef");
        EXPECT_EQ(box->lineEdit()->text().size(), limit);
    }
    negative()->setEditText("None");
    positive()->lineEdit()->setText("");
    QApplication::clipboard()->setText(run('f', limit * 2));
    QTest::keyClick(positive()->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    // The pasted text fills the box to the limit and matches no name, so it ends as an ordinary
    // unlisted name with its index error.
    expectOneBox(calculate(), "List index out of bounds (53)");
}

TEST_F(Form1Test, AWordLongerThanTheMemoWrapsAnywhereAndOrdinaryLinesAtSpaces) {
    testing::writeDataFolder(folder);
    // A single word of 5000 letters on each side of the "$" fits no memo line. The 4096 byte limit
    // applies to index lines, not to lines of an effect file.
    folder.write("data/p/p2.dat", std::string(5000, 'w') + "$" + std::string(5000, 's') + "\r\n");
    open();
    // The long listing comes first, so the second pass also shows that the wrap mode is chosen
    // anew for each listing and goes back for ordinary text.
    for (const auto& [row, mode] : {std::pair{1, QTextOption::WrapAnywhere},
                                    {0, QTextOption::WrapAtWordBoundaryOrAnywhere}}) {
        pick(positive(), row);
        EXPECT_TRUE(calculate().empty());
        for (QPlainTextEdit* memo : {ingredients(), sideEffects()}) {
            EXPECT_EQ(memo->wordWrapMode(), mode) << row;
            EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        }
    }
}

TEST_F(Form1Test, EnterPressesAFocusedButtonButNotFromAnEffectBox) {
    openWithData();
    pick(positive(), 0);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers{}},
                                         {Qt::Key_Enter, Qt::KeypadModifier}}) {
        // Emptied in each pass, so text in the memo can only come from a Calculate run by the key
        // just pressed.
        ingredients()->clear();
        positive()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        // Enter in an effect box must not trigger Calculate; the count of 53 further down shows
        // that it adds no item either.
        EXPECT_EQ(ingredients()->toPlainText(), "");
        child<QPushButton>("BCalc")->setFocus();
        EXPECT_TRUE(answerBoxes([&] {
                        QTest::keyClick(child<QPushButton>("BCalc"), key, modifiers);
                    }).empty());
        expectFourPotions("Positive 1");
        EXPECT_EQ(positive()->count(), 53);
    }
    child<QPushButton>("BAbout")->setFocus();
    EXPECT_TRUE(testing::whileModal(
        [this] { QTest::keyClick(child<QPushButton>("BAbout"), Qt::Key_Return); },
        [&](QWidget& dialog) { EXPECT_EQ(&dialog, form->findChild<TAboutBox*>()); }));
}

TEST_F(Form1Test, AltUpOpensAndClosesTheListLikeAltDown) {
    openWithData();
    positive()->setEditText("Something");
    negative()->setFocus();
    QTest::keyClick(negative(), Qt::Key_Up, Qt::AltModifier);
    ASSERT_TRUE(negative()->view()->isVisible());
    EXPECT_EQ(positive()->currentText(), "None");
    // Sent to the list instead of the box, since the open list is what receives keys from the
    // user.
    QTest::keyClick(negative()->view(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(negative()->view()->isVisible());
}

TEST_F(Form1Test, TabLeavesEitherMemoAlsoWhileTheSideEffectsMemoIsEditable) {
    open();  // no data folder: the side-effects memo stays editable
    ASSERT_FALSE(sideEffects()->isReadOnly());
    sideEffects()->setFocus();
    QTest::keyClick(sideEffects(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), sideEffects());
    // An editable QPlainTextEdit normally takes Tab as a character, so the unchanged text matters
    // as much as the moved focus.
    EXPECT_EQ(sideEffects()->toPlainText(), "MSideEffects");
    ingredients()->setFocus();
    QTest::keyClick(ingredients(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), ingredients());
}

TEST_F(Form1Test, TabFromTheIngredientsLandsOnTheSamePotionInTheSideEffects) {
    openWithData();
    pick(positive(), 0);
    EXPECT_TRUE(calculate().empty());
    ingredients()->setFocus();
    // The cursor starts on the first potion and two steps down reach the third. The fixture's
    // lines are short enough not to wrap, so one step is one potion.
    QTest::keyClick(ingredients(), Qt::Key_Down);
    QTest::keyClick(ingredients(), Qt::Key_Down);
    QTest::keyClick(ingredients(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sideEffects());
    // Compares the text block holding the cursor, not the scroll position: Tab has to carry the
    // line over, so that the user arrives at the side effects of the potion just read.
    EXPECT_EQ(sideEffects()->textCursor().block().text(), "3) Drain$Chill");
}

}  // namespace
}  // namespace vialdex
