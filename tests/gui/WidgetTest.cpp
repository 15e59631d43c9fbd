// The widgets offscreen: what the text pane paints, the input line's lines
// and keys, the monitor split, the control window's buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "config/Settings.h"
#include "control/ControlMessages.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/HeardList.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/InputDialogs.h"
#include "gui/MonitorWindow.h"
#include "gui/Palette.h"
#include "gui/QtUi.h"
#include "gui/QtWindowBus.h"
#include "gui/QuietScrollBar.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "gui/SetupDialogs.h"
#include "gui/TextPane.h"
#include "gui/TncStatusView.h"
#include "link/TncStatusDialog.h"

void TestWriteRing(int channel, const std::string& text, int colour);
void TestResetRings();

namespace qv {
namespace {

class GuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::EnsureApp();
        LoadResourceCatalogue("QV_N001");
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        TestResetRings();
        for (int ch = 0; ch < 5; ++ch) {
            TextBuffer& b = ChannelBuffer(ch);
            InitBuffer(b, 200);
            const Settings& s = Cfg();
            b.colours = {s.ColRxFore[ch],  s.ColTxFore[ch], s.ColStatus[ch], 0,
                         s.ColLogInfo[ch], s.ColReadMsg[ch]};
            b.backColour = s.ColBack[ch];
        }
        TheEnv().bus = &bus;
    }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

// Pixels near one colour in a row band of the image (text is antialiased).
int CountColour(const QImage& img, int y0, int y1, QRgb rgb) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += std::abs(qRed(p) - qRed(rgb)) < 70 && std::abs(qGreen(p) - qGreen(rgb)) < 70 &&
                 std::abs(qBlue(p) - qBlue(rgb)) < 70;
        }
    return n;
}

TEST_F(GuiTest, TextPanePaintsColoursAndCp850) {
    gui::TextPane pane(1);
    pane.resize(400, 200);
    pane.show();
    QApplication::processEvents();
    ASSERT_GT(ChannelBuffer(1).visibleLines, 3)
        << ChannelBuffer(1).windowHeight << " " << ChannelBuffer(1).metrics.lineHeight;
    pane.Feed("hello \x81 world\r", kColRx);  // 0x81 is u-umlaut in code page 850
    pane.Feed("sent text\r", kColTx);
    QApplication::processEvents();
    EXPECT_EQ(pane.RowText(0), QString::fromUtf8("hello ü world"));
    EXPECT_EQ(pane.RowText(1), QStringLiteral("sent text"));
    const int lh = ChannelBuffer(1).metrics.lineHeight;
    QImage img = pane.viewport()->grab().toImage();
    EXPECT_GT(CountColour(img, 0, lh, qRgb(0, 0, 0)), 10);  // received: black
    EXPECT_EQ(CountColour(img, 0, lh, qRgb(0, 0, 255)), 0);
    EXPECT_GT(CountColour(img, lh, 2 * lh, qRgb(0, 0, 255)), 10);  // sent: blue
    EXPECT_GT(CountColour(img, 3 * lh, 4 * lh, 0xCCCCCC), 100);    // background pale grey
    // A selection paints inverted: background of the line's colour.
    TextBuffer& b = ChannelBuffer(1);
    b.anchorLine = b.endLine = 1;
    b.anchorColumn = 0;
    b.endColumn = 3;
    b.selectionActive = 1;
    img = pane.viewport()->grab().toImage();
    EXPECT_GT(CountColour(img, lh, 2 * lh, qRgb(0, 0, 255)),
              4 * ChannelBuffer(1).metrics.charWidth * lh / 2);
    QTest::keyClick(&pane, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("sent"));
}

// Where the pane was painted between two looks.
// What the pane's viewport shows on the screen against a fresh full paint of it.
void ExpectShownIsAFullPaint(gui::TextPane& pane, const std::string& note) {
    const QRect all = pane.viewport()->rect();
    const QPoint at = pane.viewport()->mapTo(pane.window(), QPoint(0, 0));
    const QImage shown =
        pane.screen()
            ->grabWindow(pane.window()->winId(), at.x(), at.y(), all.width(), all.height())
            .toImage();
    const QImage full = pane.viewport()->grab().toImage().convertToFormat(shown.format());
    EXPECT_EQ(shown, full) << note;
}

struct PaintRecorder : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

TEST_F(GuiTest, NewLinesScrollThePixelsAndPaintOnlyThemselves) {
    gui::TextPane pane(1);
    pane.SetFontText("9.DejaVu Sans Mono");
    pane.resize(400, 160);
    pane.show();
    for (int i = 0; i < 50; ++i) pane.Feed("line " + std::to_string(i) + "\r", kColRx);
    QApplication::processEvents();
    const TextBuffer& b = ChannelBuffer(1);
    const int lh = b.metrics.lineHeight;
    ASSERT_GT(b.visibleLines, 5);
    PaintRecorder rec;
    pane.viewport()->installEventFilter(&rec);
    int barChanges = 0;
    QObject::connect(pane.verticalScrollBar(), &QScrollBar::valueChanged, [&] { ++barChanges; });
    const QRect all = pane.viewport()->rect();
    struct Case {
        bool brokenScrolling;
        std::string text;
        int rows;  // rows painted at most; 0 the whole pane
    } cases[] = {{false, "one\r", 2}, {false, "two\rthree\rfour\r", 4}, {true, "five\r", 0}};
    for (const Case& c : cases) {
        Cfg().BrokenScrolling = c.brokenScrolling;
        rec.painted = {};
        barChanges = 0;
        pane.Feed(c.text, kColRx);
        QApplication::processEvents();
        if (c.rows == 0) {
            EXPECT_EQ(rec.painted.boundingRect(), all) << c.text;
        } else {
            // The rows that came in and the strip below the last whole row.
            EXPECT_LE(rec.painted.boundingRect().height(), c.rows * lh + all.height() % lh)
                << c.text;
        }
        EXPECT_EQ(barChanges, 1) << "the scroll bar is set once per run of text";
        EXPECT_EQ(pane.verticalScrollBar()->value(), b.topLine);
        // What stays on the screen is what a full paint draws.
        ExpectShownIsAFullPaint(pane, c.text);
    }
    EXPECT_EQ(pane.RowText(b.cursorLine - b.topLine - 1), QStringLiteral("five"));
}

// What the pane keeps on the screen after a series of runs (scrolled pixels
// and the rows painted anew) against a full paint of the same text.
TEST_F(GuiTest, IncrementalPaintingShowsWhatAFullPaintDraws) {
    gui::TextPane pane(1);
    pane.SetFontText("10.DejaVu Sans Mono");
    pane.resize(420, 170);
    pane.show();
    QApplication::processEvents();
    TextBuffer& b = ChannelBuffer(1);
    ASSERT_GT(b.visibleLines, 4);
    struct Step {
        std::string text;
        int colour;
        bool select = false;  // a selection over the last two lines first
        bool brokenScrolling = false;
        int barMove = 0;  // the scroll bar moved by so many lines first
    } steps[] = {
        {"first line\rsecond line\r", kColRx},
        {"a partial", kColRx},
        {" line ends\r", kColTx},  // two colours on one line
        {"code page 850: \x81\x84\x94\xE1 and \x01\x02\x7F\r", kColRx},
        {"boxes \xDA\xC4\xC4\xBF\r\xB3\xDB\xB1\xB3\r\xC0\xC4\xC4\xD9\r",
         kColRx},  // glyphs past the cell
        {"one\rtwo\rthree\r", kColTx},
        {"selected text stays inverted\r", kColRx, true},
        {std::string(120, 'w') + "\r", kColRx},  // wraps
        {"broken\rscrolling\r", kColRx, false, true},
        {std::string(3 * 40, 'x'), kColRx},                 // longer than the pane, no break
        {"\rshort\rlines\rafter\ra\rlong\rone\r", kColRx},  // the long ones leave
        {"", kColRx, false, false, -3},  // older, longer lines come back at the top
        {"", kColRx, false, false, 2},
        {"and\rback\r", kColTx, false, false, 1},
        {"1\r2\r3\r4\r5\r6\r7\r8\r9\r10\r11\r12\r" + std::string(45, 'L') + "\r" +
             std::string(45, 'M') + "\r",
         kColRx},
        {"", kColRx, false, false, -4},  // the long ones go out at the bottom
    };
    for (const Step& st : steps) {
        Cfg().BrokenScrolling = st.brokenScrolling;
        if (st.select) {
            b.anchorLine = std::max(0, b.cursorLine - 2);
            b.endLine = b.cursorLine - 1;
            b.anchorColumn = 2;
            b.endColumn = 6;
            b.selectionActive = 1;
            pane.viewport()->update();
            QApplication::processEvents();
        }
        if (st.barMove) {
            pane.verticalScrollBar()->setValue(b.topLine + st.barMove);
            QApplication::processEvents();
        }
        if (!st.text.empty()) pane.Feed(st.text, st.colour);
        QApplication::processEvents();
        ExpectShownIsAFullPaint(pane, st.text);
    }
    EXPECT_GT(b.topLine, 5) << "the steps scrolled";
}

// A row put together from cells is what Qt draws for the same text in the
// cell font, colours and a selection included.
TEST_F(GuiTest, RowsFromCellsMatchTheTextQtDraws) {
    gui::TextPane pane(1);
    pane.SetFontText("10.DejaVu Sans Mono");
    pane.resize(420, 120);
    pane.show();
    QApplication::processEvents();
    TextBuffer& b = ChannelBuffer(1);
    pane.Feed("Hello, gjpq_|{} 0123 \x81\x94", kColRx);
    pane.Feed(" sent\r", kColTx);
    pane.Feed("inverted part\r", kColRx);
    b.anchorLine = b.endLine = 1;
    b.anchorColumn = 2;
    b.endColumn = 5;
    b.selectionActive = 1;
    const QImage img = pane.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    const QColor back = gui::PmColour(b.backColour);
    const QColor rx = gui::PmColour(b.ColourOf(kColRx), back);
    const QColor tx = gui::PmColour(b.ColourOf(kColTx), back);
    struct Piece {
        int column;
        QString text;
        QColor fg;
        QColor bg;
    };
    const std::vector<std::vector<Piece>> rows = {
        {{0, QString::fromUtf8("Hello, gjpq_|{} 0123 üö"), rx, back}, {23, " sent", tx, back}},
        {{0, "in", rx, back}, {2, "vert", back, rx}, {6, "ed part", rx, back}},
    };
    const int ascent = QFontMetrics(pane.CellFont()).ascent();
    for (size_t r = 0; r < rows.size(); ++r) {
        QImage want(img.width(), lh, QImage::Format_RGB32);
        want.fill(back);
        QPainter p(&want);
        p.setFont(pane.CellFont());
        for (const Piece& pc : rows[r]) {
            p.fillRect(pc.column * cw, 0, static_cast<int>(pc.text.size()) * cw, lh, pc.bg);
            p.setPen(pc.fg);
            p.drawText(pc.column * cw, ascent, pc.text);
        }
        p.end();
        EXPECT_EQ(img.copy(0, static_cast<int>(r) * lh, img.width(), lh), want) << "row " << r;
    }
}

// A value that leaves the slider where it is paints nothing, fast changes
// are painted together a moment later; what the bar shows then is what a
// full paint draws, the arrows at the ends included.
TEST_F(GuiTest, ScrollBarPaintsOnlyWhenWhatItShowsChanges) {
    QWidget top;
    top.resize(40, 320);
    auto* bar = new gui::QuietScrollBar(Qt::Vertical, &top);
    bar->setGeometry(10, 10, 16, 300);
    bar->setRange(0, 10000);
    bar->setPageStep(28);
    top.show();
    QApplication::processEvents();
    int paints = 0;
    struct Counter : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override {
            *n += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.n = &paints;
    bar->installEventFilter(&counter);
    auto shown = [&] {
        return top.screen()
            ->grabWindow(top.winId(), bar->x(), bar->y(), bar->width(), bar->height())
            .toImage();
    };
    // What a full paint draws now (its own paint not counted).
    auto full = [&](const QImage& like) {
        const int counted = paints;
        const QImage img = bar->grab().toImage().convertToFormat(like.format());
        paints = counted;
        return img;
    };
    // Values one by one: the slider moves a pixel every few dozen.
    for (int v = 1; v <= 60; ++v) {
        bar->setValue(v);
        QApplication::processEvents();
    }
    EXPECT_LT(paints, 10);
    // Whatever came last is on the screen soon after.
    for (int v : {60, 0, 1, 9990, 10000, 9999, 5000, 5001}) {
        bar->setValue(v);
        QImage now;
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(10);
            now = shown();
            if (now == full(now)) break;
        }
        EXPECT_EQ(now, full(now)) << "value " << v;
    }
}

TEST_F(GuiTest, KeysOpenInputAndScroll) {
    gui::TextPane pane(1);
    pane.resize(400, 100);
    pane.show();
    for (int i = 0; i < 50; ++i) pane.Feed("line " + std::to_string(i) + "\r", kColRx);
    QApplication::processEvents();
    const int top = ChannelBuffer(1).topLine;
    EXPECT_GT(top, 0);
    QTest::keyClick(&pane, Qt::Key_PageUp);
    EXPECT_LT(ChannelBuffer(1).topLine, top);
    QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ChannelBuffer(1).topLine, 0);
    QTest::keyClick(&pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ChannelBuffer(1).topLine, top);
    std::vector<int> opened;
    pane.onOpenInput = [&](int c) { opened.push_back(c); };
    QTest::keyClick(&pane, Qt::Key_A);
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&pane, Qt::Key_Escape);
    EXPECT_EQ(opened, (std::vector<int>{'a', 3, 27}));
}

TEST_F(GuiTest, InputLineSendsDisplayedLinesAndControlKeys) {
    Channels().flags.InHostmode = 1;
    Cfg().TxIEnterExit = 1;
    Cfg().TxIMax80Columns = 0;
    gui::InputLineDialog d(1, 'x', true, false, nullptr);
    d.resize(300, 200);
    d.show();
    QApplication::processEvents();
    QTest::keyClick(d.Field(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d.Field()->toPlainText(), QString::fromUtf8("x\x1A"));
    d.Field()->clear();
    d.Field()->insertPlainText(QString(200, QLatin1Char('w')));  // wraps in a narrow field
    QApplication::processEvents();
    auto lines = d.DisplayedLines();
    ASSERT_GE(lines.size(), 2u);
    QTest::keyClick(d.Field(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const std::string text = d.Result().text;
    EXPECT_EQ(std::count(text.begin(), text.end(), 'w'), 200);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), static_cast<long>(lines.size()) - 1);
    EXPECT_TRUE(d.Result().echo);
}

TEST_F(GuiTest, MonitorSplitByDoubleClicks) {
    Cfg().MonDefSplit = 60;
    Cfg().MhdActive = 1;
    gui::MonitorWindow m;
    m.resize(500, 400);
    m.show();
    m.ApplySplit(60);
    QApplication::processEvents();
    EXPECT_TRUE(m.Heard()->isVisible());
    QTest::mouseDClick(m.Heard()->viewport(), Qt::LeftButton);
    EXPECT_EQ(m.Split(), 0);
    EXPECT_FALSE(m.Pane()->isVisible());
    QTest::mouseDClick(m.Heard()->viewport(), Qt::LeftButton);
    EXPECT_EQ(m.Split(), 60);
    QTest::mouseDClick(m.Pane()->viewport(), Qt::LeftButton);  // text pane: text only
    EXPECT_EQ(m.Split(), 100);
    EXPECT_FALSE(m.Heard()->isVisible());
    // Heard rows as painted, ordered by frames.
    ClearMheard();
    RecordHeard("fm N0AAA to CQ ctl UI^");
    RecordHeard("fm N0BBB to CQ ctl UI^");
    RecordHeard("fm N0BBB to CQ ctl UI^");
    Cfg().MhdSortFrames = 1;
    QStringList rows = m.Heard()->Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].contains(QStringLiteral("N0BBB")));
}

TEST_F(GuiTest, SessionPopsUpOnDataAndMarksItsButton) {
    gui::ControlWindow control;
    gui::SessionWindow s2(2);
    control.SetWindows(nullptr, nullptr, {&s2});
    control.resize(376, 184);
    control.show();
    Cfg().AutoPopup[2] = 1;
    Cfg().SoundEnabled = 0;
    CurrentChannel() = 1;
    ASSERT_FALSE(s2.isVisible());
    TestWriteRing(2, "news\r", 0);
    s2.OnMessage(WM_READ_RBUF, 0, 0);
    EXPECT_TRUE(s2.isVisible());  // AutoPopup
    EXPECT_EQ(s2.Pane()->RowText(0), QStringLiteral("news"));
    // Data in a shown window that is not the current one: its button turns CtrlColButNew.
    test::WaitFor([] { return false; }, 100);
    CurrentChannel() = 1;
    TestWriteRing(2, "more\r", 0);
    s2.OnMessage(WM_READ_RBUF, 0, 0);
    EXPECT_TRUE(test::WaitFor([&] { return control.ButtonColour(2) == QColor(0xFF0000); }, 2000));
    EXPECT_EQ(control.ButtonColour(1), QColor(0xCCCCCC));
    // A link on channel 2: its button gets the connected picture and the call.
    Channels().slot[2].link.LinkState = 4;
    Channels().slot[2].call = "N0BBS";
    control.OnMessage(WM_QV_CHANNEL_STATE, 2, 0);
    EXPECT_TRUE(control.ButtonConnected(2));
    EXPECT_EQ(control.ButtonLabel(2), QStringLiteral("N0BBS"));
    EXPECT_EQ(control.ButtonColour(2), QColor(0xFF0000));  // the colour stays
    // Auto-close after the disconnect resets the colour.
    s2.OnMessage(kMsgAutoClose, 1, 0);
    EXPECT_FALSE(s2.isVisible());
    EXPECT_TRUE(test::WaitFor([&] { return control.ButtonColour(2) == QColor(0xCCCCCC); }, 2000));
}

TEST_F(GuiTest, TncStatusDialogShowsStepsAndCancelAborts) {
    Channels().flags.SyncAbort = 0;
    TncStatusDialog logic;
    gui::TncStatusView view(logic, nullptr);
    view.show();
    QApplication::processEvents();
    view.OnMessage(WM_SYNC_STEP, 1, 0);
    view.OnMessage(WM_SYNC_STEP, 2, 0);
    EXPECT_EQ(view.Text().count(QLatin1Char('\n')), 1);  // two lines
    test::Screenshot(&view, "tncstatus");
    QTest::keyClick(&view, Qt::Key_Escape);  // Esc is Cancel
    EXPECT_EQ(Channels().flags.SyncAbort.load(), 1);
}

TEST_F(GuiTest, QuitDialogOffersWhatApplies) {
    QuitChoices c;
    c.saveBuffers = true;
    c.editorEnabled = false;
    c.hostmodeEnabled = true;
    c.leaveHostmode = true;
    gui::QuitDialog d(c, nullptr);
    EXPECT_TRUE(d.settings->isChecked());
    EXPECT_FALSE(d.editor->isEnabled());
    EXPECT_TRUE(d.hostmode->isEnabled() && d.hostmode->isChecked());
    d.settings->setChecked(false);
    d.hostmode->setChecked(false);
    d.Apply();
    EXPECT_FALSE(c.saveSettings);
    EXPECT_TRUE(c.saveBuffers);
    EXPECT_FALSE(c.leaveHostmode);
}

TEST_F(GuiTest, OwnCallDialogNeedsThreeCharactersAndFillsTheChannels) {
    Cfg().MyClGlobal = 1;
    Cfg().MyCl[0] = "";
    QTimer::singleShot(50, [] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        auto* ok = m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        auto* call = m->findChild<QLineEdit*>();
        call->setText(QStringLiteral("n0"));
        EXPECT_FALSE(ok->isEnabled());
        call->setText(QStringLiteral("n0aaa"));
        EXPECT_TRUE(ok->isEnabled());
        ok->click();
    });
    ASSERT_TRUE(gui::RunOwnCallDialog(nullptr));
    EXPECT_EQ(Cfg().MyCl[0].str(), "N0AAA");
    EXPECT_EQ(Cfg().MyCl[3].str(), "N0AAA");
}

TEST_F(GuiTest, ControlButtonsFollowTheLayout) {
    gui::ControlWindow control;
    control.resize(376, 200);
    control.show();
    QApplication::processEvents();
    QList<QToolButton*> buttons;
    for (int ch = 1; ch <= 4; ++ch)
        buttons << control.findChild<QToolButton*>(QStringLiteral("Button%1").arg(ch));
    ASSERT_FALSE(buttons.contains(nullptr));
    // One row, left to right, all on the same height.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(buttons[i]->y(), buttons[0]->y());
        EXPECT_GT(buttons[i]->x(), buttons[i - 1]->x());
    }
}

}  // namespace
}  // namespace qv
