// The scroll-back buffer behind every channel window: a ring of fixed line
// slots with per-line colours, a cursor, a view position and a selection.
// One buffer per channel index (0 monitor, 1..ChannelAnz sessions), created
// at start-up and kept for the whole run. No lock guards a buffer: each is
// used by the thread of its window (see Selection.h for the copy buffer).
//
// Text is stored as received (raw code page 850 bytes); the code table of
// the buffer converts it only when a line is read for display or copying.
// Dropping the oldest line only advances the ring start, text never moves.
//
// How a window feeds received text in (the road from the receive ring):
//   on WM_READ_RBUF the window reads one run of equally coloured text with
//   ReadRBuf (src/link) into its chunk buffer and hands it to FeedRun():
//     FeedRun(view, channel, ChannelBuffer(channel), run, colour,
//             {Cfg().FixCrsrFlg, Cfg().FixCrsrLines, Cfg().BrokenScrolling});
//   FeedRun decides follow output and the draw flag, calls AddCharToBuf
//   (store, wrap, rotate, draw the new characters, scroll) and keeps the
//   cursor line in view. Colour indices: 0 received, 1 sent/echo, 2 status,
//   4 info/monitor header, 5 read-message mark, 6 keep the line's colour.
//   A window paints a line with GetBufLine (converted text and colours) and
//   NormSelection (Selection.h) for the inverted part.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/ColourIndex.h"
#include "core/FixedText.h"
#include "display/TextBufferView.h"

namespace qv {

inline constexpr int kLineTextMax = 133;    // characters a slot holds
inline constexpr int kDefaultLineLen = 80;  // LineLen 0 at initialisation
inline constexpr int kBufferLinesMax = 10000;
inline constexpr int kColourCount = 6;  // indices 0..5 have a colour
inline constexpr int kColourKeep = 6;   // continue in the line's colour
inline constexpr int kInitBufferNoMemory = 8;
inline constexpr int kBufferCount = 11;  // channel indices 0..10

// One line slot.
struct TextLine {
    char text[kLineTextMax + 1];
    uint8_t length;        // characters in text (text is NUL-terminated too)
    uint8_t colour1;       // colour from column 0
    uint8_t colour2;       // colour from the switch column on
    uint8_t switchColumn;  // 0 = the whole line has colour 1
};

struct LineColours {
    uint8_t colour1 = 0, colour2 = 0, switchColumn = 0;
};

// A line as read out of the buffer.
struct BufLine {
    char text[kLineTextMax + 1] = {};
    int length = 0;
    LineColours colours;
    std::string_view view() const { return {text, static_cast<size_t>(length)}; }
};

// Font measures the view reports; the model itself works in cells.
struct FontMetrics {
    int charWidth = 0;   // average character width in pixels
    int lineHeight = 0;  // maximum baseline extent, corrected (FontSteps.h)
    int descent = 0;     // lower-case descent
};

struct TextBuffer {
    std::unique_ptr<TextLine[]> lines;  // capacity slots, one allocation
    int capacity = 0;
    int firstColumn = 0;   // first visible column
    int topLine = 0;       // logical line at the top; negative for a moment while rotating
    int ringStart = 0;     // slot of logical line 0
    int lastLine = 0;      // highest logical line in use
    int cursorColumn = 0;  // where the next character goes
    int cursorLine = 0;    // line that receives text
    int visibleColumns = 0;
    int visibleLines = 0;
    int anchorColumn = 0, anchorLine = 0;  // selection start as made (not ordered)
    int endColumn = 0, endLine = 0;        // selection end, inclusive
    int prevEndLine = 0;                   // end line at the last mouse move
    // Decremented whenever the ring drops its oldest line: a line noted as L
    // when the count was R is now L + (rotationCount - R).
    int32_t rotationCount = 0;
    int windowWidth = 0, windowHeight = 0;  // pixels, from the last size change
    uint8_t followOutput = 1;               // the view follows new text
    uint8_t blockScroll = 1;                // BlockScroll: one scroll per chunk
    uint8_t reserved = 0;
    uint8_t selecting = 0;              // mouse button 1 held for a selection
    uint8_t selectionActive = 0;        // a selection exists and is drawn
    uint8_t modified = 0;               // text added or cleared since the last save
    int caretRow = 0, caretColumn = 0;  // text cursor cell as last placed
    int32_t backColour = 15;
    std::array<int32_t, kColourCount> colours{};  // colour values of indices 0..5
    FontMetrics metrics;
    FixedText<44> font;  // "%d.%s": point size and face name
    // The line being received, owned by the capture scanner.
    char rxLine[kLineTextMax] = {};
    uint8_t rxLineLen = 0;
    uint8_t lineLen = 0;  // wrap column, at most kLineTextMax
    FixedText<31> codeTableName;
    std::array<uint8_t, 256> codeTable{};
    int32_t codeNr = 0;  // 0 no conversion, 1..3 code table 1..3

    // Colour value for a stored colour index; indices without a colour show
    // as received text.
    int32_t ColourOf(int index) const {
        return index >= 0 && index < kColourCount ? colours[index] : colours[0];
    }
    bool HasSlots() const { return capacity > 0 && lines != nullptr; }
};

// The buffers of all channel indices.
std::array<TextBuffer, kBufferCount>& TextBuffers();
TextBuffer& ChannelBuffer(int channel);

// LineLen as a buffer keeps it: 0 stays 0 (InitBuffer makes it 80), above
// 133 becomes 133.
int ClampLineLen(int lineLen);
// Changes the wrap column (line-length dialog); takes effect for new text.
void SetLineLen(TextBuffer& b, int lineLen);

// Allocates `lineCount` slots (1..10000) and resets every position; 0 or
// kInitBufferNoMemory (the buffer then has no slots and must not be used).
int InitBuffer(TextBuffer& b, int lineCount);
// Empties the buffer: positions, cursor and selection to 0 and line 0 blank.
// The rotation count goes on.
void ClearBuffer(TextBuffer& b);

// Line access by logical line; false / 0 / nothing when out of range.
bool GetBufLine(const TextBuffer& b, int line, BufLine& out);     // converted
bool GetRawBufLine(const TextBuffer& b, int line, BufLine& out);  // as stored
int BufLineLen(const TextBuffer& b, int line);
void SetLineColours(TextBuffer& b, int line, int colour1, int colour2, int switchColumn);
void PutBufLine(TextBuffer& b, int line, std::string_view text, const LineColours& colours);
bool GetLineColours(const TextBuffer& b, int line, LineColours& out);
// Converts text in place through the buffer's table when CodeNr is set.
void ConvertForDisplay(const TextBuffer& b, char* text, int length);

// Appends one run in one colour index: stores it, breaks lines at CR, LF and
// LineLen, rotates a full ring, and (with `draw`) draws the new characters
// and scrolls the view. Drawing failures are logged and end in a full
// repaint; the stored text is right in every case.
void AddCharToBuf(ITextBufferView& view, int channel, TextBuffer& b, std::string_view chunk,
                  int colour, bool draw);
// Starts a new line in `colour`. `lineWise` scrolls the view for it (block
// scrolling has scrolled already). False when the scroll failed.
bool NewBufLine(ITextBufferView& view, TextBuffer& b, int colour, bool lineWise);

struct BreakCount {
    int breaks = 0;
    bool wraps = false;  // the chunk reaches LineLen before its end
};
BreakCount CountBreaks(std::string_view chunk, int startColumn, int lineLen);

// How a window follows new text (FixCrsrFlg, FixCrsrLines, BrokenScrolling).
struct FollowPolicy {
    bool fixCursor = true;
    int fixCursorLines = 3;
    bool brokenScrolling = false;
};
// One received run into the buffer as a channel window does it: follow and
// draw only while the view is near the end, then keep the cursor line in view.
void FeedRun(ITextBufferView& view, int channel, TextBuffer& b, std::string_view run, int colour,
             const FollowPolicy& policy);

// Caret cell of the cursor; with `show` the view shows it there.
void PlaceBufCursor(ITextBufferView& view, TextBuffer& b, bool show);
void ScrollBufToEnd(ITextBufferView& view, TextBuffer& b);

enum class ScrollKind { LineUp, LineDown, PageUp, PageDown, SliderTrack, SliderPosition, Other };
// Scroll-bar notifications; the result is the delta applied (lines or columns).
int ScrollBufVert(ITextBufferView& view, TextBuffer& b, ScrollKind kind, int sliderPos = 0);
int ScrollBufHorz(ITextBufferView& view, TextBuffer& b, ScrollKind kind, int sliderPos = 0);
// The deltas alone (position arithmetic, nothing changes).
int VertScrollDelta(const TextBuffer& b, ScrollKind kind, int sliderPos);
int HorzScrollDelta(const TextBuffer& b, ScrollKind kind, int sliderPos);
// Sets both positions, the scroll bars and the caret, and repaints.
void SetBufView(ITextBufferView& view, TextBuffer& b, int firstColumn, int topLine);
// After a size or font change: fits the positions to the window and sets up
// both bars (also returned).
ScrollBarSetup SetUpScrollBars(ITextBufferView& view, TextBuffer& b);

// The converted text of the cursor line.
BufLine CurBufLine(const TextBuffer& b);
// The newest line above the cursor line with received text (its received
// part only); false when there is none.
bool LastRxLine(const TextBuffer& b, std::string& out);

}  // namespace qv
