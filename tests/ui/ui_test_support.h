// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for widget tests: the error boxes a test catches, and the modal
// dialogs it answers as a user would.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <ostream>
#include <vector>

#include "ui/error_box.h"
#include "ui/error_text.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vialdex::testing {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    std::vector<QString> buttons;
};

// Runs action with the error boxes caught instead of shown; returns what
// they showed, in order.
inline std::vector<ShownBox> answerBoxes(const std::function<void()>& action) {
    std::vector<ShownBox> shown;
    const ErrorBoxCatcher previous = catchErrorBoxes([&shown](const QMessageBox& box) {
        // The text as given: the label's break opportunities show nothing.
        ShownBox seen{box.windowTitle(),
                      QString(box.text()).remove(kBreakOpportunity),
                      box.icon(),
                      box.textFormat(),
                      {}};
        for (QAbstractButton* button : box.buttons()) {
            seen.buttons.push_back(button->text());
        }
        shown.push_back(seen);
    });
    action();
    catchErrorBoxes(previous);
    return shown;
}

// The result of a dialog that the test had to close itself.
inline constexpr int kLeftOpen = -1;

// Runs open(), which shows a dialog modally. Once a modal dialog is the
// active window, act(dialog) runs as the user's input. A dialog still open
// after that, or after five seconds, is closed with kLeftOpen, so no test
// hangs. Returns whether act ran.
inline bool whileModal(const std::function<void()>& open,
                       const std::function<void(QWidget& dialog)>& act) {
    bool acted = false;
    QWidget* seen = nullptr;
    const auto closeLeftOpen = [&seen] {
        if (auto* dialog = qobject_cast<QDialog*>(seen); dialog != nullptr && dialog->isVisible()) {
            dialog->done(kLeftOpen);
        }
    };
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (acted || modal == nullptr || QApplication::activeWindow() != modal) {
            return;
        }
        acted = true;
        seen = modal;
        act(*modal);
        closeLeftOpen();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        seen = QApplication::activeModalWidget();
        closeLeftOpen();
    });
    poll.start();
    deadline.start(5000);
    open();
    return acted;
}

}  // namespace vialdex::testing
