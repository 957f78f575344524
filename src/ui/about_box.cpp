// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "about_box.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "design.h"
#include "window_placement.h"

namespace vialdex {

namespace {

// The box's design, in pixels at 96 dpi.
constexpr int kClientWidth = 306;
constexpr int kClientHeight = 350;

QFont captionFont() {
    return pixelFont(QStringLiteral("Arial"), 13, true);
}

// The panel's texts in reading order, a line for each row of labels, left to
// right.
QString readingText(const QWidget* panel) {
    std::vector<const QLabel*> labels;
    for (const QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty()) {
            labels.push_back(label);
        }
    }
    std::sort(labels.begin(), labels.end(), [](const QLabel* a, const QLabel* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList lines;
    int row = -1;
    for (const QLabel* label : labels) {
        if (lines.isEmpty() || label->y() != row) {
            lines.append(label->text().trimmed());
            row = label->y();
        } else {
            lines.back() += QLatin1Char(' ') + label->text().trimmed();
        }
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    buildComponents();
    new FirstPlacement(this);
}

void TAboutBox::buildComponents() {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    applyFormLook(this);
    setFixedSize(kClientWidth, kClientHeight);

    // A lowered outer bevel around a raised inner one.
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 289, 297);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 65, 57);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setAccessibleName(tr("Vialdex logo"));

    ProductName = addLabel("ProductName", tr("Vialdex"), 88, 32, 57, 16);
    Version = addLabel("Version", tr("Version 1. 0"), 160, 32, 70, 16);
    Copyright =
        addLabel("Copyright", tr("Copyright \u00A9 2026 The Vialdex Authors"), 8, 72, 220, 16);
    Copyright2 = addLabel("Copyright2", tr("Logo \u00A9 2026 The Vialdex Authors"), 8, 96, 249, 16);
    Comments = addLabel("Comments", tr("Comments:"), 8, 136, 67, 16);
    Comments->setWordWrap(true);
    Comments2 =
        addLabel("Comments2", tr("This is the very first version of the"), 80, 136, 196, 16);
    Comments3 = addLabel("Comments3", tr("Quellmoor Alchemy Database."), 80, 152, 175, 16);
    Comments4 = addLabel("Comments4", tr("Please Report any bugs to: "), 80, 168, 162, 16);
    Comments5 = addLabel("Comments5", tr("bugs@vialdex.example"), 80, 184, 128, 16);
    SpecialTHX = addLabel("SpecialTHX", tr("Special Thanx to: "), 8, 216, 105, 16);
    SpecialTHX1 = addLabel("SpecialTHX1", tr("Every tester"), 120, 216, 52, 16);
    SpecialTHX2 = addLabel("SpecialTHX2", tr("All recipe keepers"), 120, 240, 68, 16);

    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(111, 316, 75, 25);
    OKButton->setFont(captionFont());
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Read whole, once, as the box opens: its description is every label in
    // reading order. Each text labels the panel it stands on, so a screen
    // reader takes none of them for a loose sentence to read besides (and
    // would leave out the shorter ones); each is still there to review.
    setAccessibleDescription(readingText(Panel1));
    for (QLabel* label : Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label != ProgramIcon) {
            label->setBuddy(Panel1);
        }
    }
}

QLabel* TAboutBox::addLabel(const char* name, const QString& text, int left, int top, int width,
                            int height) {
    return makeLabel(Panel1, name, text, QRect(left, top, width, height), captionFont());
}

void TAboutBox::prepareContents() {
    // Done on the first show, not at start-up: measuring the texts loads the
    // labels' font and the logo has to be decoded, and most runs never open
    // the box.
    prepared_ = true;
    ProgramIcon->setPixmap(QPixmap(QStringLiteral(":/vialdex/logo.jpg")));
    for (QLabel* label : Panel1->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label != ProgramIcon) {
            // The label fits its text, keeping its top-left corner.
            label->adjustSize();
        }
    }
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // Esc does not close the box; the close box still does.
    if (event->key() == Qt::Key_Escape || event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event) {
    if (!prepared_) {
        prepareContents();
    }
    if (!event->spontaneous()) {
        // Shown again where it was left (the first time, FirstPlacement
        // centres it). The place is given for the client area, which does
        // not depend on whether Qt knows the frame yet.
        if (lastPlace_) {
            setGeometry(QRect(*lastPlace_, size()));
        }
        OKButton->setFocus();
    }
    QDialog::showEvent(event);
}

void TAboutBox::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        lastPlace_ = geometry().topLeft();
    }
    QDialog::hideEvent(event);
}

}  // namespace vialdex
