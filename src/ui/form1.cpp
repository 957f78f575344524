// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "about_box.h"
#include "ansi_text.h"
#include "data/errors.h"
#include "data/potion_data.h"
#include "data/text_protocols.h"
#include "design.h"
#include "drop_down_combo_box.h"
#include "handler_guard.h"
#include "linked_listings.h"
#include "listing_memo.h"
#include "memory_policy.h"
#include "result_description.h"
#include "window_placement.h"

namespace vialdex {

namespace {

// The window's design, in pixels at 96 dpi. The client size is the one a
// 4-pixel border and a 19-pixel caption leave of the outer size; once the
// window manager's frame is known the outer size is fitted exactly.
constexpr int kOuterWidth = 525;
constexpr int kOuterHeight = 408;
constexpr int kClientWidth = 517;
constexpr int kClientHeight = 381;
constexpr int kComponentsRight = 513;
constexpr int kComponentsBottom = 361;
constexpr int kFoundRightEdge = 505;
constexpr int kHintDurationMs = 2500;
// Wrapping one word costs about the square of its length; past this many
// characters without a space a listing wraps anywhere instead.
constexpr std::size_t kLongestWrappedWord = 1000;

QFont annifont(int pixelSize) {
    return pixelFont(QStringLiteral("Annifont"), pixelSize, true);
}

QLabel* makeCaption(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return makeLabel(parent, name, caption, geometry, annifont(13));
}

DropDownComboBox* makeEffectBox(QWidget* parent, const char* name, QRect geometry) {
    auto* box = new DropDownComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(pixelFont(QStringLiteral("Arial"), 13, false));
    box->setMaxVisibleItems(8);
    box->setToolTipDuration(kHintDurationMs);
    return box;
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const QString& accessibleName,
                         const QString& hint, QRect geometry) {
    auto* memo = new ListingMemo(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setAccessibleName(accessibleName);
    memo->setGeometry(geometry);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setToolTip(hint);
    memo->setToolTipDuration(kHintDurationMs);
    // Tab moves on, also while the memo is still editable.
    memo->setTabChangesFocus(true);
    return memo;
}

bool hasLongWord(std::string_view text) {
    std::size_t run = 0;
    for (const char c : text) {
        run = (c == ' ' || c == '\n' || c == '\t') ? 0 : run + 1;
        if (run > kLongestWrappedWord) {
            return true;
        }
    }
    return false;
}

// A listing as a memo shows it. Ordinary lines wrap at spaces; a listing
// with a word longer than any memo is wide wraps anywhere, which costs no
// more than its length.
struct MemoText {
    explicit MemoText(std::string_view bytes)
        : text(fromAnsi(bytes)),
          wrap(hasLongWord(bytes) ? QTextOption::WrapAnywhere
                                  : QTextOption::WrapAtWordBoundaryOrAnywhere) {}
    QString text;
    QTextOption::WrapMode wrap;
};

void showListing(QPlainTextEdit* memo, const MemoText& listing) {
    memo->setWordWrapMode(listing.wrap);
    memo->setPlainText(listing.text);
}

// What a failed lookup leaves: a listing refused as too large, or a lookup
// that ran out of memory, changes no control; any other failure leaves what
// the steps before it had shown.
bool leavesEarlierSteps(const std::exception& failure) {
    return dynamic_cast<const std::bad_alloc*>(&failure) == nullptr &&
           dynamic_cast<const ListingTooLargeError*>(&failure) == nullptr;
}

void makeReadOnly(QPlainTextEdit* memo) {
    memo->setReadOnly(true);
    // Keyboard users and screen readers can still move through the text.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QStringList toItems(const StringList& names) {
    QStringList items;
    items.reserve(names.count());
    for (const std::string_view name : names.items()) {
        items.append(fromAnsi(name));
    }
    return items;
}

// The box gets a copy of the names and, like before, no chosen text.
void giveItems(QComboBox* box, const StringList& names) {
    box->addItems(toItems(names));
    box->setCurrentIndex(-1);
}

}  // namespace

TForm1::TForm1(std::filesystem::path programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      data_(std::make_unique<PotionData>(std::move(programFolder))) {
    buildComponents();
    new FirstPlacement(this, [this](QMargins frame) {
        // The design gives the outer size, frame included.
        resize(kOuterWidth - frame.left() - frame.right(),
               kOuterHeight - frame.top() - frame.bottom());
    });
    run(&TForm1::FormCreate);
    if (!formCreated_) {
        // The memos' first lines, which FormCreate empties at its end, show
        // only when it failed before: laid out at every start only to be
        // emptied again, they cost more than the rest of the window's texts.
        //: The memo's name, shown only when the data could not be loaded
        MIngredients->setPlainText(tr("MIngredients"));
        //: The memo's name, shown only when the data could not be loaded
        MSideEffects->setPlainText(tr("MSideEffects"));
    }
}

TForm1::~TForm1() = default;

QString TForm1::foundCaption(std::size_t potionCount) {
    static_assert(kMaxListedPotions <= std::numeric_limits<int>::max());
    const int count = static_cast<int>(potionCount);
    //: The count label after a lookup: "1 Potion Found", "20 Potions Found"
    const char* const source = QT_TR_N_NOOP("%n Potion(s) Found");
    QString caption = tr(source, nullptr, count);
    // Untranslated, Qt gives the source back: its "(s)" is then said as
    // English says it, as the data layer's foundText does.
    if (caption ==
        QString::fromLatin1(source).replace(QLatin1String("%n"), QString::number(count))) {
        caption.replace(QLatin1String("(s)"), count == 1 ? QString() : QStringLiteral("s"));
    }
    return caption;
}

void TForm1::buildComponents() {
    setObjectName(QStringLiteral("Form1"));
    // The caption, like the words the lookup compares, is not translated.
    setWindowTitle(QStringLiteral("Quellmoor Alchemy Database v1.0"));
    resize(kClientWidth, kClientHeight);

    // The components keep their places; scroll bars appear when the window
    // is made smaller than they need.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("Form1Client"));
    client_->setMinimumSize(kComponentsRight, kComponentsBottom);
    applyFormLook(client_);
    scrollArea_->setWidget(client_);

    LIngredients = makeCaption(client_, "LIngredients", tr("Ingredients"), QRect(208, 16, 85, 23));
    LSideEffects =
        makeCaption(client_, "LSideEffects", tr("Side Effects"), QRect(208, 192, 103, 23));
    LFound = makeCaption(client_, "LFound", QString(), QRect(499, 16, 6, 23));
    LFound->setAlignment(Qt::AlignRight | Qt::AlignTop);

    GBEffect = new QGroupBox(tr("Effect"), client_);
    GBEffect->setObjectName(QStringLiteral("GBEffect"));
    GBEffect->setGeometry(8, 8, 193, 353);
    GBEffect->setFont(annifont(13));
    LPositive = makeCaption(GBEffect, "LPositive", tr("Positive Effect"), QRect(16, 32, 125, 23));
    LNegative = makeCaption(GBEffect, "LNegative", tr("Negative Effect"), QRect(16, 120, 125, 23));
    CBPositive = makeEffectBox(GBEffect, "CBPositive", QRect(16, 56, 161, 24));
    CBNegative = makeEffectBox(GBEffect, "CBNegative", QRect(16, 144, 161, 24));
    // A screen reader names each box by its label, whatever it holds.
    LPositive->setBuddy(CBPositive);
    LNegative->setBuddy(CBNegative);
    CBPositive->setAccessibleName(LPositive->text());
    CBNegative->setAccessibleName(LNegative->text());

    BCalc = new QPushButton(tr("Calculate"), GBEffect);
    BCalc->setObjectName(QStringLiteral("BCalc"));
    BCalc->setGeometry(24, 200, 145, 97);
    BCalc->setFont(annifont(21));
    BCalc->setToolTipDuration(kHintDurationMs);
    BCalc->setAutoDefault(false);
    BAbout = new QPushButton(tr("About"), GBEffect);
    BAbout->setObjectName(QStringLiteral("BAbout"));
    BAbout->setGeometry(56, 312, 75, 25);
    BAbout->setAutoDefault(false);
    // Enter presses a focused button, as Space does.
    BCalc->installEventFilter(this);
    BAbout->installEventFilter(this);

    MIngredients = makeMemo(client_, "MIngredients", tr("Ingredients"),
                            tr("The Ingredients that make the effect you want will appear here"),
                            QRect(208, 40, 305, 145));
    makeReadOnly(MIngredients);
    MSideEffects = makeMemo(client_, "MSideEffects", tr("Side Effects"),
                            tr("Possible Side-effects of every potion will appear here"),
                            QRect(208, 216, 305, 145));

    // Tab order: the effect group first (its boxes and buttons), then the memos.
    setTabOrder(CBPositive, CBNegative);
    setTabOrder(CBNegative, BCalc);
    setTabOrder(BCalc, BAbout);
    setTabOrder(BAbout, MIngredients);
    setTabOrder(MIngredients, MSideEffects);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    CBPositive->setFocus();
    new LinkedListings(MIngredients, MSideEffects, this);
    notice_ = new SpokenNotice(client_);

    connect(CBPositive, &DropDownComboBox::dropDown, this,
            [this] { run(&TForm1::CBPositiveDropDown); });
    connect(CBNegative, &DropDownComboBox::dropDown, this,
            [this] { run(&TForm1::CBNegativeDropDown); });
    connect(BCalc, &QPushButton::clicked, this, [this] { run(&TForm1::BCalcClick); });
    connect(BAbout, &QPushButton::clicked, this, [this] { run(&TForm1::BAboutClick); });
}

void TForm1::run(void (TForm1::*handler)()) {
    handleEvent([this, handler] { (this->*handler)(); }, data_->programFolder());
}

void TForm1::FormCreate() {
    data_->LoadEffectNames(EffectKind::Positive);
    giveItems(CBPositive, data_->PositiveNames);
    data_->LoadEffectNames(EffectKind::Negative);
    giveItems(CBNegative, data_->NegativeNames);

    CBNegative->setToolTip(tr("Select The Negative Effect You Want"));
    CBPositive->setToolTip(tr("Select The Positive Effect You Want"));
    BCalc->setToolTip(
        tr("Press To Look What Ingredients Are Needed For A Potion With The Effect You Chose"));
    MIngredients->setToolTip(tr("The Ingredients Needed Will Appear Here"));
    MSideEffects->setToolTip(tr("The Side Effects Of Every Potion Will Appear Here"));

    MIngredients->clear();
    makeReadOnly(MSideEffects);
    MSideEffects->clear();
    formCreated_ = true;
}

void TForm1::CBPositiveDropDown() {
    setToNone(CBNegative);
}

void TForm1::CBNegativeDropDown() {
    setToNone(CBPositive);
}

void TForm1::setToNone(DropDownComboBox* box) {
    const QString none = fromAnsi(kNotChosenWord);
    const QString before = box->currentText();
    box->setEditText(none);
    if (before.isEmpty() || before == none) {
        return;
    }
    // Queued: the box that drops down says its list and current item only
    // after this handler has returned.
    //: A box's name and the word it now holds, as in "Positive Effect: None"
    const QString heard = tr("%1: %2").arg(box->accessibleName(), none);
    QMetaObject::invokeMethod(
        this,
        [this, heard] {
            handleEvent([this, &heard] { notice_->say(heard); }, data_->programFolder());
        },
        Qt::QueuedConnection);
}

void TForm1::BCalcClick() {
    data_->EffectFile.clear();
    data_->ChosenEffect = toAnsi(CBPositive->currentText());
    if (data_->ChosenEffect.empty()) {
        showMessage(tr("Please Select An Effect"));
        notice_->say(MIngredients->toPlainText());
        return;
    }
    // A failure is heard as its error box.
    WhatWasIt();
    notice_->say(MIngredients->accessibleDescription());
}

void TForm1::showMessage(const QString& text) {
    MIngredients->setPlainText(text);
    MIngredients->setAccessibleDescription(QString());
}

void TForm1::WhatWasIt() {
    // Everything is read and decoded first, then shown: a failure shows
    // what leavesEarlierSteps says, and both memos come from one reading.
    const bool positive = data_->ChosenEffect != kNotChosenWord;
    PotionListing listing;
    try {
        if (positive) {
            data_->PositiveChosen();
        } else {
            data_->ChosenEffect = toAnsi(CBNegative->currentText());
            data_->NegativeChosen();
        }
        listing = readListing(data_->EffectFile, data_->WorkList);
    } catch (const std::exception& failure) {
        if (positive && leavesEarlierSteps(failure)) {
            showMessage(QStringLiteral("positivechosen"));
        }
        throw;
    }
    const QString found = foundCaption(listing.count);
    const MemoText ingredients(listing.ingredients);
    const MemoText sideEffects(listing.sideEffects);
    const QString heard = resultDescription(fromAnsi(data_->ChosenEffect), found);
    ensureRoomFor(listing);
    setFoundCaption(found);
    // Each memo is filled in one step, with all its lines at once, and
    // heard as the listing of the effect looked up, also once a later
    // lookup has failed.
    showListing(MIngredients, ingredients);
    showListing(MSideEffects, sideEffects);
    MIngredients->setAccessibleDescription(heard);
    MSideEffects->setAccessibleDescription(heard);
}

void TForm1::BAboutClick() {
    if (AboutBox == nullptr) {
        // Made when first needed: most runs never open it.
        AboutBox = new TAboutBox(this);
    }
    AboutBox->exec();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == BCalc || watched == BAbout)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Once for each press, as Space does, and only Enter alone.
        if (enter && !key->isAutoRepeat() &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::setFoundCaption(const QString& text) {
    LFound->setText(text);
    // The label fits its text's ink, not only its advance: an italic first or
    // last letter may reach past it. It grows to the left of its fixed right
    // edge.
    const QFontMetrics metrics(LFound->font());
    const int left = text.isEmpty() ? 0 : std::max(0, -metrics.leftBearing(text.front()));
    const int right = text.isEmpty() ? 0 : std::max(0, -metrics.rightBearing(text.back()));
    LFound->setContentsMargins(left, 0, right, 0);
    const int width = LFound->sizeHint().width();
    LFound->setGeometry(kFoundRightEdge - width, LFound->y(), width, LFound->height());
}

}  // namespace vialdex
