// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_box.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <exception>
#include <new>
#include <utility>

#include "ansi_text.h"

namespace vialdex {

namespace {

ErrorBoxCatcher& catcher() {
    static ErrorBoxCatcher theCatcher;
    return theCatcher;
}

constexpr char kOutOfMemory[] = "Out of memory: there was not enough free memory to finish this";

}  // namespace

QString errorBoxText(std::string_view what, std::string_view programFolder) {
    QString text;
    std::string_view rest = what;
    while (!programFolder.empty()) {
        const std::size_t at = rest.find(programFolder);
        if (at == std::string_view::npos) {
            break;
        }
        text += fromAnsi(rest.substr(0, at));
        text += QFile::decodeName(
            QByteArray(programFolder.data(), static_cast<qsizetype>(programFolder.size())));
        rest.remove_prefix(at + programFolder.size());
    }
    text += fromAnsi(rest);
    if (!what.empty() && static_cast<unsigned char>(what.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

void showErrorBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Names from the data folder are shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    if (catcher()) {
        catcher()(box);
        return;
    }
    box.exec();
}

ErrorBoxCatcher catchErrorBoxes(ErrorBoxCatcher newCatcher) {
    return std::exchange(catcher(), std::move(newCatcher));
}

void handleEvent(const std::function<void()>& handler, std::string_view programFolder) {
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
        show(errorBoxText(kOutOfMemory));
    } catch (const std::exception& error) {
        show(errorBoxText(error.what(), programFolder));
    } catch (...) {
        show(errorBoxText("Unknown failure"));
    }
}

}  // namespace vialdex
