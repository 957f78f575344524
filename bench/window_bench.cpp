// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Calculate in the real window on an effect file of 100,000 potions, until
// both memos and the count are painted, beside its floor: two plain text
// boxes and a label given the same texts and painted.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/application.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/form1.h"

namespace {

constexpr int kPotions = 100000;

// A data folder whose first positive effect lists 100,000 potions.
const vialdex::testing::TempFolder& bigDataFolder() {
    static const auto folder = [] {
        auto made = std::make_unique<vialdex::testing::TempFolder>();
        vialdex::testing::writeDataFolder(*made);
        std::string text;
        for (int i = 0; i < kPotions; ++i) {
            text += "Reed Warbler Egg " + std::to_string(i) + ", Curlew Tongue, Toad Eye";
            text += (i % 3 == 0) ? "\r\n" : "$Croak, Clear Voice\r\n";
        }
        made->write("data/p/p1.dat", text);
        return made;
    }();
    return *folder;
}

struct Window {
    Window() : form(bigDataFolder().folder()) {
        form.show();
        form.findChild<QComboBox*>("CBPositive")->setEditText("Positive 1");
        calculate = form.findChild<QPushButton*>("BCalc");
        ingredients = form.findChild<QPlainTextEdit*>("MIngredients");
        sideEffects = form.findChild<QPlainTextEdit*>("MSideEffects");
        found = form.findChild<QLabel*>("LFound");
    }
    vialdex::TForm1 form;
    QPushButton* calculate;
    QPlainTextEdit* ingredients;
    QPlainTextEdit* sideEffects;
    QLabel* found;
};

void BM_Calculate(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        window.calculate->click();
        window.form.repaint();
    }
    if (window.found->text() != QString::number(kPotions) + " Potions Found") {
        state.SkipWithError("the window did not list the potions");
    }
}

void BM_SetPlainTextFloor(benchmark::State& state) {
    // The texts the window shows, made once by the window itself.
    Window source;
    source.calculate->click();
    const QString ingredientsText = source.ingredients->toPlainText();
    const QString sideEffectsText = source.sideEffects->toPlainText();
    const QString foundText = source.found->text();

    QWidget floor;
    floor.resize(517, 381);
    auto* ingredients = new QPlainTextEdit(&floor);
    ingredients->setGeometry(208, 40, 305, 145);
    auto* sideEffects = new QPlainTextEdit(&floor);
    sideEffects->setGeometry(208, 216, 305, 145);
    auto* found = new QLabel(&floor);
    found->setGeometry(400, 16, 105, 23);
    floor.show();
    for (auto _ : state) {
        found->setText(foundText);
        ingredients->setPlainText(ingredientsText);
        sideEffects->setPlainText(sideEffectsText);
        floor.repaint();
    }
}

BENCHMARK(BM_Calculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainTextFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vialdex::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
