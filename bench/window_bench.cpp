// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// "Calculate" in the real window, as a user's first lookup after start-up:
// a child process (this program again) shows the main window, waits until it
// is painted, then times one click on "Calculate" until the window has
// painted the result (or built the refusal's error box) and measures the
// growth of its peak resident memory meanwhile. Each floor runs in a child
// of its own and is timed the same way:
//  - the text boxes: two plain text boxes and a label of the memos' and the
//    count's sizes and fonts, given the same texts (made before the timing);
//  - the error box: the same error box, built for the same text;
//  - for the line without a space: the window given the line with spaces.
// Each iteration runs Calculate and its floor once each, in a random order.
// The platform is the environment's (bench/run.sh: a virtual X display).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/errors.h"
#include "data/potion_data.h"
#include "potion_lines.h"
#include "probe.h"
#include "program_rounds.h"
#include "support/data_fixture.h"
#include "support/temp_folder.h"
#include "ui/ansi_text.h"
#include "ui/application.h"
#include "ui/error_box.h"
#include "ui/error_text.h"
#include "ui/form1.h"

namespace {

using vialdex::bench::monotonicNs;
using vialdex::bench::statusKib;

// ---- The child: one window, one timed step -------------------------------

// Until the window has been painted and (on a desktop) activated, so that
// nothing of its start-up is left to run in the timed step.
void waitUntilShown(QWidget& window) {
    struct PaintWatch : QObject {
        explicit PaintWatch(QWidget* watchedWindow) : window(watchedWindow) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                static_cast<QWidget*>(watched)->window() == window) {
                painted = true;
            }
            return false;
        }
        QWidget* window;
        bool painted = false;
    } watch(&window);
    qApp->installEventFilter(&watch);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!watch.painted && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    while (!window.isActiveWindow() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    qApp->removeEventFilter(&watch);
    QGuiApplication::sync();
    QCoreApplication::processEvents();
}

// The measures of one timed step, from its start.
struct Step {
    Step() {
        vialdex::bench::resetPeakMemory();
        residentKib = statusKib("VmRSS");
        startNs = monotonicNs();
    }
    // Ends the step once window has painted what it was given.
    void end(QWidget& window) {
        QCoreApplication::sendPostedEvents();
        window.repaint();
        endNs = monotonicNs();
        growthKib = statusKib("VmHWM") - residentKib;
    }
    long residentKib;
    long long startNs;
    long long endNs = 0;
    long growthKib = 0;
};

// The child's one line: nanoseconds, KiB of growth, error boxes built, the
// count the window shows (0 for none), whether the ingredients memo changed.
int report(const Step& step, int boxes, const QString& found, bool memoChanged) {
    std::printf("%lld %ld %d %d %d\n", step.endNs - step.startNs, step.growthKib, boxes,
                found.section(QLatin1Char(' '), 0, 0).toInt(), memoChanged ? 1 : 0);
    std::fflush(stdout);
    // No teardown: it is not measured, and a large listing takes long to free.
    ::_exit(EXIT_SUCCESS);
}

QFont pixelFont(const char* face, int pixelSize, bool italic) {
    QFont font{QLatin1String(face)};
    font.setPixelSize(pixelSize);
    font.setItalic(italic);
    return font;
}

int childCalculate(int argc, char** argv) {
    vialdex::Application application(argc, argv);
    int boxes = 0;
    vialdex::catchErrorBoxes([&boxes](const QMessageBox&) { ++boxes; });
    vialdex::TForm1 form(argv[3]);
    waitUntilShown(form);
    form.findChild<QComboBox*>("CBPositive")->setEditText(QString::fromUtf8(argv[4]));
    auto* memo = form.findChild<QPlainTextEdit*>("MIngredients");
    const QString before = memo->toPlainText();
    auto* calculate = form.findChild<QPushButton*>("BCalc");

    Step step;
    calculate->click();
    step.end(form);
    return report(step, boxes, form.findChild<QLabel*>("LFound")->text(),
                  memo->toPlainText() != before);
}

// The floors' window: two plain text boxes and a label of the memos' and the
// count's sizes, places and fonts.
struct TextBoxes {
    TextBoxes() {
        window.setFont(pixelFont("MS Sans Serif", 11, false));
        window.resize(517, 381);
        for (const int i : {0, 1}) {
            memos[i] = new QPlainTextEdit(&window);
            memos[i]->setGeometry(208, i == 0 ? 40 : 216, 305, 145);
            memos[i]->setReadOnly(true);
            memos[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            memos[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        found = new QLabel(&window);
        found->setGeometry(400, 16, 105, 23);
        found->setFont(pixelFont("Annifont", 13, true));
    }
    QWidget window;
    QPlainTextEdit* memos[2];
    QLabel* found;
};

int childTextBoxes(int argc, char** argv) {
    QApplication application(argc, argv);
    // The texts, made before the timing.
    vialdex::PotionData data(argv[3]);
    data.LoadEffectNames(vialdex::EffectKind::Positive);
    data.ChosenEffect = argv[4];
    data.PositiveChosen();
    const vialdex::PotionListing listing = vialdex::readListing(data.EffectFile, data.WorkList);
    const QString ingredientsText = vialdex::fromAnsi(listing.ingredients);
    const QString found = vialdex::fromAnsi(vialdex::foundText(listing.count));
    const QString sideEffectsText = vialdex::fromAnsi(listing.sideEffects);

    TextBoxes boxes;
    waitUntilShown(boxes.window);

    Step step;
    boxes.found->setText(found);
    boxes.memos[0]->setPlainText(ingredientsText);
    boxes.memos[1]->setPlainText(sideEffectsText);
    step.end(boxes.window);
    return report(step, 0, boxes.found->text(), false);
}

int childErrorBox(int argc, char** argv) {
    QApplication application(argc, argv);
    int boxes = 0;
    vialdex::catchErrorBoxes([&boxes](const QMessageBox&) { ++boxes; });
    TextBoxes window;
    waitUntilShown(window.window);

    Step step;
    vialdex::showErrorBox(vialdex::errorBoxText(argv[5]));
    step.end(window.window);
    return report(step, boxes, QString(), false);
}

// ---- The benchmarks --------------------------------------------------------

struct Case {
    const char* name;
    int potions;  // that the window shows; 0 for a refusal
    std::string (*file)();
    // The floor: "textboxes", "errorbox", or "calculate" on floorCase.
    const char* floor;
    const char* floorCase;
    // The index line of the longest effect name, or file name, it may hold.
    enum class IndexLine { Ordinary, LongestName, LongestFileName } indexLine = IndexLine::Ordinary;
};

const Case kCases[] = {
    {"1000", 1000, [] { return vialdex::bench::ordinaryPotions(1000); }, "textboxes", nullptr},
    {"10000", 10000, [] { return vialdex::bench::ordinaryPotions(10000); }, "textboxes", nullptr},
    {"100000", 100000, [] { return vialdex::bench::ordinaryPotions(100000); }, "textboxes",
     nullptr},
    {"200000", 200000, [] { return vialdex::bench::ordinaryPotions(200000); }, "textboxes",
     nullptr},
    {"200000x81", 200000, [] { return vialdex::bench::longPotions(200000); }, "textboxes", nullptr},
    {"200001", 0, [] { return vialdex::bench::ordinaryPotions(200001); }, "errorbox", nullptr},
    {"1000000", 0, [] { return vialdex::bench::ordinaryPotions(1000000); }, "errorbox", nullptr},
    // A word of 1,000,000 characters in a plain text box wraps for close to
    // a minute; its floor is the window given the same line with spaces.
    {"word", 1, [] { return vialdex::bench::oneLongLine(1000000, 0); }, "calculate", "spaced"},
    {"spaced", 1, [] { return vialdex::bench::oneLongLine(1000000, 20); }, "textboxes", nullptr},
    // The longest index line there may be, as an effect's name, and as a file
    // name that cannot be opened: its path fills the error box.
    {"longname", 4, [] { return std::string(vialdex::testing::kFourPotions); }, "textboxes",
     nullptr, Case::IndexLine::LongestName},
    {"longfile", 0, [] { return std::string(); }, "errorbox", nullptr,
     Case::IndexLine::LongestFileName},
};

std::size_t caseIndex(const char* name) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        if (std::string(kCases[i].name) == name) {
            return i;
        }
    }
    return 0;
}

// One data folder; case k is the positive effect "Positive k", but for the
// cases of the longest index lines.
struct Cases {
    Cases() {
        vialdex::testing::writeDataFolder(folder);
        std::string index;
        int effect = 1;
        for (const Case& c : kCases) {
            std::string name = "Positive " + std::to_string(effect);
            std::string fileName = "p" + std::to_string(effect) + ".dat";
            if (c.indexLine == Case::IndexLine::LongestName) {
                name = std::string(vialdex::kMaxIndexLineBytes - fileName.size() - 1, 'N');
            } else if (c.indexLine == Case::IndexLine::LongestFileName) {
                fileName = std::string(vialdex::kMaxIndexLineBytes - name.size() - 1, 'f');
            }
            index += name + "*" + fileName + "\r\n";
            folder.write("data/pindex.dat",
                         index + vialdex::testing::numberedIndex("Positive", "p", 53 - effect));
            if (c.indexLine != Case::IndexLine::LongestFileName) {
                folder.write("data/p/" + fileName, c.file());
            }
            effectNames.push_back(name);
            // The refusal's text, as the data layer gives it.
            vialdex::PotionData data(folder.folder());
            data.LoadEffectNames(vialdex::EffectKind::Positive);
            data.ChosenEffect = name;
            data.PositiveChosen();
            std::string refusal;
            try {
                data.GetIngredients();
            } catch (const vialdex::DataError& error) {
                refusal = error.what();
            }
            refusals.push_back(refusal);
            ++effect;
        }
    }
    vialdex::testing::TempFolder folder;
    std::vector<std::string> effectNames;
    std::vector<std::string> refusals;
};

const Cases& cases() {
    static const Cases instance;
    return instance;
}

std::string self;

// One child of the given mode on case index; its measures are appended.
struct Child {
    std::string mode;
    std::size_t index;
    std::vector<double> ms;
    std::vector<double> growthMib;
    int memoChanged = 0;

    bool run(benchmark::State& state) {
        const Case& c = kCases[index];
        const std::vector<std::string> arguments{self,
                                                 "--child",
                                                 mode,
                                                 cases().folder.folder(),
                                                 cases().effectNames[index],
                                                 cases().refusals[index]};
        std::string error;
        std::istringstream line(vialdex::bench::runProbe(arguments, error));
        long long ns = 0;
        long growthKib = 0;
        int boxes = 0;
        int found = 0;
        int changed = 0;
        if (!error.empty() || !(line >> ns >> growthKib >> boxes >> found >> changed)) {
            state.SkipWithError((error.empty() ? "the child reported nothing" : error).c_str());
            return false;
        }
        const bool shown = mode == "textboxes" || (mode == "calculate" && c.potions != 0);
        if (shown ? (boxes != 0 || found != c.potions) : boxes != 1) {
            state.SkipWithError(
                ("case " + std::string(c.name) + ", " + mode + ": not what was expected").c_str());
            return false;
        }
        ms.push_back(static_cast<double>(ns) / 1e6);
        growthMib.push_back(static_cast<double>(growthKib) / 1024.0);
        memoChanged += changed;
        return true;
    }
};

// Each iteration runs Calculate and its floor once each, in a random order.
// Counters, each the median over the iterations: calculate_ms, floor_ms,
// ratio (Calculate's time over its floor's in the same round),
// calculate_growth_mib, floor_growth_mib; and memo_changed, how many times
// the ingredients memo changed in a Calculate that was refused.
void BM_Case(benchmark::State& state, std::size_t index) {
    const Case& c = kCases[index];
    Child children[2] = {
        {"calculate", index, {}, {}, 0},
        {c.floor, c.floorCase != nullptr ? caseIndex(c.floorCase) : index, {}, {}, 0}};
    std::minstd_rand random(std::random_device{}());
    for (auto _ : state) {
        const bool floorFirst = (random() & 1) != 0;
        if (!children[floorFirst ? 1 : 0].run(state) || !children[floorFirst ? 0 : 1].run(state)) {
            return;
        }
        // The benchmark's own time is the window's.
        state.SetIterationTime(children[0].ms.back() / 1e3);
    }
    // Calculate's time over its floor's in the same round: a busy moment
    // slows both, so the ratio varies less than either time.
    std::vector<double> ratios;
    for (std::size_t k = 0; k < children[0].ms.size(); ++k) {
        ratios.push_back(children[0].ms[k] / children[1].ms[k]);
    }
    state.counters["ratio"] = vialdex::bench::median(ratios);
    state.counters["calculate_ms"] = vialdex::bench::median(children[0].ms);
    state.counters["floor_ms"] = vialdex::bench::median(children[1].ms);
    state.counters["calculate_growth_mib"] = vialdex::bench::median(children[0].growthMib);
    state.counters["floor_growth_mib"] = vialdex::bench::median(children[1].growthMib);
    state.counters["memo_changed"] = c.potions == 0 ? children[0].memoChanged : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 6 && std::string(argv[1]) == "--child") {
        const std::string mode = argv[2];
        return mode == "calculate"   ? childCalculate(argc, argv)
               : mode == "textboxes" ? childTextBoxes(argc, argv)
                                     : childErrorBox(argc, argv);
    }
    self = "/proc/self/exe";
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        self.assign(path, static_cast<std::size_t>(length));
    }
    // Each round runs a case in the window and in its floor.
    const vialdex::bench::ProgramRounds rounds(argc, argv, 2);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        rounds
            .add(std::string("BM_Case/") + kCases[i].name,
                 [i](benchmark::State& state) { BM_Case(state, i); })
            ->Setup([](const benchmark::State&) { cases(); });
    }
    return vialdex::bench::ProgramRounds::runAll(argc, argv);
}
