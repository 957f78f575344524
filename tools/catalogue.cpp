// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <utility>

#include "data/windows1252.h"
#include "quoted.h"

namespace vialdex::tools {

namespace {

// The newline goes before each line but the first, so the text ends without one.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

// Padded to at least four hex digits: 0x1 gives "U+0001", 0x1F600 gives "U+1F600". Even eight
// digits with the prefix and the null need only 11 of the 16 chars.
std::string codePointText(std::uint32_t codePoint) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return text;
}

// Plain lower-case spelling of each Windows-1252 byte from 0x80 on; empty
// where the byte keeps its own place.
const std::array<std::string_view, 128>& foldedHighBytes() {
    // Built once, on the first call. The views point into string literals, so they stay valid
    // after the lambda returns.
    static const std::array<std::string_view, 128> table = [] {
        std::array<std::string_view, 128> t{};
        auto set = [&t](unsigned byte, std::string_view plain) { t[byte - 0x80] = plain; };
        set(0x8A, "s");
        set(0x8C, "oe");
        set(0x8E, "z");
        set(0x9A, "s");
        set(0x9C, "oe");
        set(0x9E, "z");
        set(0x9F, "y");
        // 0xC0..0xDF; "?" where a longer spelling is set below, "_" for no letter.
        constexpr std::string_view upper = "aaaaaa?ceeeeiiiidnooooo_ouuuuy??";
        static_assert(upper.size() == 0x20);
        for (unsigned byte = 0xC0; byte <= 0xFF; ++byte) {
            // Upper and lower case letters lie 0x20 apart, so both halves share one row: 0xC9 (É)
            // and 0xE9 (é) both give position 9, "e".
            const unsigned at = (byte - 0xC0) % 0x20;
            if (at == 0x17 || (byte >= 0xE0 && at == 0x1F)) {
                continue;  // × and ÷ are no letters; ÿ is set below
            }
            std::string_view plain = upper.substr(at, 1);
            if (at == 0x06) {
                plain = "ae";
            } else if (at == 0x1E) {
                plain = "th";
            } else if (at == 0x1F) {
                plain = "ss";
            }
            set(byte, plain);
        }
        set(0xFF, "y");
        return t;
    }();
    return table;
}

// C0 and C1 controls and DEL; a tab is white space in a catalogue line.
bool isControl(char32_t character) {
    // Takes a code point, not a byte: as Windows-1252 bytes, most of 0x80 to 0x9F are printable
    // characters.
    return (character < 0x20 && character != '\t') || (character >= 0x7F && character <= 0x9F);
}

// The kind whose catalogue mark is mark, or null.
const EffectKindInfo* kindMarkedBy(char mark) {
    for (const EffectKindInfo& info : kEffectKinds) {
        if (info.catalogueMark == mark) {
            return &info;
        }
    }
    return nullptr;
}

// Strips spaces and tabs only and returns a view into text, which must outlive it. Text that is
// all blanks gives an empty view.
std::string_view trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part. Callers that
// count the parts rely on this.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        // When no separator is left, at is npos and the count is larger than what remains; substr
        // cuts it at the end of text.
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos) {
            return parts;
        }
        from = at + 1;
    }
}

bool isFileName(std::string_view name) {
    constexpr std::string_view kEnding = ".dat";
    // The size test also refuses a bare ".dat", so the stem below has at least one character. A
    // dot or slash in the stem is refused, so the name cannot carry a path.
    if (name.size() <= kEnding.size() || name.substr(name.size() - kEnding.size()) != kEnding) {
        return false;
    }
    const std::string_view stem = name.substr(0, name.size() - kEnding.size());
    return std::all_of(stem.begin(), stem.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Reads one catalogue in three steps: each line by itself, then the effect names of the
// ingredients, then the number of effects of each kind. Faults are collected in problems_ instead
// of stopping the parse, so one run reports them from all three steps. An object serves for one
// parse, as the result is moved out of it.
class Parser {
  public:
    Parser(const std::string& label, EffectCounts counts) : counts_(counts) {
        catalogue_.label = label;
    }

    Catalogue parse(std::string_view text) {
        if (text.substr(0, 3) == "\xEF\xBB\xBF") {
            text.remove_prefix(3);  // a byte order mark some editors write
        }
        std::vector<std::string_view> lines = splitAt(text, '\n');
        // A final newline leaves one empty part after it, which is no line. Only that one is
        // dropped; blank lines elsewhere stay so that the line numbers match the file.
        if (!lines.empty() && lines.back().empty()) {
            lines.pop_back();
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            // For files with CR LF line ends. Left in place, the CR would be reported as a control
            // character.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            parseLine(static_cast<int>(i) + 1, line);
        }
        resolveIngredientEffects();
        checkCounts(static_cast<int>(lines.size()));
        if (!problems_.empty()) {
            // The later steps add problems for early lines after those of late ones. The stable
            // sort restores line order and keeps problems of the same line in the order they were
            // found.
            std::stable_sort(problems_.begin(), problems_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::string> messages;
            for (auto& problem : problems_) {
                messages.push_back(std::move(problem.second));
            }
            throw CatalogueError(std::move(messages));
        }
        // A member is not moved by a plain return, so without std::move the whole catalogue would
        // be copied.
        return std::move(catalogue_);
    }

  private:
    // An ingredient's effect names, kept as text until every line is read and they can be turned
    // into positions.
    struct PendingIngredient {
        std::vector<std::string> effectNames;  // UTF-8
    };

    // The line number is stored beside the message so that sorting is by number; as text, ":10:"
    // would come before ":9:".
    void problem(int line, const std::string& message) {
        problems_.emplace_back(line,
                               catalogue_.label + ":" + std::to_string(line) + ": " + message);
    }

    void parseLine(int number, std::string_view line) {
        const std::string_view content = trim(line);
        // Comment lines leave before the conversion below, so they may hold characters that
        // Windows-1252 lacks.
        if (content.empty() || content.front() == '#') {
            return;
        }
        std::string bytes;
        std::string why;
        // The whole line is converted, not content, so that the byte position in the message
        // counts leading blanks too.
        if (!toWindows1252(line, bytes, why)) {
            problem(number, why);
            return;
        }
        for (const char c : bytes) {
            const char16_t character = kWindows1252[static_cast<unsigned char>(c)];
            if (isControl(character)) {
                problem(number, "control character " + codePointText(character));
                return;
            }
        }
        // The mark is tested before the colon, so an effect name may contain ":" without the line
        // being taken for an ingredient.
        if (const EffectKindInfo* info = kindMarkedBy(content.front())) {
            parseEffect(number, info->kind, content);
        } else if (content.find(':') != std::string_view::npos) {
            parseIngredient(number, content);
        } else {
            problem(number, expectedLineForms());
        }
    }

    // The message for a line of none of the catalogue's forms.
    static std::string expectedLineForms() {
        std::string message = "expected ";
        for (const EffectKindInfo& info : kEffectKinds) {
            message +=
                tools::quoted(std::string(1, info.catalogueMark) + " Effect = file.dat") + ", ";
        }
        // Drops the ", " after the last effect form.
        message.resize(message.size() - 2);
        message += " or \"Ingredient: Effect, Effect, Effect, Effect\"";
        return message;
    }

    // A name's problem, or empty when it may be written to the data folder.
    static std::string nameProblem(std::string_view name, std::string_view what) {
        if (name.empty()) {
            return std::string(what) + " name is empty";
        }
        if (name.find('\t') != std::string_view::npos) {
            return std::string(what) + " name " + tools::quoted(name) + " contains a tab";
        }
        // A comma matters because an ingredient's list is split at commas: an effect named "A, B"
        // would be looked up as "A" and "B".
        for (const char c : std::string_view("*$,")) {
            if (name.find(c) != std::string_view::npos) {
                return std::string(what) + " name " + tools::quoted(name) + " contains \"" + c +
                       "\"";
            }
        }
        return {};
    }

    // For slices of a line that parseLine has converted. Slices are cut only at ASCII characters,
    // never inside a multi-byte one, so the conversion cannot fail here.
    static std::string encoded(std::string_view utf8) {
        std::string bytes;
        std::string ignored;
        toWindows1252(utf8, bytes, ignored);  // the whole line converted already
        return bytes;
    }

    void parseEffect(int number, EffectKind kind, std::string_view content) {
        // The last "=" separates, since a file name cannot contain one: "A=B = ab.dat" after the
        // mark gives the name "A=B".
        const std::size_t equals = content.rfind('=');
        if (equals == std::string_view::npos) {
            problem(number, "an effect line needs \"= filename.dat\" after the effect name");
            return;
        }
        // Skips the mark at position 0. With "=" at position 4, the three characters at 1 to 3 are
        // taken.
        const std::string_view name = trim(content.substr(1, equals - 1));
        const std::string_view fileName = trim(content.substr(equals + 1));
        if (std::string why = nameProblem(name, "effect"); !why.empty()) {
            problem(number, why);
            return;
        }
        if (!isFileName(fileName)) {
            problem(number, "effect file name " + tools::quoted(fileName) +
                                " is not lower case letters, digits, \"_\" or \"-\" and \".dat\"");
            return;
        }
        // Names must differ across all kinds, because an ingredient refers to an effect by name
        // alone. File names, checked next, must differ only within a kind.
        if (const auto known = effectLines_.find(std::string(name)); known != effectLines_.end()) {
            problem(number, "effect " + tools::quoted(name) + " is already on line " +
                                std::to_string(catalogue_.effects[known->second].line));
            return;
        }
        for (const CatalogueEffect& other : catalogue_.effects) {
            if (other.kind == kind && other.fileName == fileName) {
                problem(number, "effect file name " + tools::quoted(fileName) +
                                    " is already used on line " + std::to_string(other.line));
                return;
            }
        }
        // The size before push_back is the position the new effect gets, so this must come first.
        // Effects are never removed or reordered, so positions stay valid.
        effectLines_.emplace(std::string(name), catalogue_.effects.size());
        catalogue_.effects.push_back(
            {kind, encoded(name), std::string(name), std::string(fileName), number});
    }

    void parseIngredient(int number, std::string_view content) {
        // The first colon ends the name, so an ingredient name cannot contain one, though an
        // effect name after it can.
        const std::size_t colon = content.find(':');
        const std::string_view name = trim(content.substr(0, colon));
        if (std::string why = nameProblem(name, "ingredient"); !why.empty()) {
            problem(number, why);
            return;
        }
        if (const auto known = ingredientLines_.find(std::string(name));
            known != ingredientLines_.end()) {
            problem(number, "ingredient " + tools::quoted(name) + " is already on line " +
                                std::to_string(known->second));
            return;
        }
        // Recorded before the effects are checked, so a later line with this name is reported as a
        // repeat even when this line is refused.
        ingredientLines_.emplace(std::string(name), number);
        PendingIngredient pending;
        for (const std::string_view effect : splitAt(content.substr(colon + 1), ',')) {
            pending.effectNames.emplace_back(trim(effect));
        }
        // Empty parts count: "A: b, c, d," has four and passes here. The empty name is then
        // reported as an unknown effect, since no effect may have an empty name.
        if (pending.effectNames.size() != 4) {
            problem(number, "ingredient " + tools::quoted(name) + " has " +
                                std::to_string(pending.effectNames.size()) +
                                " effects; an ingredient has exactly 4");
            return;
        }
        // Both lists grow together, with no return between, because resolveIngredientEffects pairs
        // them by index.
        catalogue_.ingredients.push_back({encoded(name), {}, number});
        pending_.push_back(std::move(pending));
    }

    // Effects may be declared after the ingredients that use them.
    void resolveIngredientEffects() {
        for (std::size_t i = 0; i < catalogue_.ingredients.size(); ++i) {
            CatalogueIngredient& ingredient = catalogue_.ingredients[i];
            for (const std::string& effectName : pending_[i].effectNames) {
                const auto known = effectLines_.find(effectName);
                // An effect whose own line was refused is not in the map, so ingredients that use
                // it are reported here as well.
                if (known == effectLines_.end()) {
                    problem(ingredient.line, "unknown effect " + tools::quoted(effectName));
                } else if (std::find(ingredient.effects.begin(), ingredient.effects.end(),
                                     known->second) != ingredient.effects.end()) {
                    problem(ingredient.line,
                            "effect " + tools::quoted(effectName) + " is listed twice");
                } else {
                    ingredient.effects.push_back(known->second);
                }
            }
        }
    }

    void checkCounts(int lineCount) {
        for (const EffectKindInfo& info : kEffectKinds) {
            checkCount(info, counts_[kindIndex(info.kind)], lineCount);
        }
    }

    void checkCount(const EffectKindInfo& info, int wanted, int lineCount) {
        const std::string word = info.word;
        int seen = 0;
        for (const CatalogueEffect& effect : catalogue_.effects) {
            if (effect.kind == info.kind && ++seen == wanted + 1) {
                problem(effect.line, "more than " + std::to_string(wanted) + " " + word +
                                         " effects; the program reads exactly " +
                                         std::to_string(wanted));
            }
        }
        if (seen < wanted) {
            problem(std::max(lineCount, 1), "only " + std::to_string(seen) + " " + word +
                                                " effects; the program needs exactly " +
                                                std::to_string(wanted));
        }
    }

    // Indexed by kindIndex.
    EffectCounts counts_;
    Catalogue catalogue_;
    std::map<std::string, std::size_t> effectLines_;  // UTF-8 name to position
    std::map<std::string, int> ingredientLines_;      // UTF-8 name to line
    std::vector<PendingIngredient> pending_;          // parallel to ingredients
    // Line number and full message. If any are left at the end, parse throws and returns no
    // catalogue.
    std::vector<std::pair<int, std::string>> problems_;
};

}  // namespace

// The base class is initialised before the member, so the messages are joined before they are
// moved from.
CatalogueError::CatalogueError(std::vector<std::string> problems)
    : std::runtime_error(joinLines(problems)), problems_(std::move(problems)) {}

EffectCounts programEffectCounts() {
    EffectCounts counts{};
    for (const EffectKindInfo& info : kEffectKinds) {
        counts[kindIndex(info.kind)] = info.nameCount;
    }
    return counts;
}

Catalogue parseCatalogue(std::string_view text, const std::string& label, EffectCounts counts) {
    return Parser(label, counts).parse(text);
}

// On failure bytes keeps what was converted before the fault; on success problem is left
// untouched.
bool toWindows1252(std::string_view utf8, std::string& bytes, std::string& problem) {
    bytes.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            // Each branch keeps the lead byte's payload bits. A continuation byte, 0xC0, 0xC1 or
            // anything above 0xF4 matches none and leaves length 0, which is refused below.
            length = 1;
            codePoint = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        }
        bool valid = length != 0 && i + length <= utf8.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: for C3 A9, 0x03 shifted left by six is 0xC0, and
            // with 0x29 that makes 0xE9, é.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // E0 80 AF would decode to 0x2F, below the 0x800 that three bytes must reach, so it is
        // refused.
        if (!valid || codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            problem = "not UTF-8 text (byte " + std::to_string(i + 1) + " of the line)";
            return false;
        }
        const int byte = windows1252Byte(static_cast<char32_t>(codePoint));
        if (byte < 0) {
            problem = "character " + codePointText(codePoint) + " (" +
                      std::string(utf8.substr(i, length)) + ") has no Windows-1252 byte";
            return false;
        }
        bytes += static_cast<char>(byte);
        i += length;
    }
    return true;
}

std::string sortKey(std::string_view windows1252) {
    std::string key;
    for (const char c : windows1252) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'A' && byte <= 'Z') {
            key += static_cast<char>(byte - 'A' + 'a');
        } else if (byte >= 0x80 && !foldedHighBytes()[byte - 0x80].empty()) {
            // May add two letters for one byte: "Œuf" becomes "oeuf". High bytes without a plain
            // spelling are kept and sort after the ASCII letters.
            key += foldedHighBytes()[byte - 0x80];
        } else {
            key += c;
        }
    }
    return key;
}

bool nameBefore(std::string_view a, std::string_view b) {
    const std::string keyA = sortKey(a);
    const std::string keyB = sortKey(b);
    if (keyA != keyB) {
        return keyA < keyB;
    }
    // Makes the order total: "eclair" and "Éclair" share a key, and the bytes put "eclair" first
    // (0x65 before 0xC9). Only identical names compare as equal.
    return a < b;
}

}  // namespace vialdex::tools
