/*
 * Converts text between QString and Windows-1252 bytes, building a new converter in each call so
 * that no decoding state or error flag carries over from an earlier text.
 */
#include "ansi_text.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vialdex {

namespace {

constexpr const char* kCodePage = "windows-1252";

}  // namespace

QString fromAnsi(std::string_view bytes) {
    QStringDecoder decoder(kCodePage);
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toAnsi(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder(text);
    std::string result(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (encoder.hasError()) {
        result.push_back('\0');
    }
    return result;
}

}  // namespace vialdex
