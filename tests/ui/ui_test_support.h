// Helpers for widget tests: answering the modal boxes that an action shows.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace vialdex::testing {

struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    std::vector<QString> buttons;
};

// Runs action and answers each message box it shows modally with its first
// button, as a user would; returns what the boxes showed, in order.
inline std::vector<ShownBox> answerBoxes(const std::function<void()>& action) {
    std::vector<ShownBox> shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) {
            return;
        }
        ShownBox seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons.push_back(button->text());
        }
        shown.push_back(seen);
        box->buttons().front()->click();
    });
    poll.start();
    action();
    poll.stop();
    return shown;
}

}  // namespace vialdex::testing
