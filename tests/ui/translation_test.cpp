// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows' texts go through tr(): shown through a pseudo-translation
// that brackets every text, no text is left unbracketed but the words the
// lookup compares or the data gives, and the main window's caption.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "data/potion_data.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/about_box.h"
#include "ui/ansi_text.h"
#include "ui/form1.h"
#include "ui/handler_guard.h"
#include "ui/memory_policy.h"
#include "ui/result_description.h"
#include "ui_test_support.h"

namespace vialdex {
namespace {

using testing::answerBoxes;

// The window's caption and the data layer's text come from two functions, which have to agree for
// no potion, one, several and the largest number listed. The test stands outside the fixture
// below, so the pseudo-translation is not installed while it runs.
TEST(FoundCaptionTest, SaysInEnglishWhatTheDataLayerSays) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{20},
                                    std::size_t{101}, kMaxListedPotions}) {
        EXPECT_EQ(TForm1::foundCaption(count), fromAnsi(foundText(count))) << count;
    }
}

// A text the user sees or hears, and where it was found.
struct ShownText {
    QString where;
    QString text;
};

void add(std::vector<ShownText>& texts, const QWidget* widget, const char* what,
         const QString& text) {
    // Many widgets have no hint or status tip, and an unset one is not a text to translate.
    if (!text.isEmpty()) {
        // The place reads like "LFound/QLabel text" for a plain label, so that a failure names the
        // widget and the property to look at.
        texts.push_back({widget->objectName() + QLatin1Char('/') +
                             QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') +
                             QLatin1String(what),
                         text});
    }
}

// Every text of the window and its widgets: captions, labels, hints,
// placeholders, what screen readers are told, and the memos' texts.
std::vector<ShownText> shownTexts(QWidget* window) {
    std::vector<ShownText> texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The search goes through children at every depth but leaves out the window itself, whose
    // caption and hints count too.
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (widget->isWindow()) {
            add(texts, widget, "caption", widget->windowTitle());
        }
        add(texts, widget, "hint", widget->toolTip());
        add(texts, widget, "status tip", widget->statusTip());
        add(texts, widget, "what's this", widget->whatsThis());
        add(texts, widget, "accessible name", widget->accessibleName());
        add(texts, widget, "accessible description", widget->accessibleDescription());
        // What is spoken is asked for separately, because an accessible interface can make up a
        // name from other texts, such as a label's, when the widget has none of its own.
        if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget)) {
            add(texts, widget, "name spoken", spoken->text(QAccessible::Name));
            add(texts, widget, "description spoken", spoken->text(QAccessible::Description));
            add(texts, widget, "help spoken", spoken->text(QAccessible::Help));
        }
        // These classes do not derive from one another, so a widget matches one branch at most.
        // The text of an editable combo box is picked up through the line edit inside it.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            add(texts, widget, "text", label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            add(texts, widget, "text", button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            add(texts, widget, "title", group->title());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            add(texts, widget, "text", edit->text());
            add(texts, widget, "placeholder", edit->placeholderText());
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
            add(texts, widget, "text", memo->toPlainText());
            add(texts, widget, "placeholder", memo->placeholderText());
        }
    }
    return texts;
}

// The text without its bracketed parts, or nothing for a text that is one
// of the untranslated words: what is left of a translated text has no
// letter. (A word inside a text of its own is bracketed with it.)
QString untranslatedPart(const QString& text, const QStringList& untranslatedWords) {
    // Only a text that equals a word as a whole is excused. The same word inside a longer
    // unbracketed text still counts as untranslated.
    if (untranslatedWords.contains(text)) {
        return QString();
    }
    QString outside;
    // Depth is counted because a translated text may be put into another: "[Positive 2: [4
    // Potion(s) Found]]" goes to depth 2 and back to 0, and nothing is left. A plain flag would
    // end at the first closing bracket. From "[Unknown failure]." only the full stop is left.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('[')) {
            // A closing bracket without an opening one does not lower the depth. It falls through
            // to the last branch and is kept as ordinary text.
            ++depth;
        } else if (c == QLatin1Char(']') && depth > 0) {
            --depth;
        } else if (depth == 0) {
            outside += c;
        }
    }
    return outside;
}

bool hasLetter(const QString& text) {
    for (const QChar c : text) {
        // Letters of any script count, while digits, spaces and punctuation may stand outside the
        // brackets.
        if (c.isLetter()) {
            return true;
        }
    }
    return false;
}

class PseudoTranslationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString file = QStringLiteral(":/vialdex_tests/vialdex_pseudo.qm");
        // The translation is compiled into the test program as a resource only when the tools for
        // it were there. Skipping here keeps the test body from running.
        if (!QFile::exists(file)) {
            GTEST_SKIP() << "no pseudo-translation was built: it needs Qt's lupdate and "
                            "lrelease (the package qt6-l10n-tools) and python3";
        }
        ASSERT_TRUE(translator.load(file));
        // A text is translated at the moment tr() is called, so the translator has to be in place
        // before a test creates its window.
        ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    }
    // The translator belongs to the application while installed, so it is taken out after each
    // test to keep the brackets out of other tests.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    void openWithData() {
        // The files have to be there before the form is made, since the form is given the folder
        // in its constructor.
        testing::writeDataFolder(folder);
        answerBoxes([this] { form = std::make_unique<TForm1>(folder.folder()); });
        form->show();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void calculate() {
        // Any message box the click brings up is answered, so that it cannot hold up the test. The
        // boxes are not passed on, so callers judge the result by the window.
        answerBoxes([this] {
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("BCalc")),
                              Qt::LeftButton);
        });
    }

    // The words that stay untranslated: those the lookup compares, the
    // effect names and listings the data gives, and the main caption.
    QStringList untranslatedWords() const {
        QStringList words{QStringLiteral("Quellmoor Alchemy Database v1.0"),
                          QStringLiteral("positivechosen")};
        // The About box test opens no main window, so there are no effect names to add.
        if (form != nullptr) {
            for (const StringList* names :
                 {&form->potionData().PositiveNames, &form->potionData().NegativeNames}) {
                for (const std::string_view name : names->items()) {
                    words.append(fromAnsi(name));
                }
            }
        }
        // The data layer itself builds the expected listings, from the four potions that the
        // lookup of "Positive 2" finds. They are added as whole texts because a memo's content is
        // compared as a whole.
        const PotionListing listing = listPotions(testing::kFourPotions, {});
        words << fromAnsi(listing.ingredients) << fromAnsi(listing.sideEffects)
              << QStringLiteral("None");
        return words;
    }

    void expectAllTranslated(QWidget* window) const {
        const QStringList untranslated = untranslatedWords();
        for (const ShownText& shown : shownTexts(window)) {
            // What is left after the brackets are taken out may hold punctuation or numbers, but a
            // letter means that some text did not go through tr().
            EXPECT_FALSE(hasLetter(untranslatedPart(shown.text, untranslated)))
                << shown.where.toStdString() << ": \"" << shown.text.toStdString() << '"';
        }
    }

    // The form is declared last and so destroyed first, while the folder it was opened on still
    // exists.
    QTranslator translator;
    testing::TempFolder folder;
    std::unique_ptr<TForm1> form;
};

TEST_F(PseudoTranslationTest, MainWindowShowsEveryTextTranslatedAfterALookup) {
    openWithData();
    auto* positive = form->findChild<QComboBox*>(QStringLiteral("CBPositive"));
    positive->setEditText(QStringLiteral("Positive 2"));
    calculate();
    const auto* found = form->findChild<QLabel*>(QStringLiteral("LFound"));
    // One plural form of "%n Potion(s) Found", the number put in.
    EXPECT_EQ(found->text(), QStringLiteral("[4 Potion(s) Found]"));
    // After a lookup the memos hold the data's listings in place of their first texts, so this
    // check relies on those listings being among the untranslated words.
    expectAllTranslated(form.get());
}

TEST_F(PseudoTranslationTest, WhatTheSpokenNoticeSaysIsTranslated) {
    openWithData();
    std::vector<QString> said;
    // The signal is connected once the window is open, so only what is said from here on is
    // recorded.
    QObject::connect(form->findChild<SpokenNotice*>(), &SpokenNotice::said, form.get(),
                     [&said](const QString& text) { said.push_back(text); });
    auto* positive = form->findChild<QComboBox*>(QStringLiteral("CBPositive"));
    auto* negative = form->findChild<QComboBox*>(QStringLiteral("CBNegative"));
    positive->setEditText(QStringLiteral("Positive 2"));
    calculate();
    // Opening one list turns the other box to "None", which is said after.
    negative->setEditText(QStringLiteral("Negative 1"));
    positive->showPopup();
    // Pending events are handled before the list is closed again, so that work put off when it
    // opened is done by then.
    QCoreApplication::processEvents();
    positive->hidePopup();
    ASSERT_EQ(said.size(), 2u);
    // The pattern that joins the effect and the result is translated as well, so its brackets
    // enclose those of the count: "[Positive 2: [4 Potion(s) Found]]". The effect name comes from
    // the data and has none of its own.
    EXPECT_EQ(said[0], QStringLiteral("[%1: %2]").arg("Positive 2", "[4 Potion(s) Found]"));
    // Here the box's label is translated but the word "None" is not, which gives "[[Negative
    // Effect]: None]".
    EXPECT_EQ(said[1], QStringLiteral("[%1: %2]").arg("[Negative Effect]", "None"));
}

TEST_F(PseudoTranslationTest, MainWindowShowsEveryTextTranslatedWhenNothingIsChosen) {
    openWithData();
    calculate();
    // With no effect chosen, the click puts a request into the ingredients memo instead of a
    // listing.
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("MIngredients"))->toPlainText(),
              QStringLiteral("[Please Select An Effect]"));
    expectAllTranslated(form.get());
}

TEST_F(PseudoTranslationTest, MainWindowWithoutDataShowsEveryTextTranslated) {
    // No data folder: the memos keep their first lines. (The data layer's
    // error box is in English.)
    answerBoxes([this] { form = std::make_unique<TForm1>(folder.folder()); });
    // The text a memo starts with is its own object name, and that goes through tr() as well,
    // hence the brackets.
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("MIngredients"))->toPlainText(),
              QStringLiteral("[MIngredients]"));
    expectAllTranslated(form.get());
}

TEST_F(PseudoTranslationTest, AboutBoxShowsEveryTextTranslated) {
    TAboutBox box;
    box.show();
    EXPECT_EQ(box.windowTitle(), QStringLiteral("[About]"));
    // No form exists in this test, so only the fixed words and the listings are excused.
    expectAllTranslated(&box);
    box.hide();
}

TEST_F(PseudoTranslationTest, WindowsOwnErrorBoxesAreTranslated) {
    const auto shown = [](const std::function<void()>& action) {
        const std::vector<testing::ShownBox> boxes = answerBoxes(action);
        // Any number of boxes but one gives a text such as "(0 boxes)", whose letters stand
        // outside brackets, so the letter check below fails and shows the count.
        return boxes.size() == 1 ? boxes[0].text : QStringLiteral("(%1 boxes)").arg(boxes.size());
    };
    const QStringList texts{
        shown([] { showOutOfMemory(); }),
        shown([] { handleEvent([] { throw 1; }, {}); }),
    };
    // The full stop follows the closing bracket because it is added to the message after
    // translation. It is no letter, so it passes the check below.
    EXPECT_EQ(texts[1], QStringLiteral("[Unknown failure]."));
    for (const QString& text : texts) {
        // The word list is empty, so nothing in these boxes may stay in English.
        EXPECT_FALSE(hasLetter(untranslatedPart(text, {}))) << text.toStdString();
    }
}

}  // namespace
}  // namespace vialdex
