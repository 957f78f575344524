// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/form1.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

using testing::kLeftOpen;

// Drives the about box as a user would, both on its own and through the main window's button, and
// checks how it opens, closes, remembers its place, speaks to a screen reader and is laid out. A
// modal box blocks its caller, so the tests hand over two functions: one that opens the box and
// one that acts, and closes it, while it is up. The fixture holds a single box for the length of a
// test, which lets a test open it repeatedly and see what it keeps. Layout tests call show()
// before they measure.
class AboutBoxTest : public ::testing::Test {
  protected:
    // Runs open(), which shows the box modally; once it is the active modal
    // window, act() runs as the user's input.
    void whileOpen(const std::function<void()>& open, const std::function<void()>& act) {
        // exec() returns only once the box is closed, so act has to run from inside its event loop
        // and end by closing the box.
        EXPECT_TRUE(testing::whileModal(open, [&](QWidget& dialog) {
            EXPECT_EQ(&dialog, box.get());
            act();
        })) << "the box did not come up as the active modal window";
    }
    void execWhile(const std::function<void()>& act) {
        whileOpen([this] { box->exec(); }, act);
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        // A miss is recorded as a failure but does not stop the test; the null pointer goes back
        // to the caller.
        T* found = box->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* ok() const { return child<QPushButton>("OKButton"); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whichever widget has the focus, as typed ones do, so a press also depends on
        // the focus being right.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    std::unique_ptr<TAboutBox> box = std::make_unique<TAboutBox>();
};

TEST_F(AboutBoxTest, AboutButtonOpensTheBoxModallyWithFocusOnOK) {
    testing::TempFolder folder;
    testing::writeDataFolder(folder);
    TForm1 form(folder.folder());
    form.show();
    // QApplication::focusWidget() is null while no window of the program is active, so the form
    // has to be active before focus and keys mean anything.
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* memo = form.findChild<QPlainTextEdit*>("MIngredients");
    auto* calculate = form.findChild<QPushButton*>("BCalc");
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(calculate, nullptr);
    ASSERT_EQ(memo->toPlainText(), "");

    TAboutBox* shown = nullptr;
    EXPECT_TRUE(testing::whileModal(
        [&] { QTest::mouseClick(form.findChild<QPushButton*>("BAbout"), Qt::LeftButton); },
        [&](QWidget& dialog) {
            // A child of the window, made at the first "About".
            shown = form.findChild<TAboutBox*>();
            EXPECT_EQ(&dialog, shown);
            EXPECT_TRUE(dialog.isModal());
            EXPECT_EQ(QApplication::focusWidget(), dialog.findChild<QPushButton*>("OKButton"));
            // A click on the main window goes nowhere meanwhile.
            QWindow* main = form.windowHandle();
            // Sent to the QWindow on purpose: a click aimed at the widget would be delivered to
            // the button directly, past the modal block. The button's centre is mapped to the
            // screen and back into the coordinates of the window.
            QTest::mouseClick(
                main, Qt::LeftButton, {},
                main->mapFromGlobal(calculate->mapToGlobal(calculate->rect().center())));
            QApplication::processEvents();
            EXPECT_EQ(memo->toPlainText(), "");
            // Closes the box, which lets the click on "About" return.
            press(Qt::Key_Return);
        }));
    ASSERT_NE(shown, nullptr);
    // The pointer is still good here, because closing only hides the box and the form keeps it as
    // a child.
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(shown->result(), QDialog::Accepted);
    EXPECT_EQ(memo->toPlainText(), "");
}

// Needs no fixture, since the box in question is the form's own.
TEST(AboutBoxOfTheWindow, IsMadeAtTheFirstAboutAndKeptForTheNext) {
    testing::TempFolder folder;
    testing::writeDataFolder(folder);
    TForm1 form(folder.folder());
    form.show();
    std::vector<QWidget*> shown;
    for (int time = 0; time < 2; ++time) {
        EXPECT_TRUE(testing::whileModal(
            [&] { QTest::mouseClick(form.findChild<QPushButton*>("BAbout"), Qt::LeftButton); },
            [&](QWidget& dialog) {
                EXPECT_NE(qobject_cast<TAboutBox*>(&dialog), nullptr);
                shown.push_back(&dialog);
                // QDialog turns Return into a click on its default button, so the key can go to
                // the box itself.
                QTest::keyClick(&dialog, Qt::Key_Return);
            }));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(AboutBoxTest, ClosesWithOKFromTheButtonAndWithCancelFromTheWindow) {
    struct Closing {
        const char* way;
        std::function<void()> close;
        int result;
    };
    // The actions are stored as functions because they need an open box: the focus widget and the
    // native window are looked up when close() is called, not when the table is built.
    const Closing closings[] = {
        {"Enter", [] { press(Qt::Key_Return); }, QDialog::Accepted},
        {"keypad Enter", [] { press(Qt::Key_Enter, Qt::KeypadModifier); }, QDialog::Accepted},
        {"space bar", [] { press(Qt::Key_Space); }, QDialog::Accepted},
        {"OK clicked", [this] { QTest::mouseClick(ok(), Qt::LeftButton); }, QDialog::Accepted},
        // The close box and Alt+F4 reach the window as a close request.
        {"window closed", [this] { box->windowHandle()->close(); }, QDialog::Rejected},
        {"close()", [this] { box->close(); }, QDialog::Rejected},
    };
    for (const Closing& closing : closings) {
        // The same box each time, as the program keeps it.
        int result = kLeftOpen - 1;
        whileOpen([&] { result = box->exec(); },
                  [&] {
                      // Checked at each opening, as the key presses below reach OK only through
                      // the focus.
                      EXPECT_EQ(QApplication::focusWidget(), ok()) << closing.way;
                      closing.close();
                  });
        EXPECT_EQ(result, closing.result) << closing.way;
        EXPECT_FALSE(box->isVisible()) << closing.way;
    }
}

TEST_F(AboutBoxTest, EscLeavesItOpenAndTheWindowCanStillBeClosed) {
    int result = kLeftOpen - 1;
    whileOpen([&] { result = box->exec(); },
              [&] {
                  // Esc goes in by two routes, through the focused button and straight to the box,
                  // since a plain QDialog rejects itself on that key.
                  press(Qt::Key_Escape);
                  QTest::keyClick(box.get(), Qt::Key_Escape);
                  QApplication::processEvents();
                  // Has to be checked before the close: Esc on a plain QDialog would also give
                  // Rejected, so the result alone could not tell the two apart.
                  EXPECT_TRUE(box->isVisible());
                  box->windowHandle()->close();
              });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(AboutBoxTest, OpensCentredFirstAndThenWhereItWasLeft) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint first;
    execWhile([&] {
        first = box->pos();
        // Centres are whole pixels, so each axis may be off by one through rounding; 1 + 1 gives
        // the allowed 2.
        const QPoint offCentre = box->frameGeometry().center() - screen.center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << "," << offCentre.y();
        press(Qt::Key_Return);
    });
    // Left unmoved, it comes back to the same place.
    execWhile([&] {
        EXPECT_EQ(box->pos(), first);
        press(Qt::Key_Return);
    });
    // Moved as a window manager moves it: the program does not ask for it.
    const QPoint moved = first + QPoint(-123, 45);
    execWhile([&] {
        // pos() changes only once the move event has come back from the window system, hence the
        // wait. Both positions include the frame, so they can be compared directly. From (487,
        // 225) the box would go to (364, 270).
        box->windowHandle()->setFramePosition(moved);
        EXPECT_TRUE(QTest::qWaitFor([&] { return box->pos() == moved; }));
        box->windowHandle()->close();
    });
    // Two rounds show that the place outlasts more than one reopening, and closing with OK as well
    // as from the window.
    for (int again = 0; again < 2; ++again) {
        execWhile([&] {
            EXPECT_EQ(box->pos(), moved);
            press(Qt::Key_Space);
        });
    }
}

TEST_F(AboutBoxTest, IsAFixedDialogNamedAboutThatOnlyOKCanFocus) {
    EXPECT_EQ(box->size(), QSize(306, 350));
    // Equal limits are what keep the user from resizing the box.
    EXPECT_EQ(box->minimumSize(), box->maximumSize());
    const Qt::WindowFlags flags = box->windowFlags();
    // The window type is compared whole under the mask, because Qt::Dialog includes the bit of
    // Qt::Window and a plain bit test would accept other types.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowContextHelpButtonHint));
    EXPECT_FALSE(box->windowIcon().isNull());
    // family() gives the face that was asked for, not the one found, so this holds on systems
    // without that font.
    EXPECT_EQ(box->font().family(), "MS Sans Serif");
    EXPECT_EQ(box->font().pixelSize(), 11);
    EXPECT_TRUE(ok()->isDefault());
    for (const QWidget* widget : box->findChildren<QWidget*>()) {
        // Comparing two truth values checks both sides at once: OK must accept the focus, and no
        // other widget below the box may.
        EXPECT_EQ(widget->focusPolicy() != Qt::NoFocus, widget == ok())
            << widget->objectName().toStdString();
    }
    const auto spoken = [](QObject* object) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
        // An object without an accessible interface yields a readable text in the failure instead
        // of a null dereference.
        return control ? control->text(QAccessible::Name) : QString("(none)");
    };
    EXPECT_EQ(spoken(box.get()), "About");
    EXPECT_EQ(spoken(ok()), "OK");
    EXPECT_EQ(spoken(child("Comments5")), "bugs@vialdex.example");
    EXPECT_EQ(spoken(child("ProgramIcon")), "Vialdex logo");
    // Read whole when the box opens: every label, row by row.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box.get())->text(QAccessible::Description),
              QString::fromUtf8("Vialdex Version 1. 0\n"
                                "Copyright \u00A9 2026 The Vialdex Authors\n"
                                "Logo \u00A9 2026 The Vialdex Authors\n"
                                "Comments: This is the very first version of the\n"
                                "Quellmoor Alchemy Database.\n"
                                "Please Report any bugs to:\n"
                                "bugs@vialdex.example\n"
                                "Special Thanx to: Every tester\n"
                                "All recipe keepers"));
    // No label is loose: a screen reader reads loose labels as the box opens
    // besides its description, leaving out those of fewer than three words.
    for (const char* name :
         {"ProductName", "Version", "Copyright", "Copyright2", "Comments", "Comments2", "Comments3",
          "Comments4", "Comments5", "SpecialTHX", "SpecialTHX1", "SpecialTHX2"}) {
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(child(name));
        ASSERT_NE(label, nullptr);
        const auto labelled = label->relations(QAccessible::Labelled);
        // Has to stop the test on a mismatch, because the next line reads the first entry.
        ASSERT_EQ(labelled.size(), 1) << name;
        EXPECT_EQ(labelled[0].first->object(), child("Panel1")) << name;
    }
}

TEST_F(AboutBoxTest, PanelLogoAndButtonStandWhereTheDesignPutsThem) {
    // Each geometry is x, y, width and height within the parent, which is why the parent is
    // checked too. The logo at (8, 8) in a panel at (8, 8) stands at (16, 16) in the box.
    const struct {
        const char* name;
        const char* parent;
        QRect geometry;
    } cases[] = {
        {"Panel1", "AboutBox", {8, 8, 289, 297}},
        {"ProgramIcon", "Panel1", {8, 8, 65, 57}},
        {"OKButton", "AboutBox", {111, 316, 75, 25}},
    };
    for (const auto& c : cases) {
        const QWidget* widget = child(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), c.parent) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }
    const auto* panel = child<QFrame>("Panel1");
    EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    EXPECT_FALSE(panel->autoFillBackground());
    EXPECT_EQ(ok()->text(), "OK");
    EXPECT_EQ(ok()->font().family(), "Arial");
    EXPECT_EQ(ok()->font().pixelSize(), 13);
    EXPECT_TRUE(ok()->font().italic());
}

TEST_F(AboutBoxTest, LabelsShowTheirWholeTextsWhereTheDesignPutsThem) {
    // The box measures its texts and decodes its logo when first shown.
    box->show();
    // Only the top left corner is fixed for a label; its size follows from the measured text. The
    // positions are relative to Panel1.
    const struct {
        const char* name;
        const char* text;
        QPoint topLeft;
    } cases[] = {
        {"ProductName", "Vialdex", {88, 32}},
        {"Version", "Version 1. 0", {160, 32}},
        {"Copyright", "Copyright \u00A9 2026 The Vialdex Authors", {8, 72}},
        {"Copyright2", "Logo \u00A9 2026 The Vialdex Authors", {8, 96}},
        {"Comments", "Comments:", {8, 136}},
        {"Comments2", "This is the very first version of the", {80, 136}},
        {"Comments3", "Quellmoor Alchemy Database.", {80, 152}},
        {"Comments4", "Please Report any bugs to: ", {80, 168}},
        {"Comments5", "bugs@vialdex.example", {80, 184}},
        {"SpecialTHX", "Special Thanx to: ", {8, 216}},
        {"SpecialTHX1", "Every tester", {120, 216}},
        {"SpecialTHX2", "All recipe keepers", {120, 240}},
    };
    // In the panel's own coordinates, the same ones the labels' geometry uses, so no mapping is
    // needed.
    const QRect inside = child<QFrame>("Panel1")->contentsRect();
    std::vector<const QLabel*> labels;
    for (const auto& c : cases) {
        const auto* label = child<QLabel>(c.name);
        ASSERT_NE(label, nullptr);
        labels.push_back(label);
        EXPECT_EQ(label->parentWidget()->objectName(), "Panel1") << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(label->pos(), c.topLeft) << c.name;
        EXPECT_EQ(label->font().family(), "Arial") << c.name;
        EXPECT_EQ(label->font().pixelSize(), 13) << c.name;
        EXPECT_TRUE(label->font().italic()) << c.name;
        // Nothing of the text is cut off.
        const QFontMetrics metrics(label->font());
        // A lower bound and not an exact width, as the face that is really used may differ from
        // Arial.
        EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << c.name;
        EXPECT_GE(label->height(), metrics.height()) << c.name;
        EXPECT_TRUE(inside.contains(label->geometry())) << c.name;
    }
    EXPECT_TRUE(child<QLabel>("Comments")->wordWrap());
    // Where a substituted face is taller than the design's, the labels'
    // rectangles may touch, but no text is drawn over another.
    const auto ink = [](const QLabel* label) {
        const QFontMetrics metrics(label->font());
        // For text centred vertically: a label 16 high with a font height of 14 and an ascent of
        // 12 has its baseline at 1 + 12 = 13. tightBoundingRect() measures from the baseline, so
        // this offset and the label's position bring the ink into panel coordinates.
        const int baseline = (label->height() - metrics.height()) / 2 + metrics.ascent();
        return metrics.tightBoundingRect(label->text())
            .translated(label->pos() + QPoint(0, baseline));
    };
    for (size_t i = 0; i < labels.size(); ++i) {
        // Starting after i takes each pair once and never sets a label against itself; twelve
        // labels make 66 pairs.
        for (size_t j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(ink(labels[i]).intersects(ink(labels[j])))
                << labels[i]->objectName().toStdString() << " and "
                << labels[j]->objectName().toStdString();
        }
    }
}

TEST_F(AboutBoxTest, LogoIsStretchedToFillItsWholeRectangle) {
    // The box measures its texts and decodes its logo when first shown.
    box->show();
    const QImage logo(":/vialdex/logo.jpg");
    // The picture is taller than wide and its place is wider than tall: with its proportions kept
    // it would be only about 47 by 57 and leave a gap.
    ASSERT_EQ(logo.size(), QSize(205, 249));
    auto* icon = child<QLabel>("ProgramIcon");
    EXPECT_EQ(icon->contentsRect(), QRect(0, 0, 65, 57));
    // Both images are brought to the same format, because QImage's comparison also fails when only
    // the formats differ.
    const QImage shown = icon->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = logo.scaled(65, 57, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace vialdex
