// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <utility>

#include "ansi_text.h"
#include "data/errors.h"

namespace vialdex {

namespace {

ErrorBoxCatcher& catcher() {
    static ErrorBoxCatcher theCatcher;
    return theCatcher;
}

std::unique_ptr<char[]>& cushion() {
    static std::unique_ptr<char[]> room;
    return room;
}

constexpr char kOutOfMemory[] = "Out of memory: there was not enough free memory to finish this";

}  // namespace

QString pathText(const std::filesystem::path& path, const std::filesystem::path& programFolder) {
#ifdef _WIN32
    static_cast<void>(programFolder);
    return QString::fromStdWString(path.native());
#else
    const std::string& bytes = path.native();
    const std::string& folder = programFolder.native();
    const std::size_t folderSize = bytes.starts_with(folder) ? folder.size() : 0;
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(folderSize))) +
           fromAnsi(std::string_view(bytes).substr(folderSize));
#endif
}

namespace {

QString withFullStop(QString text, std::string_view what) {
    if (!what.empty() && static_cast<unsigned char>(what.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

}  // namespace

QString errorBoxText(std::string_view text) {
    return withFullStop(fromAnsi(text), text);
}

QString errorBoxText(const std::exception& error, const std::filesystem::path& programFolder) {
    const auto* dataError = dynamic_cast<const DataError*>(&error);
    if (dataError == nullptr || dataError->path().empty()) {
        return errorBoxText(error.what());
    }
    return withFullStop(fromAnsi(dataError->textBefore()) +
                            pathText(dataError->path(), programFolder) +
                            fromAnsi(dataError->textAfter()),
                        error.what());
}

void keepMemoryCushion() {
    constexpr std::size_t kCushionBytes = std::size_t{8} << 20;
    if (cushion()) {
        return;
    }
    // Never written: it holds address space, not pages.
    try {
        cushion().reset(new char[kCushionBytes]);
    } catch (const std::bad_alloc&) {
        // Kept back again at the next chance.
    }
}

QString wrappableAnywhere(const QString& text) {
    constexpr int kLongestRun = 16;
    QString wrappable;
    wrappable.reserve(text.size() + text.size() / kLongestRun + 1);
    int run = 0;
    for (const QChar c : text) {
        wrappable += c;
        if (c.isSpace()) {
            run = 0;
        } else if (c == QLatin1Char('/') || c == QLatin1Char('\\') || ++run == kLongestRun) {
            wrappable += kBreakOpportunity;
            run = 0;
        }
    }
    return wrappable;
}

namespace {

// Ctrl+C copies the box's text as it was given, without the break
// opportunities its label shows.
class CopyWithoutBreaks : public QObject {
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

void handleEvent(const std::function<void()>& handler, const std::filesystem::path& programFolder) {
    const auto show = [](const QString& text) {
        // The box itself may find no memory left; nothing may leave here.
        try {
            showErrorBox(text);
        } catch (...) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        }
    };
    try {
        handler();
    } catch (const std::bad_alloc&) {
        // The cushion gives Qt the room to show the box and go on (fonts,
        // the box's own widgets); it is taken again once the box is closed.
        cushion().reset();
        show(errorBoxText(kOutOfMemory));
        keepMemoryCushion();
    } catch (const std::exception& error) {
        show(errorBoxText(error, programFolder));
    } catch (...) {
        show(errorBoxText("Unknown failure"));
    }
}

}  // namespace vialdex
