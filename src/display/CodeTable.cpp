/*
 * Holds the byte maps that change how text is shown, fills them from files and hands a chosen one
 * to a text buffer. Loading starts from the identity map, so bytes that a file does not mention
 * keep their own value. UseCodeTable copies the map into the buffer, so a table loaded again later
 * reaches that buffer only through another call.
 */
#include "display/CodeTable.h"

#include <cstdio>
#include <string_view>

#include "core/Env.h"
#include "display/TextBufferFiles.h"
#include "display/TextBufferNotices.h"

namespace qv {
namespace {

std::array<CodeTable, kCodeTableCount> gTables;

void Identity(std::array<uint8_t, 256>& map) {
    for (int i = 0; i < 256; ++i) map[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "8E 41": the value is the hex number from column 3 up to a blank.
bool ParseHexLine(std::string_view s, int& from, int& to) {
    if (s.size() <= 4 || s[2] != ' ' || Hex(s[0]) < 0 || Hex(s[1]) < 0) return false;
    from = Hex(s[0]) * 16 + Hex(s[1]);
    to = 0;
    size_t i = 3, digits = 0;
    for (; i < s.size() && Hex(s[i]) >= 0; ++i, ++digits) {
        to = to * 16 + Hex(s[i]);
        // Leaving as soon as the value passes 255 also keeps a long run of digits from overflowing
        // the int. Leading zeros do no harm: "8E 041" still maps 142 to 65.
        if (to > 0xFF) return false;
    }
    // The value must end at a blank, a tab or the line's end: "8E 41 note" is accepted, "8E 41x"
    // is not.
    return digits > 0 && (i == s.size() || s[i] == ' ' || s[i] == '\t');
}

bool ParseLine(std::string_view s, std::array<uint8_t, 256>& map) {
    // The character form is tried first. The two forms cannot be confused, because the hex form
    // needs a hex digit in the second column where this one needs a blank.
    if (s.size() > 2 && s[1] == ' ') {
        map[static_cast<unsigned char>(s[0])] = static_cast<uint8_t>(s[2]);
        return true;
    }
    int from, to;
    if (!ParseHexLine(s, from, to)) return false;
    map[static_cast<size_t>(from)] = static_cast<uint8_t>(to);
    return true;
}

}  // namespace

std::array<CodeTable, kCodeTableCount>& CodeTables() {
    return gTables;
}

std::string CodeTableFileName(int n, const std::string& dir) {
    return display::InDir(dir, "QVLK.CV" + std::to_string(n));
}

bool LoadCodeTable(CodeTable& table, const std::string& fileName) {
    Identity(table.map);
    // Cleared before anything can fail, so an early return leaves an identity map that is marked
    // as not loaded.
    table.loaded = 0;
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) {
        display::FileErrorBox(fileName, display::kResFileCannotOpen);
        return false;
    }
    std::string line;
    if (!display::ReadTextLine(f, line) || line.empty() || line[0] != '#') {
        std::fclose(f);
        Ui().ErrorBox(fileName, display::ResText(display::kResCodeTableLine));
        return false;
    }
    table.name = std::string_view(line).substr(1, 30);
    // A broken file must not bury the user in boxes.
    int boxes = 0;
    while (display::ReadTextLine(f, line)) {
        if (ParseLine(line, table.map)) continue;
        if (boxes++ < kCodeTableBadLineBoxes)
            Ui().ErrorBox(fileName, display::ResText(display::kResCodeTableLine));
    }
    std::fclose(f);
    table.loaded = 1;
    return true;
}

void LoadCodeTables(const std::string& dir) {
    for (int n = 1; n <= kCodeTableCount; ++n) {
        CodeTable& t = gTables[static_cast<size_t>(n - 1)];
        std::string file = CodeTableFileName(n, dir);
        // This trial open keeps absent tables quiet, since LoadCodeTable would show an error box
        // for a file it cannot open.
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            std::fclose(f);
            LoadCodeTable(t, file);
        } else {
            Identity(t.map);
            t.loaded = 0;
        }
    }
}

void UseCodeTable(TextBuffer& b, int n) {
    Identity(b.codeTable);
    if (n < 1 || n > kCodeTableCount) {
        b.codeNr = 0;
        b.codeTableName = "Def";
        return;
    }
    const CodeTable& t = gTables[static_cast<size_t>(n - 1)];
    b.codeNr = n;
    b.codeTableName = t.name.view();
    // Number and name are already set at this point, even for a table that is not loaded; such a
    // buffer simply keeps the identity map from above.
    if (t.loaded) b.codeTable = t.map;
}

}  // namespace qv
