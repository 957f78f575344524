#include "lines.h"

#include <cstring>

#include "file_access.h"

namespace vialdex {

namespace {

// Position of the next byte equal to c at or after from, or end.
std::size_t nextOf(const char* data, std::size_t from, std::size_t end, char c) {
    // An empty view may have no data at all, and memchr must not see null.
    if (from >= end) {
        return end;
    }
    const void* hit = std::memchr(data + from, c, end - from);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : end;
}

}  // namespace

std::vector<std::string> splitLines(std::string_view text) {
    const char* data = text.data();
    const std::size_t end = nextOf(data, 0, text.size(), '\0');

    std::vector<std::string> lines;
    // The next CR and LF are remembered, so each byte is searched once even
    // when a file mixes both kinds of line end.
    std::size_t nextCr = nextOf(data, 0, end, '\r');
    std::size_t nextLf = nextOf(data, 0, end, '\n');
    std::size_t pos = 0;
    while (pos < end) {
        if (nextCr < pos) {
            nextCr = nextOf(data, pos, end, '\r');
        }
        if (nextLf < pos) {
            nextLf = nextOf(data, pos, end, '\n');
        }
        const std::size_t lineEnd = nextCr < nextLf ? nextCr : nextLf;
        lines.emplace_back(data + pos, lineEnd - pos);
        pos = lineEnd;
        if (pos < end && data[pos] == '\r') {
            ++pos;
        }
        if (pos < end && data[pos] == '\n') {
            ++pos;
        }
    }
    return lines;
}

void readFileIntoList(const std::string& path, StringList& list) {
    list.assign(splitLines(readWholeFile(path)));
}

}  // namespace vialdex
