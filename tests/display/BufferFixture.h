// Helpers for the text buffer tests: a view that records what it is asked to
// do, and buffers filled with given lines.
#pragma once
#include <string>
#include <vector>

#include "display/TextBuffer.h"

namespace qv::test {

struct DrawCall {
    int row, line, column;
    std::string text;
    int colour;
};

class RecordingView final : public ITextBufferView {
  public:
    bool DrawRun(int row, int line, int column, std::string_view text, int colour) override {
        draws.push_back({row, line, column, std::string(text), colour});
        return drawResult;
    }
    bool ScrollRows(int n) override {
        scrolls.push_back(n);
        return scrollResult;
    }
    void ScrollColumns(int n) override { columnScrolls.push_back(n); }
    void Invalidate() override { ++invalidations; }
    void PlaceCaret(int row, int, int column, bool show) override {
        caretRow = row;
        caretColumn = column;
        caretShown = show;
    }
    void HideCaret() override { caretShown = false; }
    void SetScrollPos(bool vertical, int pos) override { (vertical ? vertPos : horzPos) = pos; }
    void SetScrollBars(const ScrollBarSetup& s) override { bars = s; }

    std::vector<DrawCall> draws;
    std::vector<int> scrolls, columnScrolls;
    int invalidations = 0;
    int caretRow = -1, caretColumn = -1;
    bool caretShown = false;
    int vertPos = -1, horzPos = -1;
    ScrollBarSetup bars;
    bool drawResult = true, scrollResult = true;
};

// A buffer of `capacity` lines holding `lines` (received colour), cursor at
// the end of the last one.
inline void Fill(TextBuffer& b, int capacity, const std::vector<std::string>& lines,
                 int lineLen = 80) {
    b.lineLen = static_cast<uint8_t>(lineLen);
    InitBuffer(b, capacity);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) NewBufLine(NoView(), b, kColRx, true);
        AddCharToBuf(NoView(), 1, b, lines[i], kColRx, false);
    }
}

inline std::string Line(const TextBuffer& b, int line) {
    BufLine l;
    return GetBufLine(b, line, l) ? std::string(l.view()) : std::string("<none>");
}

inline std::vector<std::string> AllLines(const TextBuffer& b) {
    std::vector<std::string> out;
    for (int i = 0; i <= b.lastLine; ++i) out.push_back(Line(b, i));
    return out;
}

}  // namespace qv::test
