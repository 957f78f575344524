// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as it starts, looking up two positive effects by their names
// (argv[1], then argv[2]) with "Calculate", its error boxes caught. It prints
// one line a step and ends:
//   started PEAK_KIB        the window is up; the address space used so far
//   whole N | refused       the first listing shown whole (N potions), or an
//                           out-of-memory box with every control as it was
//   peak PEAK_KIB           the address space used at most so far
//   again N                 the second listing, shown whole, or
//   again broken: ...       the box it gave instead
//   resident START NOW      the resident memory (KiB) once the window was up,
//                           and after the second listing: what the first
//                           lookup left behind
// Anything else, or no line at all, is a failure.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "ui/error_box.h"

namespace {

long statusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == field) {
            long kib = 0;
            status >> kib;
            return kib;
        }
        std::getline(status, key);
    }
    return 0;
}

struct Shown {
    QString found;
    QString ingredients;
    QString sideEffects;
    bool operator==(const Shown&) const = default;
};

Shown shownBy(const QWidget& form) {
    return {form.findChild<QLabel*>("LFound")->text(),
            form.findChild<QPlainTextEdit*>("MIngredients")->toPlainText(),
            form.findChild<QPlainTextEdit*>("MSideEffects")->toPlainText()};
}

// Looks the effect up; returns the error boxes' texts.
std::vector<QString> lookUp(QWidget& form, const QString& effect) {
    std::vector<QString> boxes;
    const vialdex::ErrorBoxCatcher previous =
        vialdex::catchErrorBoxes([&boxes](const QMessageBox& box) { boxes.push_back(box.text()); });
    auto* positive = form.findChild<QComboBox*>("CBPositive");
    positive->setCurrentIndex(positive->findText(effect));
    form.findChild<QPushButton*>("BCalc")->click();
    vialdex::catchErrorBoxes(previous);
    return boxes;
}

int lines(const QWidget& form, const char* memo) {
    return form.findChild<QPlainTextEdit*>(memo)->blockCount();
}

void run(QWidget& form, const QString& first, const QString& second) {
    const long startedResident = statusKib("VmRSS:");
    std::printf("started %ld\n", statusKib("VmPeak:"));
    const Shown before = shownBy(form);
    const std::vector<QString> boxes = lookUp(form, first);
    if (boxes.empty()) {
        std::printf("whole %d %d\n", lines(form, "MIngredients"), lines(form, "MSideEffects"));
    } else if (boxes.size() == 1 && boxes[0].startsWith(QLatin1String("Out of memory")) &&
               shownBy(form) == before) {
        std::printf("refused\n");
    } else {
        const Shown after = shownBy(form);
        std::printf("broken: %zu boxes: %s; now %s | %s | %s\n", boxes.size(),
                    boxes.empty() ? "" : boxes[0].toLocal8Bit().constData(),
                    after.found.toLocal8Bit().constData(),
                    after.ingredients.left(40).toLocal8Bit().constData(),
                    after.sideEffects.left(40).toLocal8Bit().constData());
    }
    std::printf("peak %ld\n", statusKib("VmPeak:"));
    const std::vector<QString> again = lookUp(form, second);
    if (again.empty()) {
        std::printf("again %d %d\n", lines(form, "MIngredients"), lines(form, "MSideEffects"));
    } else {
        std::printf("again broken: %zu boxes: %s\n", again.size(),
                    again[0].toLocal8Bit().constData());
    }
    std::printf("resident %ld %ld\n", startedResident, statusKib("VmRSS:"));
    QApplication::quit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: vialdex_memory_probe FIRST_EFFECT SECOND_EFFECT\n", stderr);
        return 2;
    }
    // Each line as it is made, so that a crash shows how far it got.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const QString first = QString::fromLocal8Bit(argv[1]);
    const QString second = QString::fromLocal8Bit(argv[2]);
    int qtArgc = 1;
    return vialdex::runVialdex(qtArgc, argv, [&](QWidget& form) {
        QTimer::singleShot(0, &form, [&form, first, second] { run(form, first, second); });
    });
}
