/*
 * Works out what the input field should send, insert, show and where it should sit, and leaves
 * applying the result to the caller. Displayed lines become one string, key presses become an
 * action with a value, and window measures become rectangles. The input history is a string the
 * caller owns, while the command history is a single object shared by the whole program.
 */
#include "display/InputLine.h"

#include <algorithm>
#include <cstdio>

namespace qv {

std::string BuildInputResult(const std::vector<std::string>& displayedLines) {
    // A CR stands for every change of line between two characters; a hard
    // break belongs to the line it ends, so an empty last line adds none.
    std::string out;
    // {"ab", "", "cd"} gives "ab", two CRs, "cd"; {"ab", "cd", ""} gives "ab", one CR, "cd".
    for (size_t i = 0; i < displayedLines.size(); ++i) {
        if (i > 0 && !(i + 1 == displayedLines.size() && displayedLines[i].empty()))
            out.push_back('\r');
        for (char c : displayedLines[i])
            if (c != '\r' && c != '\n') out.push_back(c);
    }
    return out;
}

void AppendInputHistory(std::string& history, std::string_view result) {
    // Trimming 256 from anything above 1744 makes room in advance: 1744 + LF + 255 characters is
    // exactly 2000. The cut counts characters, so the oldest input may lose just its beginning.
    if (history.size() > 1744) history.erase(0, 256);
    history.push_back('\n');
    history.append(result);
    // A single huge input must not grow the history past its size.
    if (history.size() > kInputHistoryMax) history.erase(0, history.size() - kInputHistoryMax);
}

void CommandHistory::Push(std::string_view command) {
    // Runs from the top down so each entry is copied before it is replaced, and stops at 2 so that
    // working entry 0 is left alone. Repeated commands are stored again.
    for (int i = kEntries - 1; i > 1; --i) e_[i] = e_[i - 1].view();
    e_[1] = command;
}

std::vector<std::string> CommandHistory::List() const {
    std::vector<std::string> out;
    for (int i = 1; i < kEntries; ++i)
        if (!e_[i].empty()) out.push_back(e_[i].str());
    return out;
}

CommandHistory& TheCommandHistory() {
    static CommandHistory h;
    return h;
}

namespace {
struct CtrlInsert {
    int key;
    int byte;
};
// Ctrl keys of the input field and the byte each inserts.
constexpr CtrlInsert kCtrlInserts[] = {
    {kKeyBackspace, 0x7F}, {'C', 0x03}, {'D', 0x04}, {'G', 0x07},
    {'Q', 0x11},           {'X', 0x18}, {'Y', 0x19}, {'Z', 0x1A},
};
}  // namespace

// Alt and Ctrl each have their own block that returns, so both held together give None, and Return
// sends only without either.
InputKeyResult MapInputKey(const InputKey& k, bool enterExit) {
    if (k.alt && !k.ctrl) {
        if (k.key >= '0' && k.key <= '9') return {InputKeyAction::InsertPhrase, k.key - '0'};
        if (k.key == 'R') return {InputKeyAction::PassToControl, 111};
        return {};
    }
    if (k.ctrl && !k.alt) {
        for (const auto& c : kCtrlInserts)
            if (c.key == k.key) return {InputKeyAction::InsertChar, c.byte};
        return {};
    }
    if (!k.ctrl && !k.alt && k.key == kKeyReturn && enterExit) return {InputKeyAction::Send, 501};
    return {};
}

std::string InputStatusText(int channel, bool command, size_t length) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d) %s: %zu", channel, command ? "Cmd" : "Txt", length);
    return buf;
}

InputLayoutOut LayoutInputLine(const InputLayoutIn& in) {
    constexpr int kTitle = 18, kMinHeight = 120;
    const int margin = in.border + 5;
    InputLayoutOut out;
    int lines = std::min(in.fieldLines, 10);
    // One spare line is kept below the text: one line of height 16 gives 32, and from ten lines on
    // it stays at 176.
    int fieldH = std::max(in.lineHeight * (lines + 1), 2 * in.lineHeight);
    Rect d = in.dialog;
    if (in.initial) {
        d.x = in.channelWindow.x + in.border;
        d.cx = in.channelWindow.cx - 2 * in.border - in.scrollBarWidth;
    }
    // With 80 columns, character width 8 and scroll bar 16 this is 81 * 8 + 16 = 664, from which
    // the column count below gets back (664 - 16) / 8 - 1 = 80. A narrower dialog caps the width.
    int fieldW = in.max80Columns ? (in.maxColumns + 1) * in.charWidth + in.scrollBarWidth : d.cx;
    fieldW = std::max(0, std::min(fieldW, d.cx - 2 * margin));
    Rect field{margin, margin, fieldW, fieldH};
    if (in.initial)
        d.cy = in.history ? std::max(in.channelWindow.cy / 3, kMinHeight)
                          : fieldH + field.y + in.border;
    if (d.cy < field.y + fieldH + margin) d.cy = field.y + fieldH + margin;
    // Has to follow the last change of the height: the origin is at the bottom, so y is found by
    // going down from the channel window's top edge.
    if (in.initial) d.y = in.channelWindow.y + in.channelWindow.cy - in.border - kTitle - d.cy;
    Rect hist{margin, field.y + fieldH + in.border, fieldW,
              d.cy - field.y - fieldH - 3 * in.border};
    if (hist.cy < 10) hist.cy = 0;
    out.dialog = d;
    out.field = field;
    out.history = hist;
    out.columns = in.charWidth > 0 ? (fieldW - in.scrollBarWidth) / in.charWidth - 1 : 0;
    return out;
}

}  // namespace qv
