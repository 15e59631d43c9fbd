/*
 * Shows the text of channel 0 above the list of heard stations and keeps the split between them as
 * a percentage in the settings. The list view has no rows of its own: it reads the shared heard
 * list and the settings whenever it paints, and reports double clicks, split choices and focus
 * through callbacks that the window fills in. Menu, double click and bus commands change the split
 * through ApplySplit; a dragged divider comes in through SplitterMoved. BuildOrder runs before
 * rows are looked up, so that row numbers match the current sort order.
 */
#include "gui/MonitorWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "control/SessionCommands.h"
#include "control/TncDialogs.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/HeardList.h"
#include "gui/ChannelCommands.h"
#include "gui/DragText.h"
#include "gui/EngineOps.h"
#include "gui/Palette.h"
#include "gui/StationListDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"
#include "gui/WindowPopUp.h"
#include "services/external/ExternalPrograms.h"
#include "services/external/Launcher.h"
#include "tracking/ChannelLog.h"
#include "tracking/Mailbox.h"

namespace qv::gui {

namespace {
// The heard list's calls are cut to 10 characters for the look-up.
constexpr size_t kHeardLookUpLen = 10;

void LookUpHeardCall(QWidget* parent, const std::string& call) {
    OpenListForCall(parent, call.substr(0, kHeardLookUpLen));
}
}  // namespace

HeardListView::HeardListView(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("HeardList"));
    setFont(PmFont(Cfg().MhdFnt.view()));
    setVerticalScrollBarPolicy(Cfg().MhdScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    // The scroll position lives in the shared heard list, where painting and mouse clicks read it;
    // the bar only mirrors it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        Mheard().scrollOffset = v;
        viewport()->update();
    });
    // A page is five rows, whatever the thumb shows.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        // Qt sends actionTriggered after moving the slider position but before changing the value,
        // so value() is still the old row and the position set here replaces Qt's own page step.
        // From row 12 with a maximum of 14, a page down ends at 14.
        QScrollBar* bar = verticalScrollBar();
        if (action == QAbstractSlider::SliderPageStepAdd)
            bar->setSliderPosition(std::min(bar->maximum(), bar->value() + 5));
        if (action == QAbstractSlider::SliderPageStepSub)
            bar->setSliderPosition(std::max(0, bar->value() - 5));
    });
}

// At least 1, because UpdateBar and the mouse handler divide by it.
int HeardListView::LineHeight() const {
    return std::max(1, QFontMetrics(font()).lineSpacing());
}

QStringList HeardListView::Rows() const {
    const Settings& s = Cfg();
    HeardList& l = Mheard();
    QStringList out;
    out << FromCp850(ResString(s.MhdDispTime ? kResMhdHeadTime : kResMhdHead));
    const int rows = l.BuildOrder(s.MhdSortFrames != 0);
    // Unlike the painter, this runs to the last row and does not stop at the height of the
    // viewport.
    for (int r = l.scrollOffset; r < rows; ++r)
        out << FromCp850(l.RowText(l.EntryAtRow(r), s.MhdDispTime != 0));
    return out;
}

void HeardListView::paintEvent(QPaintEvent*) {
    const Settings& s = Cfg();
    QPainter p(viewport());
    const QColor back = PmColour(s.MhdColBack);
    p.fillRect(viewport()->rect(), back);
    HeardList& l = Mheard();
    // With the list switched off only the background is drawn; the changed marks and the scroll
    // bar stay as they are.
    if (!s.MhdActive) return;
    const int lh = LineHeight(), ascent = QFontMetrics(font()).ascent();
    const QColor fore = PmColour(s.MhdColFore, back), own = PmColour(s.MhdColOwn, back);
    p.setPen(fore);
    p.drawText(2, ascent, FromCp850(ResString(s.MhdDispTime ? kResMhdHeadTime : kResMhdHead)));
    const int rows = l.BuildOrder(s.MhdSortFrames != 0);
    // The title takes the first line, so row r is drawn at (r - scrollOffset + 1) * lh;
    // mousePressEvent reverses this.
    int y = lh;
    for (int r = l.scrollOffset; r < rows && y < viewport()->height(); ++r, y += lh) {
        const int e = l.EntryAtRow(r);
        const MheardEntry& en = l.Entry(e);
        const QColor c = en.own ? own : fore;
        // A selected row is inverted: a bar in the row's own colour with the text in the
        // background colour.
        if (en.selected) {
            p.fillRect(0, y, viewport()->width(), lh, c);
            p.setPen(back);
        } else {
            p.setPen(c);
        }
        p.drawText(2, y + ascent, FromCp850(l.RowText(e, s.MhdDispTime != 0)));
    }
    // The marks are cleared only after the rows have been drawn. The bar is refreshed here too,
    // since the list can change without a resize.
    l.ClearChanged();
    UpdateBar();
}

void HeardListView::UpdateBar() {
    HeardList& l = Mheard();
    // Three lines fewer than fit, for the page step: 200 pixels at 16 per line give 12 - 3 = 9. A
    // very low view would go negative, hence the 0 here and the minimum step of 1 below.
    const int visible = std::max(0, viewport()->height() / LineHeight() - 3);
    // Without the blocker, setRange could clamp the old value and emit valueChanged, which would
    // overwrite scrollOffset before setValue reads it and ask for another paint from inside
    // paintEvent.
    QSignalBlocker b(verticalScrollBar());
    verticalScrollBar()->setRange(0, l.lastRow);
    verticalScrollBar()->setPageStep(std::max(1, visible));
    verticalScrollBar()->setValue(l.scrollOffset);
}

void HeardListView::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    UpdateBar();
}

void HeardListView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
    if (onFocus) onFocus();
}

void HeardListView::mousePressEvent(QMouseEvent* e) {
    HeardList& l = Mheard();
    // Rebuilt with the same sort flag as the painter uses, so that the row under the mouse leads
    // to the entry drawn there.
    l.BuildOrder(Cfg().MhdSortFrames != 0);
    const int row = e->pos().y() / LineHeight();  // 0 is the title
    // At 16 pixels per line a click at y = 40 is row 2; with a scroll offset of 5 that is list row
    // 6. A click on the title passes -1 instead of an entry.
    l.Select(row >= 1 ? l.EntryAtRow(row - 1 + l.scrollOffset) : -1);
    viewport()->update();
    setFocus();
    // The third button looks up call 2 when call 1 is a mailbox, else call 1.
    std::string call1, call2;
    // The selection above must come first, as Calls takes its two calls from the selected entry.
    // When it returns false there is nothing to look up.
    if (e->button() == Qt::MiddleButton && Cfg().Button3MonAction != 0 && l.Calls(call1, call2))
        LookUpHeardCall(this, IsMailboxStation(0, call1) ? call2 : call1);
}

void HeardListView::mouseDoubleClickEvent(QMouseEvent*) {
    if (onDoubleClick) onDoubleClick();
}

void HeardListView::keyPressEvent(QKeyEvent* e) {
    HeardList& l = Mheard();
    const int rows = l.BuildOrder(Cfg().MhdSortFrames != 0);
    // Ctrl with the arrow or page keys moves the selection; without Ctrl, and for other Ctrl keys,
    // the base class handles the key.
    if (e->modifiers() & Qt::ControlModifier) {
        // The selection is kept as an entry, so its row is searched for in the current order. It
        // stays -1 if nothing is selected: Down then picks row 0 and PageDown row 4.
        int sel = -1;
        for (int r = 0; r < rows; ++r)
            if (l.EntryAtRow(r) == l.Selected()) sel = r;
        int step = 0;
        switch (e->key()) {
            case Qt::Key_Up:
                step = -1;
                break;
            case Qt::Key_Down:
                step = 1;
                break;
            case Qt::Key_PageUp:
                step = -5;
                break;
            case Qt::Key_PageDown:
                step = 5;
                break;
            default:
                return QAbstractScrollArea::keyPressEvent(e);
        }
        // The clamp stops at both ends: row 3 with PageUp gives -2, thus row 0. An empty list must
        // be left out, since the upper bound would be -1, below the lower one.
        if (rows > 0) l.Select(l.EntryAtRow(std::clamp(sel + step, 0, rows - 1)));
        viewport()->update();
        return;
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void HeardListView::contextMenuEvent(QContextMenuEvent* e) {
    Settings& s = Cfg();
    QMenu m(this);
    QAction* byFrames = m.addAction(ResText(kResMhdSortFrames));
    byFrames->setCheckable(true);
    byFrames->setChecked(s.MhdSortFrames);
    QAction* byTime = m.addAction(ResText(kResMhdSortTime));
    byTime->setCheckable(true);
    byTime->setChecked(!s.MhdSortFrames);
    QAction* time = m.addAction(ResText(kResMhdShowTime));
    time->setCheckable(true);
    time->setChecked(s.MhdDispTime);
    m.addSeparator();
    QAction* defSplit = m.addAction(ResText(kResMhdBothPanes));
    // Showing both panes is offered only while one of them is hidden.
    defSplit->setEnabled(s.MonActSplit == 0 || s.MonActSplit == 100);
    QAction* listOnly = m.addAction(ResText(kResMhdListOnly));
    listOnly->setEnabled(s.MonActSplit != 0);
    QAction* textOnly = m.addAction(ResText(kResMhdTextOnly));
    m.addSeparator();
    std::string call1, call2;
    // Without a selected header both calls stay unusable, so the spy and the two look-up items are
    // disabled.
    const bool picked = Mheard().Calls(call1, call2);
    QAction* spy = m.addAction(ResText(kResMhdQsoSpy));
    spy->setEnabled(picked && Programs().spy == 0);
    // 497, 498: look the calls of the selected header up in the lists.
    const QString lookUp = FromCp850(ResString(kResMhdLookUpItem)) + QStringLiteral(": ");
    QAction* look1 = m.addAction(lookUp + FromCp850(call1));
    QAction* look2 = m.addAction(lookUp + FromCp850(call2));
    look1->setEnabled(picked);
    look2->setEnabled(picked);
    m.addSeparator();
    QAction* clear = m.addAction(ResText(kResMhdClearList));
    // Settings change only after the menu has closed. A dismissed menu returns null, which equals
    // none of the actions, so just the repaint follows.
    QAction* got = m.exec(e->globalPos());
    if (got == spy) StartQspyForCalls(call1, call2);
    if (got == look1 || got == look2) LookUpHeardCall(this, got == look1 ? call1 : call2);
    if (onSplit) {
        if (got == defSplit) onSplit(s.MonDefSplit);
        if (got == listOnly) onSplit(0);
        if (got == textOnly) onSplit(100);
    }
    // Both sort items stand for one flag, so choosing either unticks the other when the menu is
    // next built.
    if (got == byFrames) s.MhdSortFrames = 1;
    if (got == byTime) s.MhdSortFrames = 0;
    if (got == time) s.MhdDispTime = !s.MhdDispTime;
    if (got == clear) ClearMheard();
    viewport()->update();
}

MonitorWindow::MonitorWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Monitor"));
    // Keeps the monitor out of the windows whose closing makes Qt end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(FromCp850(ResString(kResMonitor)));
    pane_ = new TextPane(0, this);
    pane_->SetFontText(Cfg().Fnt[0].view());
    heard_ = new HeardListView(this);
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->addWidget(pane_);
    splitter_->addWidget(heard_);
    splitter_->setChildrenCollapsible(true);
    // A split of 10 per cent is a small pane, not a collapsed one.
    pane_->setMinimumHeight(1);
    heard_->setMinimumHeight(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(splitter_);
    Settings& s = Cfg();
    // With the heard list switched off the default split becomes 100 as well, so a double click on
    // the text, which goes back to the default, does not bring the list up.
    if (!s.MhdActive) s.MonActSplit = s.MonDefSplit = 100;
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });
    // Toggles between text only and the default split, for example 70, 100, 70.
    pane_->onDoubleClick = [this] { ApplySplit(Split() == 100 ? Cfg().MonDefSplit : 100); };
    // The split is applied before the focus is set, so that the pane is already shown when it
    // receives it.
    heard_->onSplit = [this](int split) {
        ApplySplit(split);
        (split == 0 ? static_cast<QWidget*>(heard_) : pane_)->setFocus();
    };
    heard_->onDoubleClick = [this] {
        ApplySplit(HeardDoubleClickSplit(Split(), Cfg().MonDefSplit));
    };
    pane_->onOpenInput = [this](int c) { OpenInputFor(0, c, this); };
    pane_->onPopup = [this](QPoint at) {
        // No menu while an input is open. The menu is built once and reused, so
        // PrepareChannelPopup runs at each opening to bring it up to date.
        if (InputOpen()) return;
        if (!popup_) {
            popup_ = new QMenu(this);
            popup_->setObjectName(QStringLiteral("Popup"));
            BuildChannelPopup(popup_, 0);
        }
        popup_->popup(at, PrepareChannelPopup(popup_, 0));
    };
    pane_->onButton3 = [](int column, int line) { ChannelButton3(0, column, line); };
    pane_->onBeginDrag = [this](bool quote) { DragChannelText(this, 0, quote); };
    pane_->onFocus = [this] {
        // Focus in the text makes channel 0 the current one; focus in the heard list leaves the
        // current channel alone.
        CurrentChannel() = 0;
        focusPart_ = pane_;
    };
    heard_->onFocus = [this] { focusPart_ = heard_; };
    focusPart_ = s.MonActSplit >= 50 ? static_cast<QWidget*>(pane_) : heard_;
    // Messages for the channel window and for the heard list both arrive in OnMessage. The
    // destructor must take back both entries, or the bus would keep a pointer to a destroyed
    // window.
    GuiBus().Register(ChannelWindow(0), this);
    GuiBus().Register(WindowId{WinRole::Heard, 0}, this);
    ApplySplit(s.MonActSplit);
}

MonitorWindow::~MonitorWindow() {
    GuiBus().Register(ChannelWindow(0), nullptr);
    GuiBus().Register(WindowId{WinRole::Heard, 0}, nullptr);
}

int MonitorWindow::Split() const {
    return Cfg().MonActSplit;
}

// Changes only the current split, never the default, so a later double click can return to the
// default. A height of 400 with split 70 gives 280 and 120 pixels.
void MonitorWindow::ApplySplit(int split) {
    Settings& s = Cfg();
    s.MonActSplit = static_cast<uint16_t>(std::clamp(split, 0, 100));
    // While this is set SplitterMoved returns at once; otherwise sizes set by the program could be
    // taken for a drag and stored as the new default.
    applying_ = true;
    // Before the first layout the splitter may have hardly any height; at least 100 keeps the
    // proportion of the two sizes.
    const int h = std::max(100, splitter_->height());
    const int top = h * s.MonActSplit / 100;
    splitter_->setSizes({top, h - top});
    // At 0 and 100 the other pane is hidden outright, as its minimum height of 1 would otherwise
    // keep it in the layout.
    pane_->setVisible(s.MonActSplit != 0);
    heard_->setVisible(s.MonActSplit != 100);
    applying_ = false;
}

void MonitorWindow::SplitterMoved() {
    // Only a split with both panes follows the divider.
    if (applying_ || Cfg().MonActSplit == 0 || Cfg().MonActSplit == 100) return;
    QList<int> sizes = splitter_->sizes();
    const int total = sizes[0] + sizes[1];
    int split = SplitFromListHeight(sizes[1], total);
    // A negative result means no usable split, and the settings keep their values.
    if (split < 0) return;
    Settings& s = Cfg();
    // A drag also sets the default, so double clicks and the menu return to the place the user
    // chose.
    s.MonActSplit = s.MonDefSplit = static_cast<uint16_t>(split);
    // A divider dragged past 10 or 90 per cent stops there instead of
    // collapsing a pane that the split still counts as shown.
    const int top = total * split / 100;
    // With 400 pixels and split 90 top is 360, so a divider left at 385 is moved back. A
    // difference of one pixel is tolerated.
    if (std::abs(sizes[0] - top) > 1) {
        applying_ = true;
        splitter_->setSizes({top, total - top});
        applying_ = false;
    }
}

MParam MonitorWindow::OnMessage(uint32_t msg, MParam mp1, MParam) {
    switch (msg) {
        case WM_COMMAND:
            switch (mp1) {
                case kCmdSplitDefault:
                    ApplySplit(Cfg().MonDefSplit);
                    break;
                case kCmdSplitHeard:
                    ApplySplit(0);
                    break;
                case kCmdSplitText:
                    ApplySplit(100);
                    break;
                case kCmdOpenPopup:
                    // A command carries no mouse position, so the menu opens at the centre of the
                    // text pane.
                    pane_->onPopup(pane_->mapToGlobal(pane_->rect().center()));
                    break;
                case kCmdChannelBells: {
                    // The Mon keys: the monitor is channel 0.
                    bool& open = SessionDialogs().bells;
                    if (open) break;
                    // Set before the dialog runs, so a second command that arrives meanwhile is
                    // dropped instead of opening another dialog.
                    open = true;
                    RunChannelBellDialog(this, 0);
                    open = false;
                    break;
                }
                default:
                    RunChannelCommand(this, 0, static_cast<int>(mp1));
                    break;
            }
            return 0;
        case WM_READ_RBUF:
            // Passes this window as the session operations, through which the notice can feed
            // text, pop the window up or write the log.
            return ReadRBufNotice(0, *this);
        case kMsgRepaintHeard:
            heard_->viewport()->update();
            return 0;
        default:
            return 0;
    }
}

void MonitorWindow::PopUp() {
    // The window comes up before the visibility test: a child of a hidden window counts as not
    // visible, and the choice would fall to the heard list.
    PopUpWindow(this);
    // The pane that had the focus last, unless the split hides it now.
    QWidget* part = focusPart_ && focusPart_->isVisible()
                        ? focusPart_
                        : (pane_->isVisible() ? static_cast<QWidget*>(pane_) : heard_);
    part->setFocus();
}

void MonitorWindow::AppendToLog(std::string_view run) {
    // Without an open file for channel 0 the text is simply not logged.
    if (std::FILE* f = ChannelFile(0)) WriteLogText(f, 0, run);
}

void MonitorWindow::closeEvent(QCloseEvent* e) {
    // Closing only hides the window, so it stays registered on the bus and goes on taking text.
    hide();
    e->ignore();
}

}  // namespace qv::gui
