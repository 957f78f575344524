// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A probe of the Windows program for the smoke test under Wine (smoke_test.sh).
// It starts the program as vialdex.exe does (its start-up, with the data
// folder beside it), and prints one line for each thing it sees:
//   error box: <caption>: <text>     each error box, which it then answers
//   completed: <text>                the positive box after typing "Bog"
//   found: <caption>                 after pressing Calculate
//   listed: <count>                  ingredient lines listed
//   first: <line>                    the first of them
//   about: <w>x<h>, <n> colours      with VIALDEX_PROBE_ABOUT=1: the About
//                                    box opened, and its logo as drawn
//   ready                            all done; the window stays as it is
// It then waits, so that a screenshot can be taken, until a file named
// "close" appears in its folder, and closes its windows.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <cstdio>

#include "app/startup.h"
#include "ui/error_text.h"

namespace {

void say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

bool closeAsked() {
    return QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/close"));
}

// Keys as a keyboard sends them to the focused box: press and release.
void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

void lookUp(QWidget& form) {
    auto* positive = form.findChild<QComboBox*>(QStringLiteral("CBPositive"));
    if (positive == nullptr || positive->count() == 0) {
        say(QStringLiteral("lookup: no effects to choose"));
        return;
    }
    form.activateWindow();
    positive->setFocus();
    positive->setEditText(QString());
    type(positive, QStringLiteral("Bog"));
    say(QStringLiteral("completed: ") + positive->currentText());
    form.findChild<QPushButton*>(QStringLiteral("BCalc"))->click();
    say(QStringLiteral("found: ") + form.findChild<QLabel*>(QStringLiteral("LFound"))->text());
    const QString listed =
        form.findChild<QPlainTextEdit*>(QStringLiteral("MIngredients"))->toPlainText();
    const QStringList lines = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    say(QStringLiteral("listed: ") + QString::number(lines.size()));
    say(QStringLiteral("first: ") + lines.value(0));
}

// Opens the About box (modal: the click returns when it closes) and says
// how its logo is drawn: a logo that failed to load leaves one colour.
void openAbout(QWidget& form) {
    QTimer::singleShot(300, &form, [] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* logo =
            box == nullptr ? nullptr : box->findChild<QLabel*>(QStringLiteral("ProgramIcon"));
        if (logo == nullptr) {
            say(QStringLiteral("about: no About box with a logo"));
        } else {
            const QImage drawn = logo->grab().toImage();
            QSet<QRgb> colours;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    colours.insert(drawn.pixel(x, y));
                }
            }
            say(QStringLiteral("about: %1x%2, %3 colours")
                    .arg(drawn.width())
                    .arg(drawn.height())
                    .arg(colours.size()));
        }
        say(QStringLiteral("ready"));
        if (box != nullptr) {
            auto* poll = new QTimer(box);
            QObject::connect(poll, &QTimer::timeout, box, [box] {
                if (closeAsked()) {
                    box->accept();
                }
            });
            poll->start(100);
        }
    });
    form.findChild<QPushButton*>(QStringLiteral("BAbout"))->click();
}

// Start-up shows its error box while it creates the main window, before it
// is shown: the watch starts with the application object.
void watchErrorBoxes() {
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [] {
        static QMessageBox* answered = nullptr;
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        if (box != answered) {
            answered = box;
            // The text as read, without the break opportunities the box adds.
            QString text = box->text();
            text.remove(vialdex::kBreakOpportunity);
            say(QStringLiteral("error box: ") + box->windowTitle() + QStringLiteral(": ") + text);
            say(QStringLiteral("ready"));
        }
        if (closeAsked()) {
            box->buttons().front()->click();
        }
    });
    watch->start(50);
}
Q_COREAPP_STARTUP_FUNCTION(watchErrorBoxes)

}  // namespace

int main(int argc, char** argv) {
    return vialdex::runVialdex(argc, argv, [](QWidget& form) {
        QTimer::singleShot(500, &form, [&form] {
            lookUp(form);
            auto* poll = new QTimer(&form);
            QObject::connect(poll, &QTimer::timeout, &form, [&form] {
                // An open box is closed first, by its own watch.
                if (closeAsked() && QApplication::activeModalWidget() == nullptr) {
                    form.close();
                }
            });
            poll->start(100);
            if (qEnvironmentVariableIntValue("VIALDEX_PROBE_ABOUT") == 1) {
                openAbout(form);
            } else {
                say(QStringLiteral("ready"));
            }
        });
    });
}
