// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: the two effect boxes, "Calculate", "About", the
// ingredients and side-effects memos and the found-count label.
#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>

class QDialog;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace vialdex {

class DropDownComboBox;
class PotionData;

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // programFolder holds the data folder; it ends in a separator.
    explicit TForm1(std::filesystem::path programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialog that "About" shows modally; without one, the window makes
    // the About box the first time it is asked for, and keeps it.
    void setAboutBox(QDialog* aboutBox) { AboutBox = aboutBox; }

    const PotionData& potionData() const { return *data_; }

    // Event handlers. Each may fail with an exception; the connections run
    // them through handleEvent, which shows the failure.
    void FormCreate();
    void CBPositiveDropDown();
    void CBNegativeDropDown();
    void BCalcClick();
    void WhatWasIt();
    void BAboutClick();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void buildComponents();
    void fitOuterSize();
    void setFoundCaption(const QString& text);
    void run(void (TForm1::*handler)());

    std::unique_ptr<PotionData> data_;
    QDialog* AboutBox = nullptr;
    std::unique_ptr<QDialog> ownAboutBox_;
    bool formCreated_ = false;
    bool shownBefore_ = false;
    bool outerSizeFitted_ = false;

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
};

}  // namespace vialdex
