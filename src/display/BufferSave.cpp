/*
 * Stores a text buffer as one record per line and rebuilds the buffer from such a file. Four
 * leading hex characters carry the two colours and the switch column, and the raw text follows.
 * Restoring sends the records round the ring by their running count, then sets ring start, last
 * line and cursor once the total is known. Success in either direction clears the modified flag.
 */
#include "display/BufferSave.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/ReplaceFile.h"
#include "display/TextBufferFiles.h"
#include "display/TextBufferNotices.h"

namespace qv {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsColourDigit(char c) {
    return c >= '0' && c <= '5';
}

struct Record {
    std::string_view text;
    LineColours colours;
};

// "120A" before a text of 20 characters gives colours 1 and 2 and switch column 10; with 8
// characters of text the column becomes 0. The returned text is a view into the caller's line, so
// it must be used before that line is read over.
Record ParseRecord(std::string_view s) {
    if (s.size() >= 4 && IsColourDigit(s[0]) && IsColourDigit(s[1]) && DigitValue(s[2]) >= 0 &&
        DigitValue(s[3]) >= 0) {
        // Only what a slot keeps counts as the text the switch must lie in.
        Record r{s.substr(4, kLineTextMax), {}};
        r.colours.colour1 = static_cast<uint8_t>(s[0] - '0');
        r.colours.colour2 = static_cast<uint8_t>(s[1] - '0');
        size_t sw = static_cast<size_t>(DigitValue(s[2]) * 16 + DigitValue(s[3]));
        r.colours.switchColumn = static_cast<uint8_t>(sw > r.text.size() ? 0 : sw);
        return r;
    }
    return {s, {}};
}

}  // namespace

std::string SaveFileName(int channel, const std::string& dir) {
    char name[16];
    std::snprintf(name, sizeof name, "SESSION%X.SAV", static_cast<unsigned>(channel & 0xF));
    return display::InDir(dir, name);
}

int SaveBuffer(TextBuffer& b, int channel, const std::string& dir) {
    const std::string path = SaveFileName(channel, dir);
    std::string text;
    BufLine l;
    char head[8];
    // Ends at the cursor line, or earlier at the first line that GetRawBufLine refuses.
    for (int line = 0; line <= b.cursorLine && GetRawBufLine(b, line, l); ++line) {
        std::snprintf(head, sizeof head, "%1X%1X%02X", l.colours.colour1 & 0x0F,
                      l.colours.colour2 & 0x0F, l.colours.switchColumn);
        text.append(head, 4).append(l.text, static_cast<size_t>(l.length)).append("\r\n");
    }
    if (ReplaceFile(path, text, {path + ".new", {}}) != ReplaceResult::Ok) {
        display::FileErrorBox(path, display::kResFileCannotCreate);
        return 0;
    }
    b.modified = 0;
    return 1;
}

int RestoreBuffer(TextBuffer& b, int channel, const std::string& dir) {
    if (!b.HasSlots()) return 0;
    std::FILE* f = std::fopen(SaveFileName(channel, dir).c_str(), "rb");
    if (!f) return 0;
    ClearBuffer(b);
    // Records go round the ring in file order; what is kept is decided at
    // the end, when the count is known.
    long count = 0;
    std::string line;
    while (display::ReadTextLine(f, line)) {
        Record r = ParseRecord(line);
        PutBufLine(b, static_cast<int>(count % b.capacity), r.text, r.colours);
        ++count;
    }
    std::fclose(f);
    if (count > 0) {
        // With capacity 100 and 250 records, 99 are kept: the ring starts at slot (250 - 99) % 100
        // = 51, which holds record 151 counted from 0, and the last line is 98. The max keeps one
        // line when the capacity is 1.
        const long keep = count < b.capacity ? count : std::max(1, b.capacity - 1);
        b.ringStart = static_cast<int>((count - keep) % b.capacity);
        b.lastLine = static_cast<int>(keep - 1);
        b.cursorLine = b.lastLine;
        b.cursorColumn = BufLineLen(b, b.cursorLine);
    }
    b.modified = 0;
    return 1;
}

}  // namespace qv
