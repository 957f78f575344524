// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the two effect boxes, "Calculate", "About", the
// ingredients and side-effects memos and the found-count label.
#pragma once

#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <memory>

QT_BEGIN_NAMESPACE
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
QT_END_NAMESPACE

namespace vialdex {

class DropDownComboBox;
class PotionData;
class SpokenNotice;
class TAboutBox;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // programFolder holds the data folder; it ends in a separator.
    explicit TForm1(std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    const PotionData& potionData() const { return *data_; }

    // The count label's text after a lookup, through tr(); untranslated, the
    // data layer's foundText in English ("1 Potion Found", "20 Potions Found").
    static QString foundCaption(std::size_t potionCount);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    // Each may fail with an exception; the connections run them through
    // handleEvent, which shows the failure.
    void FormCreate();
    void CBPositiveDropDown();
    void CBNegativeDropDown();
    void BCalcClick();
    void BAboutClick();

  private:
    void buildComponents();
    void WhatWasIt();
    void setFoundCaption(const QString& text);
    // Shows a message in place of the ingredients; no longer a listing, the
    // memo is described by its hint again.
    void showMessage(const QString& text);
    // Opening a list sets the other box to "None"; screen readers hear it
    // once the list and its current item have been said.
    void setToNone(DropDownComboBox* box);
    void run(void (TForm1::*handler)());

    std::unique_ptr<PotionData> data_;
    TAboutBox* AboutBox = nullptr;  // made at the first "About"
    bool formCreated_ = false;

    QScrollArea* scrollArea_;
    QWidget* client_;
    QLabel* LIngredients;
    QLabel* LSideEffects;
    QLabel* LFound;
    QGroupBox* GBEffect;
    QLabel* LPositive;
    QLabel* LNegative;
    DropDownComboBox* CBPositive;
    DropDownComboBox* CBNegative;
    QPushButton* BCalc;
    QPushButton* BAbout;
    QPlainTextEdit* MIngredients;
    QPlainTextEdit* MSideEffects;
    SpokenNotice* notice_;  // said aloud, never shown
};

}  // namespace vialdex
