// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <utility>

#include "error_text.h"

namespace vialdex {

namespace {

ErrorBoxCatcher& catcher() {
    static ErrorBoxCatcher theCatcher;
    return theCatcher;
}

// Ctrl+C copies the box's text as it was given, without the break
// opportunities its label shows.
class CopyWithoutBreaks : public QObject {
    Q_OBJECT

  public:
    CopyWithoutBreaks(QMessageBox* box, QString text) : QObject(box), text_(std::move(text)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(text_);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QString text_;
};

}  // namespace

void showErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), wrappableAnywhere(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    // Names from the data folder are shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    // A long path wraps anywhere and is shown whole; a screen reader and a
    // copy get the text itself.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(text);
    }
    new CopyWithoutBreaks(&box, text);
    if (catcher()) {
        catcher()(box);
        return;
    }
    box.exec();
}

ErrorBoxCatcher catchErrorBoxes(ErrorBoxCatcher newCatcher) {
    return std::exchange(catcher(), std::move(newCatcher));
}

}  // namespace vialdex

#include "error_box.moc"
