/*
 * Stores received text in a ring of line slots and keeps view position, selection and caret in
 * step with it. FeedRun decides from the view position whether to follow, AddCharToBuf stores and
 * draws the characters, and NewBufLine moves to the next slot or reuses the oldest. Line numbers
 * are logical and go through Slot, so a rotation changes only ringStart and the noted numbers.
 * InitBuffer has to come first: without slots, reading and storing do nothing.
 */
#include "display/TextBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "display/TextBufferNotices.h"

namespace qv {
namespace {

std::array<TextBuffer, kBufferCount> gBuffers;
NullTextView gNullView;

// Logical line -> slot; line must be 0..capacity-1.
TextLine& Slot(TextBuffer& b, int line) {
    return b.lines[(line + b.ringStart) % b.capacity];
}
const TextLine& Slot(const TextBuffer& b, int line) {
    return b.lines[(line + b.ringStart) % b.capacity];
}

// The bound for reading is the last line in use; PutBufLine and SetLineColours accept any line
// below capacity instead.
bool InRange(const TextBuffer& b, int line) {
    return b.HasSlots() && line >= 0 && line <= b.lastLine;
}

// Only the first byte is cleared. Older characters stay behind it, hidden by length 0, so readers
// must go by the length.
void BlankSlot(TextLine& s, int colour) {
    s.text[0] = '\0';
    s.length = 0;
    s.colour1 = static_cast<uint8_t>(colour);
    s.colour2 = 0;
    s.switchColumn = 0;
}

// The wrap column also bounds the index into a slot's text: capped at kLineTextMax, it leaves room
// for the closing NUL.
int WrapColumn(const TextBuffer& b) {
    int n = b.lineLen ? b.lineLen : kDefaultLineLen;
    return std::min(n, kLineTextMax);
}

// The colour a keep index stands for on a line.
int ActiveColour(const TextLine& s) {
    return s.switchColumn ? s.colour2 : s.colour1;
}

// A run of new characters of the cursor line, not drawn yet.
struct PendingRun {
    int line = 0;
    int column = 0;  // first column of the run
};

// Draws text[column..cursorColumn) of the cursor line at `row`.
bool DrawPending(ITextBufferView& view, const TextBuffer& b, const PendingRun& run, int row,
                 int colour) {
    int n = b.cursorColumn - run.column;
    if (n <= 0) return true;
    char piece[kLineTextMax + 1];
    // Converted on a copy, because ConvertForDisplay works in place and the slot must keep the raw
    // bytes.
    std::memcpy(piece, Slot(b, b.cursorLine).text + run.column, static_cast<size_t>(n));
    ConvertForDisplay(b, piece, n);
    return view.DrawRun(row, run.line, run.column, std::string_view(piece, static_cast<size_t>(n)),
                        colour);
}

}  // namespace

ITextBufferView& NoView() {
    return gNullView;
}

std::array<TextBuffer, kBufferCount>& TextBuffers() {
    return gBuffers;
}

// An index out of range gets the nearest buffer, not an error: 12 gives buffer 10, -1 gives buffer
// 0.
TextBuffer& ChannelBuffer(int channel) {
    return gBuffers[static_cast<size_t>(std::clamp(channel, 0, kBufferCount - 1))];
}

int ClampLineLen(int lineLen) {
    return std::clamp(lineLen, 0, kLineTextMax);
}

// 0 and negative values end up as 80, 200 as 133, so lineLen is not 0 after this call.
void SetLineLen(TextBuffer& b, int lineLen) {
    int n = ClampLineLen(lineLen);
    b.lineLen = static_cast<uint8_t>(n ? n : kDefaultLineLen);
}

int InitBuffer(TextBuffer& b, int lineCount) {
    lineCount = std::clamp(lineCount, 1, kBufferLinesMax);
    // The old slots go in either case: if the allocation fails, reset stores null and frees them.
    // The trailing () zeroes the new slots, so each starts as an empty line.
    b.lines.reset(new (std::nothrow) TextLine[static_cast<size_t>(lineCount)]());
    if (!b.lines) {
        // Capacity must drop to 0 with the slots, as the position arithmetic uses it without
        // looking at the pointer.
        b.capacity = 0;
        return kInitBufferNoMemory;
    }
    b.capacity = lineCount;
    b.firstColumn = b.topLine = b.ringStart = b.lastLine = 0;
    b.cursorColumn = b.cursorLine = 0;
    b.anchorColumn = b.anchorLine = b.endColumn = b.endLine = b.prevEndLine = 0;
    b.selecting = b.selectionActive = b.modified = 0;
    b.followOutput = 1;
    b.blockScroll = 1;
    SetLineLen(b, b.lineLen);
    b.codeTableName = "Def";
    for (int i = 0; i < 256; ++i) b.codeTable[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    return 0;
}

void ClearBuffer(TextBuffer& b) {
    b.ringStart = b.lastLine = b.cursorColumn = b.cursorLine = 0;
    b.topLine = 0;
    b.anchorColumn = b.anchorLine = b.endColumn = b.endLine = b.prevEndLine = 0;
    b.selectionActive = 0;
    b.selecting = 0;
    b.reserved = 0;
    // Line 0 is the cursor line now; old text there would show again.
    if (b.HasSlots()) BlankSlot(Slot(b, 0), kColRx);
}

void ConvertForDisplay(const TextBuffer& b, char* text, int length) {
    if (b.codeNr == 0) return;
    // The cast matters where char is signed: byte 0x84 would otherwise be a negative index into
    // the table.
    for (int i = 0; i < length; ++i)
        text[i] = static_cast<char>(b.codeTable[static_cast<unsigned char>(text[i])]);
}

bool GetRawBufLine(const TextBuffer& b, int line, BufLine& out) {
    if (!InRange(b, line)) return false;
    const TextLine& s = Slot(b, line);
    out.length = std::min<int>(s.length, kLineTextMax);
    std::memcpy(out.text, s.text, static_cast<size_t>(out.length));
    out.text[out.length] = '\0';
    out.colours = {s.colour1, s.colour2, s.switchColumn};
    return true;
}

bool GetBufLine(const TextBuffer& b, int line, BufLine& out) {
    if (!GetRawBufLine(b, line, out)) return false;
    ConvertForDisplay(b, out.text, out.length);
    return true;
}

int BufLineLen(const TextBuffer& b, int line) {
    return InRange(b, line) ? Slot(b, line).length : 0;
}

// A line beyond lastLine may be written, but lastLine does not move, so the readers still refuse
// it until the buffer has grown that far. PutBufLine works the same way.
void SetLineColours(TextBuffer& b, int line, int colour1, int colour2, int switchColumn) {
    if (!b.HasSlots() || line < 0 || line >= b.capacity) return;
    TextLine& s = Slot(b, line);
    s.colour1 = static_cast<uint8_t>(colour1);
    s.colour2 = static_cast<uint8_t>(colour2);
    s.switchColumn = static_cast<uint8_t>(std::clamp(switchColumn, 0, kLineTextMax));
}

void PutBufLine(TextBuffer& b, int line, std::string_view text, const LineColours& colours) {
    if (!b.HasSlots() || line < 0 || line >= b.capacity) return;
    TextLine& s = Slot(b, line);
    size_t n = std::min<size_t>(text.size(), kLineTextMax);
    // An empty view may carry a null pointer, which memcpy must not be given even for 0 bytes.
    if (n) std::memcpy(s.text, text.data(), n);
    s.text[n] = '\0';
    s.length = static_cast<uint8_t>(n);
    s.colour1 = colours.colour1;
    s.colour2 = colours.colour2;
    s.switchColumn = colours.switchColumn;
}

bool GetLineColours(const TextBuffer& b, int line, LineColours& out) {
    if (!InRange(b, line)) return false;
    const TextLine& s = Slot(b, line);
    out = {s.colour1, s.colour2, s.switchColumn};
    return true;
}

// Mirrors the wrap rule of AddCharToBuf: filling the last column already counts as a wrap. From
// column 78 with lineLen 80, two characters reach 80 and set wraps. Characters that AddCharToBuf
// drops are counted too, so wraps can be reported early; that only selects line-wise scrolling.
// Once wraps is set, the break count is incomplete.
BreakCount CountBreaks(std::string_view chunk, int startColumn, int lineLen) {
    BreakCount r;
    int column = startColumn;
    for (char ch : chunk) {
        ++column;
        if (ch == '\r' || ch == '\n') {
            ++r.breaks;
            column = 0;
        } else if (column >= lineLen) {
            r.wraps = true;
            break;
        }
    }
    return r;
}

// The row is relative to the view, so it is negative or past the last visible row when the cursor
// line is scrolled out of sight.
void PlaceBufCursor(ITextBufferView& view, TextBuffer& b, bool show) {
    b.caretRow = b.cursorLine - b.topLine;
    b.caretColumn = b.cursorColumn;
    view.PlaceCaret(b.caretRow, b.cursorLine, b.cursorColumn, show);
}

bool NewBufLine(ITextBufferView& view, TextBuffer& b, int colour, bool lineWise) {
    if (!b.HasSlots()) return true;
    TextLine& old = Slot(b, b.cursorLine);
    // Must be read before the ring moves on: with a full ring of one slot, the old line and the
    // new one are the same slot.
    if (colour < 0 || colour >= kColourKeep) colour = ActiveColour(old);
    old.length = static_cast<uint8_t>(std::min(b.cursorColumn, kLineTextMax));
    old.text[old.length] = '\0';
    b.cursorColumn = 0;
    if (b.cursorLine + 1 < b.capacity) {
        ++b.cursorLine;
        b.lastLine = std::min(b.lastLine + 1, b.capacity - 1);
    } else {
        // Full: the oldest slot becomes the new line; everything noted by
        // line number moves up with it.
        b.ringStart = (b.ringStart + 1) % b.capacity;
        b.cursorLine = b.capacity - 1;
        --b.rotationCount;
        --b.topLine;
        // A line number of 0 stays 0, so a selection that loses its first lines shrinks to the
        // oldest line left: 3 to 5 becomes 2 to 4, while 0 to 2 becomes 0 to 1.
        if (b.anchorLine) --b.anchorLine;
        if (b.endLine) --b.endLine;
        if (b.prevEndLine) --b.prevEndLine;
    }
    BlankSlot(Slot(b, b.cursorLine), colour);
    bool ok = true;
    // With 100 slots, 25 visible lines and topLine 75, a rotation leaves topLine 74 and the cursor
    // on 99; 99 - 74 reaches 25, so topLine returns to 75. Without follow, topLine stays lowered
    // and the view keeps showing the same text, until it would fall below 0 and the oldest visible
    // line is gone.
    if (b.cursorLine - b.topLine >= b.visibleLines && (b.followOutput || b.topLine < 0)) {
        ++b.topLine;
        if (lineWise || !b.blockScroll) ok = view.ScrollRows(1);
    }
    PlaceBufCursor(view, b, false);
    return ok;
}

void AddCharToBuf(ITextBufferView& view, int channel, TextBuffer& b, std::string_view chunk,
                  int colour, bool draw) {
    (void)channel;  // the view knows its frame
    if (!b.HasSlots()) return;
    view.HideCaret();

    // Colour of the current line: a new colour after text on the line
    // starts the second part; keep continues in the active one.
    int c = colour < 0 || colour > kColourKeep ? kColourKeep : colour;
    {
        // A line holds two colours at most. Ten characters in colour 0 followed by colour 1 give
        // switchColumn 10 and colour2 1. A third colour on that line finds the switch set and
        // recolours the whole second part. At column 0 the new colour simply replaces colour1.
        TextLine& s = Slot(b, b.cursorLine);
        uint8_t* active = s.switchColumn ? &s.colour2 : &s.colour1;
        if (c != kColourKeep && !s.switchColumn && b.cursorColumn != 0 && c != s.colour1) {
            s.switchColumn = static_cast<uint8_t>(b.cursorColumn);
            s.colour2 = s.colour1;
            active = &s.colour2;
        }
        if (c == kColourKeep)
            c = *active;
        else
            *active = static_cast<uint8_t>(c);
    }

    bool failed = false;
    // A failed draw or scroll does not stop the loop, so the rest of the chunk is still stored;
    // the repaint at the end puts the screen right.
    auto fail = [&](int step) {
        display::Status("AddCharToBuf err", step);
        failed = true;
    };

    if (!chunk.empty()) {
        const int wrapAt = WrapColumn(b);
        bool lineWise = true;
        int pending = 0;  // breaks the block scroll has made room for
        // Block scrolling needs a view whose rows are already filled down to the last line, so
        // that each break costs one row. With lastLine 10 and 25 visible lines, 11 - 25 is below
        // topLine 0: breaks then still have free rows, and the chunk goes line by line.
        if (b.blockScroll && !(b.lastLine + 1 - b.visibleLines < b.topLine)) {
            BreakCount bc = CountBreaks(chunk, b.cursorColumn, wrapAt);
            if (!bc.wraps) {
                lineWise = false;
                pending = bc.breaks;
                if (pending > 0 && (b.followOutput || b.topLine < pending) &&
                    !view.ScrollRows(pending))
                    fail(2);
            }
        }

        PendingRun run{b.cursorLine, b.cursorColumn};
        TextLine* s = &Slot(b, b.cursorLine);
        auto flush = [&](int step) {
            s->length = static_cast<uint8_t>(b.cursorColumn);
            s->text[b.cursorColumn] = '\0';
            // In block mode the screen has moved by all breaks at once while topLine follows one
            // line at a time; pending is the difference. With 25 rows and two breaks, text from
            // the bottom line is drawn at row 24 - 2 = 22, then at 23 and 24.
            int row = b.cursorLine - b.topLine - (lineWise ? 0 : pending);
            if (draw && !DrawPending(view, b, run, row, c)) fail(step);
        };
        auto newLine = [&]() {
            if (!NewBufLine(view, b, c, lineWise)) fail(5);
            // Both refer to the line just closed and must be set again, or the next characters
            // would go into the old slot.
            run = {b.cursorLine, 0};
            s = &Slot(b, b.cursorLine);
        };

        for (char ch : chunk) {
            const auto u = static_cast<unsigned char>(ch);
            if (u >= 32 || u == 7) {
                // A restored or shortened line may already be at the wrap.
                if (b.cursorColumn >= wrapAt) {
                    flush(4);
                    newLine();
                }
                s->text[b.cursorColumn++] = ch;
                // Wrapping happens as soon as the line is full, not at the next character. With a
                // wrap column of 80, a CR right after the 80th character therefore adds an empty
                // line.
                if (b.cursorColumn >= wrapAt) {
                    flush(4);
                    newLine();
                }
            } else if (ch == '\r' || ch == '\n') {
                // The flush must come before pending is lowered, since the finished line still
                // belongs to the row computed with the old count. CR and LF each break, so the
                // pair gives an empty line in between. Other control characters except BEL match
                // neither branch and are dropped.
                flush(4);
                if (!lineWise && pending > 0) --pending;
                newLine();
            }
        }
        // Stores the length of the unfinished last line even when nothing is drawn; without it the
        // readers would not see these characters.
        flush(6);
    }

    view.SetScrollPos(true, b.topLine);
    PlaceBufCursor(view, b, true);
    b.modified = 1;
    if (failed) view.Invalidate();
}

void FeedRun(ITextBufferView& view, int channel, TextBuffer& b, std::string_view run, int colour,
             const FollowPolicy& policy) {
    // Taken before the run is stored, so the run's own line breaks do not count. With the cursor
    // on 99, 25 visible lines and 3 extra, 71 < topLine holds from topLine 72 on.
    const bool near = b.cursorLine - b.visibleLines - policy.fixCursorLines < b.topLine;
    b.followOutput = (!policy.fixCursor || near) ? 1 : 0;
    AddCharToBuf(view, channel, b, run, colour, near);
    if (b.followOutput) {
        // The target puts the cursor line on the last visible row: cursor 99 with 25 lines gives
        // topLine 75. If it is there already, the delta is 0 and nothing scrolls.
        if (b.cursorLine - b.topLine >= b.visibleLines - 1)
            ScrollBufVert(view, b, ScrollKind::SliderPosition, b.cursorLine - b.visibleLines + 1);
        if (b.cursorLine < b.topLine)
            ScrollBufVert(view, b, ScrollKind::SliderPosition, b.cursorLine);
    }
    if (policy.brokenScrolling) view.Invalidate();
}

// Sets the position, bar and caret only; it requests neither a row scroll nor a repaint of the
// text.
void ScrollBufToEnd(ITextBufferView& view, TextBuffer& b) {
    b.topLine = std::max(0, b.lastLine - b.visibleLines + 1);
    view.SetScrollPos(true, b.topLine);
    PlaceBufCursor(view, b, true);
}

namespace {

// Slider positions become deltas here, so that they pass through the same limits as line and page
// steps.
int StepFor(ScrollKind kind, int page, int sliderPos, int position) {
    switch (kind) {
        case ScrollKind::LineUp:
            return -1;
        case ScrollKind::LineDown:
            return 1;
        case ScrollKind::PageUp:
            return -page;
        case ScrollKind::PageDown:
            return page;
        case ScrollKind::SliderTrack:
        case ScrollKind::SliderPosition:
            return sliderPos - position;
        case ScrollKind::Other:
            break;
    }
    return 0;
}

// New position within 0..total-page.
int Clamped(int position, int delta, int page, int total) {
    int p = position + delta;
    if (p + page > total) p = total - page;
    // The lower limit comes last so that it wins when the page is larger than the total. Position
    // 70, delta 25, page 25 and total 100 give 95, cut to 75; with page 120 the result is 0.
    return std::max(p, 0);
}

}  // namespace

// The range is the capacity, not the lines in use, so the view can move past lastLine.
int VertScrollDelta(const TextBuffer& b, ScrollKind kind, int sliderPos) {
    int d = StepFor(kind, b.visibleLines, sliderPos, b.topLine);
    return Clamped(b.topLine, d, b.visibleLines, b.capacity) - b.topLine;
}

int HorzScrollDelta(const TextBuffer& b, ScrollKind kind, int sliderPos) {
    int d = StepFor(kind, b.visibleColumns, sliderPos, b.firstColumn);
    return Clamped(b.firstColumn, d, b.visibleColumns, b.lineLen) - b.firstColumn;
}

int ScrollBufVert(ITextBufferView& view, TextBuffer& b, ScrollKind kind, int sliderPos) {
    int d = VertScrollDelta(b, kind, sliderPos);
    if (d == 0) return 0;
    view.HideCaret();
    // The position changes before the view scrolls and updates, so rows painted during Update are
    // taken from the new topLine.
    b.topLine += d;
    view.SetScrollPos(true, b.topLine);
    view.ScrollRows(d);
    view.Update();
    PlaceBufCursor(view, b, true);
    return d;
}

int ScrollBufHorz(ITextBufferView& view, TextBuffer& b, ScrollKind kind, int sliderPos) {
    int d = HorzScrollDelta(b, kind, sliderPos);
    if (d == 0) return 0;
    view.HideCaret();
    b.firstColumn += d;
    view.SetScrollPos(false, b.firstColumn);
    view.ScrollColumns(d);
    view.Update();
    PlaceBufCursor(view, b, true);
    return d;
}

// Takes both positions as they are, without limits, so the caller must pass values that fit the
// buffer and window.
void SetBufView(ITextBufferView& view, TextBuffer& b, int firstColumn, int topLine) {
    b.firstColumn = firstColumn;
    b.topLine = topLine;
    view.SetScrollPos(false, b.firstColumn);
    view.SetScrollPos(true, b.topLine);
    PlaceBufCursor(view, b, true);
    view.Invalidate();
}

ScrollBarSetup SetUpScrollBars(ITextBufferView& view, TextBuffer& b) {
    ScrollBarSetup s;
    // With capacity 100 and a window grown to 30 lines, topLine 80 becomes 70, which is also
    // vertMax.
    if (b.capacity < b.topLine + b.visibleLines) b.topLine = b.capacity - b.visibleLines;
    // A window taller than the buffer, or wider than the line length, shows
    // from line 0 and column 0.
    b.topLine = std::max(b.topLine, 0);
    s.vertPos = b.topLine;
    s.vertMax = std::max(0, b.capacity - b.visibleLines);
    s.vertThumb = b.visibleLines;
    s.vertTotal = b.capacity;
    b.firstColumn = 0;
    s.horzPos = 0;
    s.horzMax = std::max(0, b.lineLen - b.visibleColumns);
    s.horzThumb = b.visibleColumns;
    s.horzTotal = b.lineLen;
    view.SetScrollBars(s);
    return s;
}

// Without slots the read fails and the result is the default, empty line.
BufLine CurBufLine(const TextBuffer& b) {
    BufLine l;
    GetBufLine(b, b.cursorLine, l);
    return l;
}

bool LastRxLine(const TextBuffer& b, std::string& out) {
    BufLine l;
    for (int line = std::min(b.cursorLine, b.lastLine + 1) - 1; line >= 1; --line) {
        if (!GetBufLine(b, line, l)) continue;
        const LineColours& c = l.colours;
        const bool split = c.switchColumn != 0;
        // A line qualifies if either of its parts has the received colour; colour2 counts only
        // when the line is split. An empty line in that colour qualifies too and gives an empty
        // string.
        if (c.colour1 != kColRx && !(split && c.colour2 == kColRx)) continue;
        std::string_view text = l.view();
        if (split) {
            // substr throws when the start lies past the end, and a switch column set through
            // SetLineColours may exceed the text. For sent text up to column 10 and received text
            // after it, the part from column 10 is returned.
            size_t at = std::min<size_t>(c.switchColumn, text.size());
            text = c.colour1 != kColRx ? text.substr(at) : text.substr(0, at);
        }
        out.assign(text);
        return true;
    }
    return false;
}

}  // namespace qv
