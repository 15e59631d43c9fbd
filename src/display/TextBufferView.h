// What a text buffer needs of the window that shows it. The GUI implements it
// over a widget; tests record the calls. Every position is a text cell:
//
//   row     window row counted from the top row as the window shows it right
//           now (0 = top row). Rows outside 0..visibleLines-1 are off screen
//           and are clipped by the view.
//   line    logical buffer line the cell belongs to, so that a view with a
//           proportional font can measure the line's text up to `column`.
//   column  buffer column (0 = the line's first character). The view shifts
//           it by the buffer's first visible column.
//
// Colour indices are those of the buffer (0 received, 1 sent, 2 status,
// 4 info, 5 read mark); the view maps them with TextBuffer::colours and
// backColour.
#pragma once
#include <string_view>

namespace qv {

// Ranges and thumb sizes of the two scroll bars after a size or font change.
struct ScrollBarSetup {
    int vertPos = 0, vertMax = 0, vertThumb = 0, vertTotal = 0;  // range 0..vertMax
    int horzPos = 0, horzMax = 0, horzThumb = 0, horzTotal = 0;
};

class ITextBufferView {
  public:
    virtual ~ITextBufferView() = default;
    // Draws display bytes (already converted through the code table) in the
    // given colour. False when drawing failed; the buffer then asks for a
    // full repaint.
    virtual bool DrawRun(int row, int line, int column, std::string_view text, int colour) = 0;
    // Moves the window contents up by n rows (down when n < 0) and
    // invalidates the rows uncovered.
    virtual bool ScrollRows(int n) = 0;
    // Moves the contents left by n columns (right when n < 0).
    virtual void ScrollColumns(int n) = 0;
    // Repaint everything from the buffer.
    virtual void Invalidate() = 0;
    // Paint what is invalid now rather than later.
    virtual void Update() {}
    // The text cursor sits in front of `column` of `line`, shown at `row`.
    virtual void PlaceCaret(int row, int line, int column, bool show) = 0;
    virtual void HideCaret() = 0;
    virtual void SetScrollPos(bool vertical, int pos) = 0;
    virtual void SetScrollBars(const ScrollBarSetup& setup) = 0;
};

// A view that shows nothing: for buffers without a window (start-up,
// restore, tools, tests of the model alone).
class NullTextView final : public ITextBufferView {
  public:
    bool DrawRun(int, int, int, std::string_view, int) override { return true; }
    bool ScrollRows(int) override { return true; }
    void ScrollColumns(int) override {}
    void Invalidate() override {}
    void PlaceCaret(int, int, int, bool) override {}
    void HideCaret() override {}
    void SetScrollPos(bool, int) override {}
    void SetScrollBars(const ScrollBarSetup&) override {}
};

// The one shared null view.
ITextBufferView& NoView();

}  // namespace qv
