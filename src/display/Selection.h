// The mouse selection of a text buffer and what is made of it: copies,
// quotes, whole lines, a word, a file. Anchor and end are kept as the mouse
// made them; NormSelection orders them, ClampSelection also fits them to the
// stored lines (an empty line gets column -1 and contributes nothing).
// Outputs are composed into a caller's block (normally the shared copy
// buffer, CopyBuffer.h), NUL-terminated and never beyond its size: what does
// not fit is left out whole.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "display/TextBuffer.h"

namespace qv {

struct SelRange {
    int startColumn = 0, endColumn = 0;  // end inclusive
    int startLine = 0, endLine = 0;
};

bool SelectionActive(const TextBuffer& b);
SelRange NormSelection(const TextBuffer& b);
// Stores the ordered selection back, end line at most the last line, columns
// within their lines.
SelRange ClampSelection(TextBuffer& b);

// The selected lines (converted), joined by CR LF or LF, no separator after
// the last one. Returns the length written.
size_t CopySelection(TextBuffer& b, char* out, size_t outSize, bool crlf);

// A quotation: every output line starts with `prefix` and a blank. With
// `reflow` the words are flowed into lines of about `width` characters (never
// split; an empty selected line ends the paragraph); else every line is
// quoted as it stands, cut to fit with "..." at its end.
size_t QuoteSelection(TextBuffer& b, char* out, size_t outSize, std::string_view prefix, int width,
                      bool reflow);

// Selects the word at the anchor on the anchor line and returns it: up to
// the blanks around it, or (call-sign mode) letters, digits and "-". An empty
// result leaves no selection.
std::string SelectWord(TextBuffer& b, bool spaceDelimited);

// Widens the selection to whole lines.
void SelectLines(TextBuffer& b);

// Writes the selected lines to a new text file, each ended by CR LF (with
// either flag: LF written to a text file becomes CR LF).
// False (with the file-error box) when it cannot be written.
bool WriteSelection(TextBuffer& b, const std::string& fileName, bool crlf);

}  // namespace qv
