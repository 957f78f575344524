// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_text.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLatin1Char>

#include "ansi_text.h"
#include "data/errors.h"

namespace vialdex {

QString pathText(const std::filesystem::path& path, const std::filesystem::path& programFolder) {
#ifdef _WIN32
    // The native path is already wide here, so there are no bytes to decode and the folder is not
    // needed.
    static_cast<void>(programFolder);
    return QString::fromStdWString(path.native());
#else
    const std::string& bytes = path.native();
    const std::string& folder = programFolder.native();
    // The two parts may differ in encoding. With folder "/opt/v" and path "/opt/v/data/x", the
    // first 6 bytes are decoded as a file name and "/data/x" as Windows-1252; a path that doesn't
    // start with the folder is taken wholly as Windows-1252.
    const std::size_t folderSize = bytes.starts_with(folder) ? folder.size() : 0;
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(folderSize))) +
           fromAnsi(std::string_view(bytes).substr(folderSize));
#endif
}

namespace {

QString withFullStop(QString text, std::string_view what) {
    // The last byte of what decides, even when text is a translation: a letter or digit gets a
    // stop, while '.', '!' and ')' do not. The cast keeps bytes from 0x80 up from comparing as
    // negative where char is signed.
    if (!what.empty() && static_cast<unsigned char>(what.back()) > '.') {
        text += QLatin1Char('.');
    }
    return text;
}

}  // namespace

QString errorBoxText(std::string_view text) {
    return withFullStop(fromAnsi(text), text);
}

QString ownErrorBoxText(const char* text) {
    return withFullStop(QCoreApplication::translate(kErrorTextContext, text), text);
}

QString errorBoxText(const std::exception& error, const std::filesystem::path& programFolder) {
    const auto* dataError = dynamic_cast<const DataError*>(&error);
    // With no path to decode separately, the whole message goes through the plain overload.
    if (dataError == nullptr || dataError->path().empty()) {
        return errorBoxText(error.what());
    }
    return withFullStop(fromAnsi(dataError->textBefore()) +
                            pathText(dataError->path(), programFolder) +
                            fromAnsi(dataError->textAfter()),
                        error.what());
}

QString wrappableAnywhere(const QString& text) {
    constexpr int kLongestRun = 16;
    QString wrappable;
    wrappable.reserve(text.size() + text.size() / kLongestRun + 1);
    int run = 0;
    for (const QChar c : text) {
        wrappable += c;
        if (c.isSpace()) {
            // The line can already wrap at a space, so counting starts afresh.
            run = 0;
        } else if (c == QLatin1Char('/') || c == QLatin1Char('\\') || ++run == kLongestRun) {
            // A run of 40 letters gets breaks after the 16th and 32nd.
            wrappable += kBreakOpportunity;
            run = 0;
        }
    }
    return wrappable;
}

}  // namespace vialdex
