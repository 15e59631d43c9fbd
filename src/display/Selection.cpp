/*
 * Turns the anchor and end of a mouse selection into copied text, quotations or a file. Copying,
 * quoting, writing and widening to whole lines go through ClampSelection first, which also stores
 * the ordered result back into the buffer, so these calls change the selection fields. Lines are
 * then fetched one at a time and cut by Piece, and the loops stop at the first line that cannot be
 * fetched. Text for a caller's block passes through Out, which keeps track of the room left.
 */
#include "display/Selection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "display/TextBufferNotices.h"

namespace qv {
namespace {

// The selected part of one line (converted).
std::string_view Piece(const SelRange& r, int line, const BufLine& l) {
    int from = line == r.startLine ? std::max(0, r.startColumn) : 0;
    // The end column is inclusive, hence the + 1: columns 2 to 4 give three characters. Column -1
    // of an empty line becomes 0 here and yields an empty piece.
    int to = line == r.endLine ? std::min(l.length, r.endColumn + 1) : l.length;
    if (to <= from) return {};
    return l.view().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// Appends to a NUL-terminated block; a piece that does not fit whole is
// left out and false returned.
class Out {
  public:
    // A null block is treated as size 0, so Fits refuses everything and nothing is written through
    // the pointer.
    Out(char* out, size_t size) : out_(out), size_(out ? size : 0) {
        if (size_) out_[0] = '\0';
    }
    // The strict comparison reserves the byte for the NUL: a block of 8 takes 7 characters.
    bool Fits(size_t n) const { return size_ > 0 && len_ + n < size_; }
    bool Add(std::string_view s) {
        if (!Fits(s.size())) return false;
        if (s.empty()) return true;
        std::memcpy(out_ + len_, s.data(), s.size());
        len_ += s.size();
        out_[len_] = '\0';
        return true;
    }
    size_t len() const { return len_; }
    size_t size() const { return size_; }

  private:
    char* out_;
    size_t size_;
    size_t len_ = 0;
};

// Fixed ASCII ranges, independent of the locale; bytes from 0x80 up end a call.
bool IsCallChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool SelectionActive(const TextBuffer& b) {
    return b.selectionActive != 0;
}

SelRange NormSelection(const TextBuffer& b) {
    const bool anchorFirst =
        b.anchorLine < b.endLine || (b.anchorLine == b.endLine && b.anchorColumn <= b.endColumn);
    if (anchorFirst) return {b.anchorColumn, b.endColumn, b.anchorLine, b.endLine};
    return {b.endColumn, b.anchorColumn, b.endLine, b.anchorLine};
}

SelRange ClampSelection(TextBuffer& b) {
    SelRange r = NormSelection(b);
    // The end line is limited before its length is looked up. On a line of 5 characters an end
    // column of 9 then becomes 4.
    r.endLine = std::min(r.endLine, b.lastLine);
    int len = BufLineLen(b, r.endLine);
    if (r.endColumn >= len) r.endColumn = len - 1;
    len = BufLineLen(b, r.startLine);
    if (r.startColumn >= len) r.startColumn = len - 1;
    b.anchorColumn = r.startColumn;
    b.anchorLine = r.startLine;
    b.endColumn = r.endColumn;
    b.endLine = r.endLine;
    return r;
}

size_t CopySelection(TextBuffer& b, char* out, size_t outSize, bool crlf) {
    const SelRange r = ClampSelection(b);
    const std::string_view sep = crlf ? "\r\n" : "\n";
    Out o(out, outSize);
    BufLine l;
    for (int line = std::max(0, r.startLine); line <= r.endLine; ++line) {
        if (!GetBufLine(b, line, l)) break;
        std::string_view piece = Piece(r, line, l);
        const bool first = line == std::max(0, r.startLine);
        // Tests separator and piece together, so the copy cannot end in a separator whose line did
        // not fit. An empty line within the selection still contributes its separator.
        if (!o.Fits(piece.size() + (first ? 0 : sep.size()))) break;
        if (!first) o.Add(sep);
        o.Add(piece);
    }
    return o.len();
}

namespace {

size_t QuoteReflowed(TextBuffer& b, const SelRange& r, Out& o, std::string_view prefix, int width) {
    const int plen = static_cast<int>(prefix.size());
    int column = 0;  // length of the output line so far
    BufLine l;
    for (int line = std::max(0, r.startLine); line <= r.endLine; ++line) {
        if (!GetBufLine(b, line, l)) break;
        std::string_view rest = Piece(r, line, l);
        bool anyWord = false;
        while (!rest.empty()) {
            size_t blank = rest.find(' ');
            std::string_view word = rest.substr(0, blank);
            rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
            // Runs of blanks produce empty words; skipping them reduces each run to the one blank
            // written after a word.
            if (word.empty()) continue;
            anyWord = true;
            // Stops early unless the room left exceeds a full buffer line, instead of measuring
            // each word with its prefix and line end.
            if (o.size() <= o.len() + b.lineLen) return o.len();
            const int wlen = static_cast<int>(word.size());
            // Breaks only if the word would fit on a fresh line. With width 20 and prefix ">", a
            // word of 6 at column 15 reaches 21 and 17 > 6, so it moves down and leaves the column
            // at 2 + 7 = 9. A word of 17 or more stays on the current line and overruns it.
            if (column + wlen > width && width - 2 - plen > wlen && column > 0) {
                o.Add("\n");
                column = 0;
            }
            if (column == 0) {
                o.Add(prefix);
                o.Add(" ");
                column = plen + 1;
            }
            if (o.Fits(word.size() + 1)) {
                o.Add(word);
                o.Add(" ");
                column += wlen + 1;
            }
        }
        // Also true for a line holding only blanks. It ends an open output line, or adds an empty
        // one if none is open.
        if (!anyWord) {  // a blank line ends the paragraph
            o.Add("\n");
            column = 0;
        }
    }
    if (column > 0) o.Add("\n");
    return o.len();
}

size_t QuoteFixed(TextBuffer& b, const SelRange& r, Out& o, std::string_view prefix, int width) {
    // The 2 covers the blank after the prefix and one more column: width 80 and prefix ">" leave
    // 77, unless the buffer's line length is smaller.
    const int usable = std::min<int>(b.lineLen, width - 2 - static_cast<int>(prefix.size()));
    char text[kLineTextMax + 1];
    BufLine l;
    for (int line = std::max(0, r.startLine); line <= r.endLine; ++line) {
        if (!GetBufLine(b, line, l)) break;
        std::string_view piece = Piece(r, line, l);
        size_t n = piece.size();
        if (n) std::memcpy(text, piece.data(), n);
        // A piece of 100 with 77 usable keeps 74 characters plus the dots. At 5 or less usable the
        // line is left uncut. The dots go into the local copy, so the buffer's own text is not
        // altered.
        if (static_cast<int>(n) > usable && usable > 5) {
            n = static_cast<size_t>(usable);
            std::memcpy(text + n - 3, "...", 3);
        }
        // Checks prefix, blank, text and line end as one, so the four additions below cannot leave
        // half a quoted line.
        if (!o.Fits(prefix.size() + 1 + n + 1)) break;
        o.Add(prefix);
        o.Add(" ");
        o.Add({text, n});
        o.Add("\n");
    }
    return o.len();
}

}  // namespace

size_t QuoteSelection(TextBuffer& b, char* out, size_t outSize, std::string_view prefix, int width,
                      bool reflow) {
    const SelRange r = ClampSelection(b);
    Out o(out, outSize);
    return reflow ? QuoteReflowed(b, r, o, prefix, width) : QuoteFixed(b, r, o, prefix, width);
}

std::string SelectWord(TextBuffer& b, bool spaceDelimited) {
    BufLine l;
    if (!GetBufLine(b, b.anchorLine, l) || l.length == 0) return {};
    const auto at = [&](int i) { return static_cast<unsigned char>(l.text[i]); };
    int col = std::clamp(b.anchorColumn, 0, l.length - 1);
    int start = col, end = col;
    if (spaceDelimited) {
        while (start > 0 && at(start) != ' ') --start;
        // On a blank the search moves one to the right: in "ab cd", column 2 selects "cd". If
        // another blank or the line's end follows, end falls below start and the result is empty.
        if (at(start) == ' ') ++start;
        end = start;
        while (end < l.length && at(end) != ' ') ++end;
        --end;
    } else {
        if (!IsCallChar(at(col))) return {};
        while (start > 0 && IsCallChar(at(start - 1))) --start;
        while (end + 1 < l.length && IsCallChar(at(end + 1))) ++end;
    }
    if (end < start) return {};
    // The selection fields are written only from here on, so a failed search leaves them as they
    // were.
    b.anchorColumn = start;
    b.endColumn = end;
    b.endLine = b.anchorLine;
    b.selectionActive = 1;
    return std::string(l.text + start, static_cast<size_t>(end - start + 1));
}

// Clamping first puts the anchor on the upper line. The end column is set one past the last
// character, which Piece and the next clamping cut back.
void SelectLines(TextBuffer& b) {
    ClampSelection(b);
    b.anchorColumn = 0;
    b.endColumn = BufLineLen(b, b.endLine);
}

bool WriteSelection(TextBuffer& b, const std::string& fileName, bool crlf) {
    const SelRange r = ClampSelection(b);
    // Binary mode, since the CR LF is written out explicitly below. An existing file is emptied by
    // the opening.
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (!f) {
        display::FileErrorBox(fileName, display::kResFileCannotCreate);
        return false;
    }
    // A text file: every line ends in CR LF, whether the caller asked for LF
    // (which a text stream widens) or for CR LF (whose CR is not doubled).
    (void)crlf;
    const std::string_view end = "\r\n";
    bool ok = true;
    BufLine l;
    for (int line = std::max(0, r.startLine); ok && line <= r.endLine; ++line) {
        if (!GetBufLine(b, line, l)) break;
        std::string_view piece = Piece(r, line, l);
        ok = std::fwrite(piece.data(), 1, piece.size(), f) == piece.size() &&
             std::fwrite(end.data(), 1, end.size(), f) == end.size();
    }
    // Buffered data may reach the file only at closing, so a failure there counts as a write
    // error.
    if (std::fclose(f) != 0) ok = false;
    if (!ok) display::FileErrorBox(fileName, display::kResFileCannotCreate);
    return ok;
}

}  // namespace qv
