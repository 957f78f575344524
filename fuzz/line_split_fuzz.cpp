// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Index-line and potion-line splitting, on the whole input as one line and on
// each line the line reader cuts from it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/formats.h"
#include "data/lines.h"
#include "fuzz_check.h"

namespace {

using vialdex::fuzz::check;

// A part must be a view into the line itself, never a copy or a dangling view.
bool inside(std::string_view part, std::string_view line) {
    // std::less orders any two pointers, even ones into different objects.
    const std::less<const char*> before;
    return part.empty() || (!before(part.data(), line.data()) &&
                            !before(line.data() + line.size(), part.data() + part.size()));
}

void checkIndexLine(std::string_view line) {
    const std::string_view name = vialdex::indexLineName(line);
    const std::optional<std::string_view> fileName = vialdex::indexLineFileName(line);
    check(inside(name, line), "index name outside its line");
    check(name.find('*') == std::string_view::npos, "index name holds a star");
    if (fileName) {
        check(inside(*fileName, line), "file name outside its line");
        check(std::string(name) + '*' + std::string(*fileName) == line,
              "name, star and file name are not the line");
    } else {
        check(name == line, "a line without a star is not all name");
    }
}

void checkPotionLine(std::string_view line) {
    const std::string_view ingredients = vialdex::potionIngredients(line);
    const std::string_view sideEffects = vialdex::potionSideEffects(line);
    check(inside(ingredients, line) && inside(sideEffects, line), "part outside its line");
    check(ingredients.find('$') == std::string_view::npos, "ingredients hold a dollar");
    if (ingredients.size() < line.size()) {
        check(std::string(ingredients) + '$' + std::string(sideEffects) == line,
              "ingredients, dollar and side effects are not the line");
    } else {
        check(ingredients == line && sideEffects.empty(), "a line without a dollar is split");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkIndexLine(text);
    checkPotionLine(text);
    std::vector<std::string_view> lines;
    vialdex::splitLines(text, lines);
    for (const std::string_view line : lines) {
        checkIndexLine(line);
        checkPotionLine(line);
    }
    return 0;
}
