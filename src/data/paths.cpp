// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "paths.h"

#include "windows1252.h"

namespace vialdex {

std::string indexRelativePath(EffectKind kind) {
    return std::string(kDataFolderName) + kPathSeparator + kindInfo(kind).indexFile;
}

std::string effectFolderRelativePath(EffectKind kind) {
    return std::string(kDataFolderName) + kPathSeparator + kindInfo(kind).folder + kPathSeparator;
}

std::filesystem::path pathFromAnsi(std::string_view bytes) {
#ifdef _WIN32
    std::wstring text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(static_cast<wchar_t>(kWindows1252[static_cast<unsigned char>(byte)]));
    }
    return std::filesystem::path(std::move(text));
#else
    return std::filesystem::path(std::string(bytes));
#endif
}

std::string ansiFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    std::string text;
    text.reserve(path.native().size());
    for (const wchar_t c : path.native()) {
        // A surrogate, half of a character past U+FFFF, has no byte either.
        const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        const int byte = surrogate ? -1 : windows1252Byte(static_cast<char32_t>(c));
        text.push_back(static_cast<char>(byte < 0 ? '?' : byte));
    }
    return text;
#else
    return path.native();
#endif
}

std::filesystem::path joinPath(const std::filesystem::path& programFolder,
                               std::string_view relative) {
    // Joined as text and parsed once: libstdc++'s path::operator+= on Windows
    // can leave a path whose parts disagree with its text.
    return std::filesystem::path(programFolder.native() + pathFromAnsi(relative).native());
}

std::filesystem::path effectFilePath(const std::filesystem::path& programFolder, EffectKind kind,
                                     std::string_view effectFileName) {
    return joinPath(programFolder, effectFolderRelativePath(kind) + std::string(effectFileName));
}

}  // namespace vialdex
