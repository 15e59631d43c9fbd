/*
 * Shows one channel's TextBuffer in a Qt scroll area and turns keys, wheel and mouse into changes
 * of that buffer. Received text goes through Feed to the buffer code, which gets the pane as its
 * view for scrolling, the caret and the scroll bars. The view methods mark areas for repaint, and
 * paintEvent later reads the text from the buffer. Top line, first column, selection and cell size
 * live in the buffer and not in the widget, so a change goes there first and the repaint follows.
 * Values for the scroll bars are collected and applied once from the event loop.
 */
#include "gui/TextPane.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "core/Env.h"
#include "display/Selection.h"
#include "gui/Palette.h"
#include "gui/QuietScrollBar.h"
#include "gui/Text.h"

namespace qv::gui {

TextPane::TextPane(int channel, QWidget* parent) : QAbstractScrollArea(parent), channel_(channel) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    // Every paint fills what it paints: scrolled pixels can be kept.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The bars are replaced before the connects below: the scroll area deletes the bars it had,
    // and connections made to those would be lost with them.
    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal, this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Cfg().SessHorzScrl ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // guard_ is set while ApplyScrollBars writes the buffer's own position into the bar.
        // Without this test that value would come back as if the user had moved the slider.
        if (guard_) return;
        ScrollBufVert(*this, Buffer(), ScrollKind::SliderPosition, v);
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (guard_) return;
        ScrollBufHorz(*this, Buffer(), ScrollKind::SliderPosition, v);
    });
    UpdateMetrics();
}

TextBuffer& TextPane::Buffer() const {
    return ChannelBuffer(channel_);
}

// The order matters: ApplySize counts lines and columns with the cell size that UpdateMetrics has
// just measured.
void TextPane::SetFontText(std::string_view fontText) {
    setFont(PmFont(fontText));
    UpdateMetrics();
    ApplySize();
}

void TextPane::UpdateMetrics() {
    QFontMetrics fm(font());
    TextBuffer& b = Buffer();
    // At least 1, as is the line height below: ApplySize and CellAt divide by both.
    b.metrics.charWidth = std::max(1, fm.horizontalAdvance(QLatin1Char('M')));
    // Fixed pitch by measure: font information does not tell it reliably.
    const QFontMetricsF fmf(font());
    const qreal advance = fmf.horizontalAdvance(QLatin1Char('M'));
    // A narrow and a wide letter with the same advance mean fixed pitch. The fractional metrics
    // are used because whole pixels could hide a small difference.
    cells_ = std::abs(fmf.horizontalAdvance(QLatin1Char('i')) - advance) < 0.01;
    cellFont_ = font();
    // The cached answers were measured with the former font.
    cellFit_.clear();
    if (cells_) {
        // An advance of 7.8 in a cell of 8 gets 0.2 more for each character: 80 characters then
        // take 640 pixels instead of 624, and column 80 lies where the buffer's arithmetic puts
        // it.
        cellFont_.setLetterSpacing(QFont::AbsoluteSpacing, b.metrics.charWidth - advance);
    }
    b.metrics.lineHeight = std::max(1, fm.lineSpacing());
    b.metrics.descent = fm.descent();
    ascent_ = QFontMetrics(cellFont_).ascent();
    if (cells_) glyphs_.Build(cellFont_, b.metrics.charWidth, b.metrics.lineHeight, ascent_);
}

// Shared by resizing and by a change of font. It turns the viewport's pixels into whole lines and
// columns; a part of a line at the bottom is not counted in visibleLines, though paintEvent still
// paints it.
void TextPane::ApplySize() {
    TextBuffer& b = Buffer();
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    const int w = viewport()->width(), h = viewport()->height();
    const int oldH = b.windowHeight;
    b.windowWidth = w;
    b.windowHeight = h;
    b.visibleLines = std::max(0, h / lh);
    b.visibleColumns = std::max(0, w / cw);
    // The last line stays at the bottom; text that fits the window stays at the top.
    if (oldH > 0)
        b.topLine = std::clamp(b.topLine - (h - oldH) / lh, 0,
                               std::max(b.topLine, std::max(0, b.lastLine - b.visibleLines + 1)));
    b.firstColumn = 0;
    SetUpScrollBars(*this, b);
    // The first real size: show the end of what the buffer already holds.
    if (oldH <= 0 && h > 0) ScrollBufToEnd(*this, b);
    viewport()->update();
}

// The settings are looked up for each run, and the policy built from them holds for that run only.
void TextPane::Feed(std::string_view run, int colour) {
    const Settings& s = Cfg();
    FeedRun(*this, channel_, Buffer(), run, colour,
            FollowPolicy{s.FixCrsrFlg != 0, s.FixCrsrLines, s.BrokenScrolling != 0});
}

// Paints nothing itself and leaves the text and colour it is given unused: the row is marked, and
// paintEvent takes its content from the buffer. Several runs into one row before the next paint
// therefore cost one painting.
bool TextPane::DrawRun(int row, int, int, std::string_view, int) {
    const int lh = Buffer().metrics.lineHeight;
    viewport()->update(0, row * lh, viewport()->width(), lh);
    return true;
}

// A positive n moves the text up by n rows, a negative one moves it down.
bool TextPane::ScrollRows(int n) {
    TextBuffer& b = Buffer();
    const int lh = b.metrics.lineHeight;
    // When n reaches the number of visible lines, no row on screen stays in view and there are no
    // pixels worth moving.
    if (Cfg().BrokenScrolling || n == 0 || std::abs(n) >= b.visibleLines) {
        viewport()->update();
        return true;
    }
    // The pixels move; only the rows that come in are painted anew. A caret
    // drawn before moves with them and is painted over where it went. Right
    // of the longest line shown before or after, every row is background:
    // that part stays as it is.
    int columns = 0;
    // The range reaches n lines beyond the view on both sides, so it takes in the rows shown
    // before and after the scroll in either direction.
    for (int line = b.topLine - std::abs(n) - 1;
         line <= b.topLine + b.visibleLines + std::abs(n) + 1; ++line)
        columns = std::max(columns, BufLineLen(b, line));
    // One column more than the longest line, because a selection also paints the cell after the
    // text. With 40 characters, first column 0 and cells of 8 pixels, 328 pixels move. The result
    // is zero or less when the view lies right of that text, and then nothing needs to move.
    const int moved =
        std::min(viewport()->width(), (columns + 1 - b.firstColumn) * b.metrics.charWidth);
    if (moved > 0) {
        // Qt marks the strip uncovered by the move for repaint, which is how the incoming rows
        // reach paintEvent.
        viewport()->scroll(0, -n * lh, QRect(0, 0, moved, viewport()->height()));
    }
    // The old caret went along with the pixels: drawn in row 10, it is in row 7 after a scroll by
    // 3, and that row must be repainted to remove it.
    if (caretRow_ >= 0) {
        caretRow_ -= n;
        UpdateRow(caretRow_);
    }
    return true;
}
void TextPane::ScrollColumns(int) {
    viewport()->update();
}
void TextPane::Invalidate() {
    viewport()->update();
}
// What is invalid is painted when the event loop comes round; nothing to force.
void TextPane::Update() {}

void TextPane::UpdateRow(int row) {
    const int lh = Buffer().metrics.lineHeight;
    viewport()->update(0, row * lh, viewport()->width(), lh);
}

// The position arguments are not used; the row comes from the buffer's cursor. HideCaret has to
// run first, since it repaints the row remembered in caretRow_, which is overwritten below.
// Without focus no caret is placed, and focusInEvent turns it on later.
void TextPane::PlaceCaret(int, int, int, bool show) {
    HideCaret();
    caretShown_ = show && hasFocus();
    if (!caretShown_) return;
    TextBuffer& b = Buffer();
    caretRow_ = b.cursorLine - b.topLine;
    UpdateRow(caretRow_);
}
void TextPane::HideCaret() {
    caretShown_ = false;
    if (caretRow_ >= 0) UpdateRow(caretRow_);
    caretRow_ = -1;
}

// The scroll bars take the newest setup once the run of text is through,
// not for every line of it.
void TextPane::SetScrollPos(bool vertical, int pos) {
    (vertical ? pendingVertPos_ : pendingHorzPos_) = pos;
    ScheduleScrollBars();
}

// The newest setup replaces one still waiting, together with its positions. A SetScrollPos that
// follows overrides the position given here, but leaves the ranges alone.
void TextPane::SetScrollBars(const ScrollBarSetup& s) {
    pendingBars_ = s;
    haveBarSetup_ = true;
    pendingVertPos_ = s.vertPos;
    pendingHorzPos_ = s.horzPos;
    ScheduleScrollBars();
}

// One queued call serves every change made before the event loop gets to it. The pane is the
// context object of that call, so Qt drops it if the pane is destroyed first.
void TextPane::ScheduleScrollBars() {
    if (barsScheduled_) return;
    barsScheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ApplyScrollBars(); }, Qt::QueuedConnection);
}

void TextPane::ApplyScrollBars() {
    // Cleared before the bars are touched, so that a change arriving from here on queues a new
    // call.
    barsScheduled_ = false;
    // Setting a range can change the value as well, so the guard covers both the ranges and the
    // values.
    guard_ = true;
    if (haveBarSetup_) {
        const ScrollBarSetup& s = pendingBars_;
        verticalScrollBar()->setRange(0, std::max(0, s.vertMax));
        verticalScrollBar()->setPageStep(std::max(1, s.vertThumb));
        horizontalScrollBar()->setRange(0, std::max(0, s.horzMax));
        horizontalScrollBar()->setPageStep(std::max(1, s.horzThumb));
        haveBarSetup_ = false;
    }
    // Set after the range, because the bar limits a value to the range it has: with an old maximum
    // of 100, a new position of 480 would end up as 100. A pending position of -1 means that none
    // is waiting.
    if (pendingVertPos_ >= 0) verticalScrollBar()->setValue(pendingVertPos_);
    if (pendingHorzPos_ >= 0) horizontalScrollBar()->setValue(pendingHorzPos_);
    pendingVertPos_ = pendingHorzPos_ = -1;
    guard_ = false;
}

// The row counts from the top of the view. A row without a line in the buffer gives an empty
// string.
QString TextPane::RowText(int row) const {
    BufLine l;
    if (!GetBufLine(Buffer(), Buffer().topLine + row, l)) return {};
    return FromCp850Glyphs(l.view());
}

bool TextPane::FitsCells(const QString& text) const {
    const QFontMetricsF fm(cellFont_);
    const qreal cw = Buffer().metrics.charWidth;
    for (QChar ch : text) {
        if (ch.unicode() >= 0x20 && ch.unicode() < 0x7F)
            continue;  // the face's own, spaced to the cell
        auto it = cellFit_.find(ch.unicode());
        if (it == cellFit_.end())
            it = cellFit_.emplace(ch.unicode(), std::abs(fm.horizontalAdvance(ch) - cw) < 0.01)
                     .first;
        // One character that does not fit decides for the whole text, and paintEvent then places
        // that piece cell by cell.
        if (!it->second) return false;
    }
    return true;
}

void TextPane::paintEvent(QPaintEvent* e) {
    TextBuffer& b = Buffer();
    QPainter p(viewport());
    const QColor back = PmColour(b.backColour);
    // A buffer without slots has no lines to read, so the background is all there is to paint.
    if (!b.HasSlots()) {
        p.fillRect(e->rect(), back);
        return;
    }
    p.setFont(cellFont_);
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    const int width = viewport()->width();
    // Cells are painted at one pixel a pixel; a scaled screen takes glyph runs.
    const bool compose = cells_ && viewport()->devicePixelRatioF() == 1.0;
    const bool sel = SelectionActive(b);
    const SelRange r = NormSelection(b);
    // Indexes above 6 are taken as 6.
    auto colourOf = [&](int index) { return PmColour(b.ColourOf(std::min(index, 6)), back); };
    BufLine l;
    // Rows with text fill their own background; below them the pane's.
    int j = 0;
    // The loop goes past visibleLines for the row that is cut off at the bottom: a height of 100
    // with lines of 16 gives 6 visible lines, yet row 6 still shows its top 4 pixels. At the break
    // j is the first row without text, where the fill after the loop starts; skipped rows count
    // too.
    for (; j <= b.visibleLines + 1; ++j) {
        const int line = b.topLine + j;
        if (line > b.lastLine) break;
        const int top = j * lh;
        // Only the rows asked for: after a scroll that is the rows that came in.
        if (!e->region().intersects(QRect(0, top, width, lh))) continue;
        if (!GetBufLine(b, line, l)) {
            p.fillRect(QRect(0, top, width, lh), back);
            continue;
        }
        const std::string_view bytes = l.view();
        // One cell more than the text: a selection shows the line's end.
        const int n = l.length + 1;
        const QColor c1 = colourOf(l.colours.colour1), c2 = colourOf(l.colours.colour2);
        // A row of glyphs that keep to their cells is put together from
        // painted cells and copied to the screen once.
        const bool composed = compose && glyphs_.Composable(bytes) && glyphs_.BeginRow(width, back);
        // Ink past the row would stay or not depending on what else is
        // painted: a row paints inside itself.
        if (!composed) {
            p.fillRect(QRect(0, top, width, lh), back);
            // Undone by the restore at the end of the row. A new way out of the loop body between
            // the two would have to restore as well, or the clip would stay on for the following
            // rows.
            p.save();
            p.setClipRect(QRect(0, top, width, lh), Qt::IntersectClip);
        }
        // Pieces [from, to) with foreground and optional inverted background.
        auto piece = [&](int from, int to, const QColor& fg, const QColor* bg) {
            // Callers may pass empty or overlong ranges. A selection that starts at column 0 asks
            // for the piece from 0 to 0, which ends here.
            from = std::max(from, 0);
            to = std::min(to, n);
            if (from >= to) return;
            // May be negative when the view is scrolled right: column 4 with first column 10 and
            // cells of 8 pixels lies at -48.
            const int x = (from - b.firstColumn) * cw;
            const int textEnd = std::min(to, l.length);
            const std::string_view part =
                from < textEnd
                    ? bytes.substr(static_cast<size_t>(from), static_cast<size_t>(textEnd - from))
                    : std::string_view();
            if (composed) {
                glyphs_.PutCells(x, part, fg, bg ? *bg : back);
                // First cell of the piece after the text. For a line of 5 characters and a piece
                // from 3 to 6, the text covers columns 3 and 4, and one cell is filled from x + 16
                // with 8-pixel cells.
                const int past = std::max(from, textEnd);
                if (bg && to > past) glyphs_.FillCells(x + (past - from) * cw, to - past, *bg);
                return;
            }
            if (bg) p.fillRect(x, top, (to - from) * cw, lh, *bg);
            if (part.empty()) return;
            p.setPen(fg);
            // When the prepared glyphs are not drawn, the piece goes on to Qt's own text drawing.
            if (cells_ && glyphs_.Draw(p, x, top + ascent_, part)) return;
            const QString text = FromCp850Glyphs(part);
            // A glyph from a fallback font of another width is put in its
            // cell one by one.
            if (!cells_ || FitsCells(text)) {
                p.drawText(x, top + ascent_, text);
                return;
            }
            // The index is also the column within the piece, as FromCp850Glyphs gives one
            // character for one byte.
            for (qsizetype i = 0; i < text.size(); ++i)
                p.drawText(x + static_cast<int>(i) * cw, top + ascent_, QString(text[i]));
        };
        if (sel && line >= r.startLine && line <= r.endLine) {
            // endColumn belongs to the selection, hence the + 1. Columns 2 to 4 of a line with 10
            // characters give the pieces 0-2, 2-5 and 5-11, the middle one with its colours
            // swapped. Lines between the first and the last are taken whole. A selected row is
            // painted in its first colour only, even if it has a switch column.
            const int s = line == r.startLine ? r.startColumn : 0;
            const int en = line == r.endLine ? r.endColumn + 1 : n;
            piece(0, s, c1, nullptr);
            piece(s, en, back, &c1);
            piece(en, n, c1, nullptr);
        } else if (l.colours.switchColumn > 0 && l.colours.switchColumn < n) {
            piece(0, l.colours.switchColumn, c1, nullptr);
            piece(l.colours.switchColumn, n, c2, nullptr);
        } else {
            piece(0, n, c1, nullptr);
        }
        if (composed)
            glyphs_.EndRow(p, top);
        else
            p.restore();
    }
    // The height is held at zero when the rows already reach past the bottom.
    p.fillRect(QRect(0, j * lh, width, std::max(0, viewport()->height() - j * lh)), back);
    if (caretShown_ && hasFocus()) {
        const int row = b.cursorLine - b.topLine;
        // The cursor's line may be scrolled out of view. The caret comes last, as the rows would
        // paint over it.
        if (row >= 0 && row <= b.visibleLines) {
            p.fillRect((b.cursorColumn - b.firstColumn) * cw, row * lh + lh - 2, cw, 2,
                       PmColour(b.ColourOf(1), back));
        }
    }
}

void TextPane::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ApplySize();
}

void TextPane::Scroll(ScrollKey k) {
    TextBuffer& b = Buffer();
    switch (k) {
        case ScrollKey::LineUp:
            ScrollBufVert(*this, b, ScrollKind::LineUp);
            break;
        case ScrollKey::LineDown:
            ScrollBufVert(*this, b, ScrollKind::LineDown);
            break;
        case ScrollKey::PageUp:
            ScrollBufVert(*this, b, ScrollKind::PageUp);
            break;
        case ScrollKey::PageDown:
            ScrollBufVert(*this, b, ScrollKind::PageDown);
            break;
        case ScrollKey::ColLeft:
            // The kinds are shared by both directions: for columns, LineUp is one to the left and
            // PageDown a page to the right.
            ScrollBufHorz(*this, b, ScrollKind::LineUp);
            break;
        case ScrollKey::ColRight:
            ScrollBufHorz(*this, b, ScrollKind::LineDown);
            break;
        case ScrollKey::PageLeft:
            ScrollBufHorz(*this, b, ScrollKind::PageUp);
            break;
        case ScrollKey::PageRight:
            ScrollBufHorz(*this, b, ScrollKind::PageDown);
            break;
        case ScrollKey::ToTop:
            SetBufView(*this, b, b.firstColumn, 0);
            break;
        case ScrollKey::ToEnd:
            ScrollBufToEnd(*this, b);
            break;
        case ScrollKey::None:
            break;
    }
    viewport()->update();
}

// Builds a SessionKey from the Qt event and offers it in a fixed order: Alt combinations go to the
// base class, Ctrl+Insert copies, then come the scroll keys, then the keys that open the input
// line. A key that scrolls therefore never opens the input.
void TextPane::keyPressEvent(QKeyEvent* e) {
    if (NoteKeyActivity()) Bus().Post(WindowId{WinRole::Control, 0}, kMsgRedrawControl, 0, 0);
    SessionKey k;
    static const struct {
        int qt;
        SessionKey::Virtual v;
    } kKeys[] = {
        {Qt::Key_Up, SessionKey::kUp},         {Qt::Key_Down, SessionKey::kDown},
        {Qt::Key_PageUp, SessionKey::kPageUp}, {Qt::Key_PageDown, SessionKey::kPageDown},
        {Qt::Key_Left, SessionKey::kLeft},     {Qt::Key_Right, SessionKey::kRight},
        {Qt::Key_Home, SessionKey::kHome},     {Qt::Key_End, SessionKey::kEnd},
        {Qt::Key_Escape, SessionKey::kEsc},    {Qt::Key_Return, SessionKey::kReturn},
        {Qt::Key_Enter, SessionKey::kReturn},  {Qt::Key_Backspace, SessionKey::kBackspace}};
    for (const auto& m : kKeys)
        if (m.qt == e->key()) k.vkey = m.v;
    k.ctrl = e->modifiers() & Qt::ControlModifier;
    if (k.ctrl && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
        // With Ctrl held, Qt's text is a control character (3 for Ctrl+C), which the test for 32
        // and above would drop, so the letter is taken from the key code.
        k.ch = 'a' + (e->key() - Qt::Key_A);
    } else if (!e->text().isEmpty() && e->text()[0].unicode() >= 32 &&
               e->text()[0].unicode() != 127) {
        std::string b = ToCp850(e->text().left(1));
        k.ch = b.empty() ? 0 : static_cast<unsigned char>(b[0]);
    }
    if (e->modifiers() & Qt::AltModifier) {
        QAbstractScrollArea::keyPressEvent(e);  // menu accelerators
        return;
    }
    if (e->key() == Qt::Key_Insert && (e->modifiers() & Qt::ControlModifier)) {
        CopyToClipboard();
        return;
    }
    ScrollKey s = ScrollKeyFor(k);
    if (s != ScrollKey::None) {
        Scroll(s);
        return;
    }
    if (KeyOpensInput(k) && onOpenInput) {
        onOpenInput(FirstInputChar(k));
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void TextPane::wheelEvent(QWheelEvent* e) {
    // Three lines a notch of 120; small steps add up.
    wheelRest_ += e->angleDelta().y();
    // Two steps of 30 give no line and a rest of 30, then one line and a rest of 20. Division
    // rounds towards zero, so -50 gives one line down and a rest of -10.
    const int steps = wheelRest_ / 40;
    wheelRest_ -= steps * 40;
    for (int i = 0; i < std::abs(steps); ++i)
        Scroll(steps > 0 ? ScrollKey::LineUp : ScrollKey::LineDown);
    e->accept();
}

// Gives the nearest cell that has text, also for points outside the pane. With lines of 16, y 35
// and topLine 100 the line is 102. The column may equal the line's length, the place after its
// last character.
void TextPane::CellAt(QPoint pt, int& column, int& line) const {
    const TextBuffer& b = Buffer();
    line = std::max(0, pt.y()) / b.metrics.lineHeight + b.topLine;
    line = std::min(line, b.lastLine);
    const int x = pt.x() + b.firstColumn * b.metrics.charWidth;
    const int len = BufLineLen(b, line);
    column = std::clamp(x / b.metrics.charWidth, 0, len);
}

void TextPane::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && onButton3) {
        int column = 0, line = 0;
        CellAt(e->pos(), column, line);
        onButton3(column, line);
        viewport()->update();
        return;
    }
    if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
    TextBuffer& b = Buffer();
    pressPos_ = e->pos();
    // The selection must survive the press, since only a move or the release tells a drag from a
    // click. Without a drag handler the press starts afresh.
    if (onBeginDrag && OnSelection(e->pos())) {
        // Maybe a drag of the selection; a click without moving clears it.
        dragCandidate_ = true;
        dragQuote_ = (e->modifiers() & Qt::ControlModifier) != 0;
        setFocus();
        return;
    }
    const bool shown = b.selectionActive;
    b.selecting = 0;
    b.selectionActive = 0;
    // Anchor and end start on the same cell. Nothing counts as selected until mouseMoveEvent sees
    // enough movement.
    CellAt(e->pos(), b.anchorColumn, b.anchorLine);
    b.endColumn = b.anchorColumn;
    b.endLine = b.anchorLine;
    pressPos_ = e->pos();
    pressed_ = true;
    if (shown) viewport()->update();
    setFocus();
}

bool TextPane::OnSelection(QPoint pt) const {
    const TextBuffer& b = Buffer();
    if (!SelectionActive(b)) return false;
    int column = 0, line = 0;
    CellAt(pt, column, line);
    const SelRange r = NormSelection(b);
    const bool afterStart = line > r.startLine || (line == r.startLine && column >= r.startColumn);
    const bool beforeEnd = line < r.endLine || (line == r.endLine && column <= r.endColumn);
    return afterStart && beforeEnd;
}

void TextPane::mouseMoveEvent(QMouseEvent* e) {
    if (dragCandidate_ && (e->buttons() & Qt::LeftButton)) {
        if ((e->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance()) return;
        // Cleared before the call, so that later moves do not start a second drag and the release
        // is not taken for a click on the selection.
        dragCandidate_ = false;
        onBeginDrag(dragQuote_ || (e->modifiers() & Qt::ControlModifier) != 0);
        return;
    }
    if (!pressed_ || !(e->buttons() & Qt::LeftButton)) return;
    TextBuffer& b = Buffer();
    // A selection begins with a drag, not with the jitter of a click.
    if (!b.selecting &&
        (e->pos() - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    if (!b.selecting) {
        b.selecting = 1;
        b.selectionActive = 1;
        b.endColumn = b.anchorColumn;
        b.endLine = b.anchorLine;
        // A pointer held still outside the pane sends no move events; the timer keeps the
        // scrolling going.
        selectTimer_.start(50, this);
    }
    CellAt(e->pos(), b.endColumn, b.endLine);
    b.prevEndLine = b.endLine;
    viewport()->update();
}

void TextPane::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = false;
    TextBuffer& b = Buffer();
    if (dragCandidate_) {
        // A click on the selection: as a click anywhere, it goes.
        dragCandidate_ = false;
        b.selecting = 0;
        b.selectionActive = 0;
        CellAt(pressPos_, b.anchorColumn, b.anchorLine);
        b.endColumn = b.anchorColumn;
        b.endLine = b.anchorLine;
        viewport()->update();
        return;
    }
    // A click without a drag never set selecting, so it leaves no selection behind.
    if (b.selecting) {
        CellAt(e->pos(), b.endColumn, b.endLine);
        b.selecting = 0;
        b.selectionActive = 1;
    }
    selectTimer_.stop();
    viewport()->update();
}

void TextPane::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && onButton3Double) return onButton3Double();
    if (e->button() != Qt::LeftButton) return;
    if (channel_ == 0) {
        if (onDoubleClick) onDoubleClick();
    } else {
        TextBuffer& b = Buffer();
        CellAt(e->pos(), b.anchorColumn, b.anchorLine);
        // SelectWord works from the anchor cell just set.
        b.endLine = b.anchorLine;
        SelectWord(b, true);
        viewport()->update();
    }
    if (Cfg().CtrlWndDblClick) {
        // The control window comes up, restored, without taking the focus.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Control")) {
                w->showNormal();
                w->raise();
            }
    }
}

void TextPane::contextMenuEvent(QContextMenuEvent* e) {
    if (onPopup) onPopup(e->globalPos());
}

void TextPane::CopyToClipboard() {
    TextBuffer& b = Buffer();
    if (!SelectionActive(b)) return;
    // Room for the largest case: capacity lines of full length with two bytes more for each, and
    // one byte at the end.
    std::string out(
        static_cast<size_t>(kLineTextMax + 2) * static_cast<size_t>(std::max(1, b.capacity)) + 1,
        '\0');
    // Only the n bytes reported are converted; the rest of the string is still zeros.
    const size_t n = CopySelection(b, out.data(), out.size(), false);
    QApplication::clipboard()->setText(FromCp850(std::string_view(out.data(), n)));
}

void TextPane::timerEvent(QTimerEvent* e) {
    if (e->timerId() != selectTimer_.timerId()) return QAbstractScrollArea::timerEvent(e);
    TextBuffer& b = Buffer();
    if (!b.selecting) return selectTimer_.stop();
    // A timer event carries no position, so the pointer is asked for directly.
    const QPoint pt = viewport()->mapFromGlobal(QCursor::pos());
    if (pt.y() < 1) {
        ScrollBufVert(*this, b, ScrollKind::LineUp);
    } else if (pt.y() > viewport()->height() && b.topLine + b.visibleLines < b.lastLine + 2) {
        ScrollBufVert(*this, b, ScrollKind::LineDown);
    }
    // Taken after the scroll, so the selection's end follows the new top line even when the
    // pointer has not moved.
    CellAt(pt, b.endColumn, b.endLine);
    viewport()->update();
}

void TextPane::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    caretShown_ = true;
    if (onFocus) onFocus();
    viewport()->update();
}

void TextPane::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    caretShown_ = false;
    viewport()->update();
}

}  // namespace qv::gui
