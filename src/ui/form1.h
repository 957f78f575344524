// The main window: the two effect boxes, "Calculate", "About", the
// ingredients and side-effects memos and the found-count label.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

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
    explicit TForm1(std::string programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    // The dialog that "About" shows modally.
    void setAboutBox(QDialog* aboutBox) { AboutBox = aboutBox; }

    // The potion data; it exists once FormCreate has run.
    const PotionData* potionData() const { return data_.get(); }

    // Event handlers. Each may fail with an exception; the connections run
    // them through the application's handler, which shows the failure.
    void FormCreate();
    void CBPositiveDropDown();
    void CBNegativeDropDown();
    void BCalcClick();
    void WhatWasIt();
    void BAboutClick();

  protected:
    bool event(QEvent* event) override;

  private:
    void buildComponents();
    void fitOuterSize();
    void setFoundCaption(const std::string& text);

    std::string programFolder_;
    std::unique_ptr<PotionData> data_;
    QDialog* AboutBox = nullptr;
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
