// Cutting a data file's text into lines.
//
// A line ends at CR, LF or NUL. After a line a CR is skipped and then an LF,
// so CR LF, CR alone and LF alone each end one line (LF CR ends a line and
// then an empty one). A NUL ends the text. A line end at the very end of the
// text adds no empty last line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "string_list.h"

namespace vialdex {

std::vector<std::string> splitLines(std::string_view text);

// The same lines as views into text.
std::vector<std::string_view> splitLineViews(std::string_view text);

// The same, into lines, which is emptied first but keeps its memory: a list
// read again and again then touches no fresh pages.
void splitLineViewsInto(std::string_view text, std::vector<std::string_view>& lines);

// Reads the whole file and replaces the list's contents with its lines.
// Throws FileOpenError (the path as passed) and then leaves the list as it was.
void readFileIntoList(const std::string& path, StringList& list);

}  // namespace vialdex
