// The text pane of a session window and of the monitor: paints a channel's
// TextBuffer with its colours (received bytes shown as code page 850),
// follows new text, scrolls with keys, wheel and scroll bars, and selects
// with the mouse (drag with auto-scroll, double click for a word). It is
// the buffer's view: the buffer decides what changed, the pane repaints it.
#pragma once
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <functional>
#include <unordered_map>

#include "display/SessionInput.h"
#include "display/TextBuffer.h"
#include "gui/CellGlyphs.h"

namespace qv::gui {

class TextPane final : public QAbstractScrollArea, public ITextBufferView {
  public:
    TextPane(int channel, QWidget* parent = nullptr);

    int Channel() const { return channel_; }
    TextBuffer& Buffer() const;
    void SetFontText(std::string_view fontText);
    // The font as painted: a fixed-pitch face spaced to whole-pixel cells.
    const QFont& CellFont() const { return cellFont_; }
    // Moves one received run into the buffer as a channel window does.
    void Feed(std::string_view run, int colour);

    // Called with the first character when a key opens the input line (27 Esc).
    std::function<void(int firstChar)> onOpenInput;
    std::function<void()> onDoubleClick;  // the monitor pane toggles its split
    std::function<void()> onFocus;
    // Button 2 (the popup menu) at a desktop position; button 3 on a cell
    // and its double click.
    std::function<void(QPoint global)> onPopup;
    std::function<void(int column, int line)> onButton3;
    std::function<void()> onButton3Double;
    // Button 1 went down on the selection and the pointer moved: the text is
    // dragged out (as a quote when Ctrl is held).
    std::function<void(bool quote)> onBeginDrag;

    // ITextBufferView
    bool DrawRun(int row, int line, int column, std::string_view text, int colour) override;
    bool ScrollRows(int n) override;
    void ScrollColumns(int n) override;
    void Invalidate() override;
    void Update() override;
    void PlaceCaret(int row, int line, int column, bool show) override;
    void HideCaret() override;
    void SetScrollPos(bool vertical, int pos) override;
    void SetScrollBars(const ScrollBarSetup& setup) override;

    // The selection as text on the clipboard.
    void CopyToClipboard();
    // The text of a visible row as painted (tests).
    QString RowText(int row) const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    // The buffer scrolls the pane itself (ScrollRows); the scroll area's own
    // repaint of everything would undo that.
    void scrollContentsBy(int, int) override {}
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

  private:
    void UpdateMetrics();
    void ApplySize();
    void CellAt(QPoint p, int& column, int& line) const;
    // The point lies on the active selection.
    bool OnSelection(QPoint p) const;
    void Scroll(ScrollKey k);
    void UpdateRow(int row);
    void ScheduleScrollBars();
    void ApplyScrollBars();

    int channel_;
    bool guard_ = false;
    bool caretShown_ = false;
    int caretRow_ = -1;  // the row the caret was last drawn in, -1 none
    // Scroll-bar changes wait for the end of the run of text.
    ScrollBarSetup pendingBars_;
    bool haveBarSetup_ = false;
    int pendingVertPos_ = -1;
    int pendingHorzPos_ = -1;
    bool barsScheduled_ = false;
    // The pane's font as painted: a fixed-pitch face gets the letter spacing
    // that makes its advance a whole cell, so text, selection and caret
    // stay on the columns of the buffer.
    QFont cellFont_;
    bool cells_ = false;
    int ascent_ = 0;
    CellGlyphs glyphs_;  // the cell font's glyphs, when cells_
    // Whether a character outside ASCII fills one cell of the cell font
    // (a fallback glyph may not); filled as characters are met.
    bool FitsCells(const QString& text) const;
    mutable std::unordered_map<char16_t, bool> cellFit_;
    QBasicTimer selectTimer_;
    QPoint pressPos_;  // where button 1 went down in the pane
    bool pressed_ = false;
    bool dragCandidate_ = false;  // button 1 went down on the selection
    bool dragQuote_ = false;      // with Ctrl held
    int wheelRest_ = 0;  // wheel angle not yet turned into lines (touchpads send small steps)
};

}  // namespace qv::gui
