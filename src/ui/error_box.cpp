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
#include "data/errors.h"

namespace vialdex {

namespace {

ErrorBoxCatcher& catcher() {
    static ErrorBoxCatcher theCatcher;
    return theCatcher;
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
        show(errorBoxText(kOutOfMemory));
    } catch (const std::exception& error) {
        show(errorBoxText(error, programFolder));
    } catch (...) {
        show(errorBoxText("Unknown failure"));
    }
}

}  // namespace vialdex
