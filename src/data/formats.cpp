// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats.h"

namespace vialdex {

namespace {

// Splits a line at its first separator into views of the caller's text, which must outlive them;
// in "a*b*c" the second part is "b*c".
std::string_view before(std::string_view line, char separator) {
    return line.substr(0, line.find(separator));
}

std::optional<std::string_view> after(std::string_view line, char separator) {
    const std::size_t at = line.find(separator);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // With the separator last, at + 1 equals line.size(), which substr accepts and answers with an
    // empty view, so "a*" stays distinct from "a".
    return line.substr(at + 1);
}

}  // namespace

std::string_view indexLineName(std::string_view line) {
    return before(line, '*');
}

std::optional<std::string_view> indexLineFileName(std::string_view line) {
    return after(line, '*');
}

std::string_view potionIngredients(std::string_view line) {
    return before(line, '$');
}

std::string_view potionSideEffects(std::string_view line) {
    return after(line, '$').value_or(std::string_view());
}

}  // namespace vialdex
