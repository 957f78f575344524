// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "potion_data.h"

#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "errors.h"
#include "formats.h"
#include "lines.h"

namespace vialdex {

PotionData::PotionData(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

std::filesystem::path PotionData::indexPath(EffectKind kind) const {
    return joinPath(programFolder_, indexRelativePath(kind));
}

const StringList& PotionData::names(EffectKind kind) const {
    // No default: a new kind must say where its names are.
    switch (kind) {
        case EffectKind::Positive:
            return PositiveNames;
        case EffectKind::Negative:
            return NegativeNames;
    }
    throw std::logic_error("unknown effect kind");
}

StringList& PotionData::namesOf(EffectKind kind) {
    return const_cast<StringList&>(std::as_const(*this).names(kind));
}

void PotionData::LoadEffectNames(EffectKind kind) {
    // Read from the program folder, like the lookups, so that a start from
    // another current folder neither fails nor pairs another folder's names
    // with this folder's effect files.
    readFileIntoList(indexPath(kind), WorkList, kMaxIndexFileBytes);
    StringList& names = namesOf(kind);
    const int count = effectNameCount(kind);
    for (int i = 0; i < count; ++i) {
        names.append(std::string(indexLineName(WorkList.at(i))));
    }
}

void PotionData::lookUp(EffectKind kind) {
    const std::filesystem::path path = indexPath(kind);
    readFileIntoList(path, WorkList, kMaxIndexFileBytes);
    const StringList& names = namesOf(kind);
    int position = -1;
    if (!ChosenEffect.empty()) {
        position = names.indexOf(ChosenEffect);
        if (position < 0) {
            // The search runs off the end of the name list, whatever the
            // index file holds past its used lines.
            throw ListIndexError(names.count());
        }
    }
    const std::string_view line = WorkList.at(position);
    const auto lineNumber = static_cast<std::size_t>(position) + 1;
    // The names are those of start-up; the line is read now. A rewritten
    // index file must not pair the name with another effect's file.
    if (indexLineName(line) != ChosenEffect) {
        throw IndexChangedError(lineNumber, path);
    }
    const std::optional<std::string_view> fileName = indexLineFileName(line);
    if (!fileName) {
        throw IndexLineError(lineNumber, path);
    }
    EffectFile = effectFilePath(programFolder_, kind, *fileName);
}

void PotionData::readEffectFile() {
    FileText text;
    try {
        text = readWholeFile(EffectFile, kMaxEffectFileBytes);
    } catch (const FileTooLargeError& error) {
        throw ListingTooLargeError(EffectFile, std::to_string(error.size()) + " bytes",
                                   kMaxEffectFileBytes);
    }
    // Cut no further than the limit: a file of millions of empty lines
    // costs no view for each.
    if (!WorkList.assignText(std::move(text), kMaxListedPotions)) {
        throw ListingTooLargeError(EffectFile,
                                   std::to_string(countLines(WorkList.text())) + " potions",
                                   kMaxListedPotions);
    }
    const std::vector<std::string_view>& lines = WorkList.items();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].size() > kMaxPotionLineBytes) {
            throw ListingTooLargeError(EffectFile,
                                       "line " + std::to_string(k + 1) + " has " +
                                           std::to_string(lines[k].size()) + " bytes",
                                       kMaxPotionLineBytes);
        }
    }
}

namespace {

// Short texts are copied in pieces of this many bytes, which compile to a few
// moves where a memcpy of each text's own length is a call: a copy may then
// write past the text's end (into room kept at the output's end) and read
// past it (only where the source is known to go on that far).
constexpr std::size_t kPiece = 32;

// "1) ", "2) " and on: the number before each result line's text, counted
// up in place rather than converted anew for each line.
class LinePrefix {
  public:
    LinePrefix() {
        text_[kLastDigit] = '1';
        text_[kLastDigit + 1] = ')';
        text_[kLastDigit + 2] = ' ';
    }
    // Past the prefix there are always kPiece more bytes to read.
    const char* data() const { return text_ + start_; }
    std::size_t size() const { return kLastDigit + 3 - start_; }
    void next() {
        for (std::size_t i = kLastDigit + 1; i-- > 0;) {
            if (i < start_) {
                text_[i] = '1';
                start_ = i;
                return;
            }
            if (text_[i] != '9') {
                ++text_[i];
                return;
            }
            text_[i] = '0';
        }
    }

  private:
    static constexpr std::size_t kLastDigit = 20;
    char text_[kLastDigit + 3 + kPiece] = {};
    std::size_t start_ = kLastDigit;
};

std::size_t decimalDigits(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

}  // namespace

const IngredientListing& PotionData::GetIngredients() {
    readEffectFile();
    const std::vector<std::string_view>& lines = WorkList.items();
    ingredients_.lines.assign(lines, WorkList.text().size(), 0, potionIngredients);
    ingredients_.foundText = foundText(lines.size());
    return ingredients_;
}

const ResultLines& PotionData::GetSideEffects() {
    readEffectFile();
    constexpr std::string_view kNone = "None";
    sideEffects_.assign(WorkList.items(), WorkList.text().size(), kNone.size(),
                        [kNone](std::string_view line) {
                            const std::string_view text = potionSideEffects(line);
                            return text.empty() ? kNone : text;
                        });
    return sideEffects_;
}

char* ResultLines::reserve(std::size_t bytes) {
    // Left uninitialised: every byte that is read is written first.
    if (bytes > capacity_) {
        buffer_.reset(new char[bytes]);
        capacity_ = bytes;
    }
    return buffer_.get();
}

template <typename Part>
void ResultLines::assign(const std::vector<std::string_view>& lines, std::size_t lineBytes,
                         std::size_t extraBytes, Part part) {
    // An upper bound, so that the text is written in one pass: each line's
    // part, its number, ") " and the "\n" before it.
    const std::size_t n = lines.size();
    char* const start = reserve(lineBytes + n * (extraBytes + decimalDigits(n) + 3) + kPiece);
    char* out = start;
    // Where the lines' own bytes end: a piece that starts inside them may be
    // read whole only while it ends inside them too.
    const char* const sourceEnd = n > 0 ? lines.back().data() + lines.back().size() : nullptr;
    LinePrefix prefix;
    for (std::size_t k = 0; k < n; ++k, prefix.next()) {
        if (k > 0) {
            *out++ = '\n';
        }
        std::memcpy(out, prefix.data(), kPiece);
        out += prefix.size();
        const std::string_view text = part(lines[k]);
        // A part is a view into its line, or a text of its own ("None").
        const std::less_equal<const char*> notAfter;
        const bool inLines = notAfter(lines[k].data(), text.data()) &&
                             notAfter(text.data(), lines[k].data() + lines[k].size());
        if (text.size() <= kPiece && inLines && sourceEnd - text.data() >= std::ptrdiff_t{kPiece}) {
            std::memcpy(out, text.data(), kPiece);
        } else if (!text.empty()) {
            std::memcpy(out, text.data(), text.size());
        }
        out += text.size();
    }
    size_ = static_cast<std::size_t>(out - start);
    count_ = n;
}

std::vector<std::string_view> ResultLines::lines() const {
    std::vector<std::string_view> lines;
    lines.reserve(count_);
    std::string_view rest = text();
    for (std::size_t k = 0; k < count_; ++k) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return lines;
}

std::string foundText(std::size_t potionCount) {
    return std::to_string(potionCount) + (potionCount == 1 ? " Potion Found" : " Potions Found");
}

}  // namespace vialdex
