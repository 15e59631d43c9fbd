// The session window and its text pane offscreen: what a user sees and what
// keys, mouse and notices do to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResString.h"
#include "core/TempFiles.h"
#include "display/CopyBuffer.h"
#include "display/TextBuffer.h"
#include "gui/GuiDriver.h"
#include "gui/InputDialogs.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "gui/TextPane.h"
#include "link/TxQueue.h"
#include "services/capture/FileSlot.h"
#include "support/Fakes.h"
#include "tracking/ChannelLog.h"
#include "tracking/TrackingHooks.h"

void TestWriteRing(int channel, const std::string& text, int colour);
void TestResetRings();

namespace qv {

// The state every window test starts from (shared by the window test files).
void ResetWindowTestState(gui::QtWindowBus& bus) {
    // No widget can be built before the application exists, so this comes before everything else.
    test::EnsureApp();
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(5);
    // The loop below copies colours out of the settings, so the defaults have to be in place by
    // then.
    SetDefaults(1280, 1024);
    Cfg().SoundEnabled = 0;
    TestResetRings();
    // Channels 0 to 4, as many as the channel table was reset to; 0 is the monitor.
    for (int ch = 0; ch < 5; ++ch) {
        TextBuffer& b = ChannelBuffer(ch);
        InitBuffer(b, 200);
        const Settings& s = Cfg();
        b.colours = {s.ColRxFore[ch],  s.ColTxFore[ch], s.ColStatus[ch], 0,
                     s.ColLogInfo[ch], s.ColReadMsg[ch]};
        b.backColour = s.ColBack[ch];
    }
    // Only the address is stored, so the caller has to keep the bus alive until ResetEnv().
    TheEnv().bus = &bus;
}

namespace {

// The bus is a member so that it outlives the windows, which are locals of the test bodies.
class SessionWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetWindowTestState(bus); }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

// The first and last cell of a row that hold ink (anything but the
// background), from column c0 on; {-1, -1} when there is none.
std::pair<int, int> InkCells(const QImage& img, int row, int c0, const TextBuffer& b) {
    // The background is sampled near the lower right corner, so callers have to keep text away
    // from there.
    const QRgb back = img.pixel(img.width() - 30, img.height() - 2);
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    int first = -1, last = -1;
    // Goes through the image one pixel column at a time; the first inked pixel settles the column.
    // With cells 7 pixels wide, ink at x 23 belongs to cell 3.
    for (int x = c0 * cw; x < img.width(); ++x)
        for (int y = row * lh; y < (row + 1) * lh; ++y)
            if (img.pixel(x, y) != back) {
                if (first < 0) first = x / cw;
                last = x / cw;
                break;
            }
    return {first, last};
}

TEST_F(SessionWindowTest, EveryByteTakesOneCellControlBytesAsPcGraphics) {
    gui::TextPane pane(1);
    // A face the bootstrap installs; its advance (7.22 px at 9 points) is not
    // a whole pixel, so text drawn at the face's own advance drifts off its cells.
    pane.SetFontText("9.DejaVu Sans Mono");
    pane.resize(500, 200);
    pane.show();
    QApplication::processEvents();
    // A hex escape takes in every hex digit after it, so the space after \x07 and the 'z' after
    // \x7F are what end them here.
    pane.Feed("bel\x07 del\x7Fz\r", kColRx);
    // A glyph from a fallback font of another width still takes one cell.
    pane.Feed("\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7FW\r", kColRx);
    // Drawn at 7.22 pixels in cells of 7, the W would be about 11 pixels off after 50 columns,
    // more than a whole cell.
    pane.Feed(std::string(50, ' ') + "W\r", kColRx);
    QApplication::processEvents();
    EXPECT_EQ(pane.RowText(0), QString::fromUtf8("bel\u2022 del\u2302z"));
    const TextBuffer& b = ChannelBuffer(1);
    // If the cell were as wide as the advance, nothing could drift and the checks below would
    // prove nothing.
    ASSERT_LT(b.metrics.charWidth, QFontMetricsF(pane.font()).horizontalAdvance(QLatin1Char('M')));
    const QImage img = pane.viewport()->grab().toImage();
    // A glyph may reach a pixel into the next cell (its advance is rounded
    // down to the cell); drifting text lands whole cells further on.
    EXPECT_EQ(InkCells(img, 0, 3, b).first, 3);  // the bullet of the BEL
    // Eight DEL glyphs fill cells 0 to 7, so the W belongs in cell 8.
    const int lastOfW = InkCells(img, 1, 0, b).second;
    EXPECT_TRUE(lastOfW == 8 || lastOfW == 9) << lastOfW;
    const auto [first, last] = InkCells(img, 2, 0, b);
    EXPECT_EQ(first, 50);
    EXPECT_TRUE(last == 50 || last == 51) << last;
}

TEST_F(SessionWindowTest, ReceivedTextGoesIntoAnOpenChannelLog) {
    test::TempDir dir;
    const std::string name = dir.path() + "/ch1.log";
    // OpenLogFile() is given only the channel; the path is taken from the slot, so it is set
    // first.
    Channels().slot[1].xferFileName = name;
    ASSERT_TRUE(OpenLogFile(1, false));
    gui::SessionWindow w(1);
    TestWriteRing(1, "logged line", kColRx);
    // The text only waits in the ring until the window is told to read it; the message is
    // delivered by hand here.
    w.OnMessage(WM_READ_RBUF, 0, 0);
    // Closed before reading back, so that the whole line has reached the file.
    CloseChannelFile(1);
    EXPECT_EQ(test::ReadFile(name), "logged line");
}

TEST_F(SessionWindowTest,
       DoubleClickSelectsOrSplitsAndWithCtrlWndDblClickRestoresTheControlWindow) {
    // The option has to work the same for a text pane and the monitor, and for a control window
    // that is minimised as well as one that is hidden.
    const struct {
        int channel;  // 0 the monitor pane
        bool option, minimised;
    } cases[] = {
        {1, true, true}, {1, false, true}, {1, true, false},
        {0, true, true}, {0, false, true}, {0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << " option " << c.option
                                        << " minimised " << c.minimised);
        // The channel buffers are global, so text and selection of the previous case would still
        // be there.
        ResetWindowTestState(bus);
        QWidget control;
        // The control window is not handed to the pane or the bus; its object name is all that
        // marks it.
        control.setObjectName(QStringLiteral("Control"));
        c.minimised ? control.showMinimized() : control.hide();
        gui::TextPane pane(c.channel);
        int splits = 0;
        // Counts the requests to split: one for the monitor pane, none for a channel, where a
        // double click selects a word instead.
        pane.onDoubleClick = [&splits] { ++splits; };
        pane.SetFontText("6.System VIO");
        pane.resize(400, 200);
        pane.show();
        QApplication::processEvents();
        pane.Feed("one two three\r", kColRx);
        const TextBuffer& b = ChannelBuffer(c.channel);
        const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
        Cfg().CtrlWndDblClick = c.option ? 1 : 0;
        // The middle of cell 5 lies in "two", which covers columns 4 to 6; the end column is
        // inclusive.
        QTest::mouseDClick(pane.viewport(), Qt::LeftButton, {}, QPoint(5 * cw + cw / 2, lh / 2));
        if (c.channel) {
            EXPECT_TRUE(b.selectionActive);
            EXPECT_EQ(b.anchorColumn, 4);
            EXPECT_EQ(b.endColumn, 6);
            EXPECT_EQ(splits, 0);
        } else {
            EXPECT_EQ(splits, 1);
        }
        // With the option off the control window has to stay as it was, hidden or minimised.
        EXPECT_EQ(control.isVisible() && !control.isMinimized(), c.option);
    }
}

TEST_F(SessionWindowTest, AKeyBringsTheOperatorBackFromAway) {
    gui::TextPane pane(1);
    // Does nothing, so that only the change of CtxActive from 2 to 1 is tested.
    pane.onOpenInput = [](int) {};
    Cfg().CtxAutoChange = 1;
    Cfg().CtxActive = 2;
    QTest::keyClick(&pane, Qt::Key_Down);
    EXPECT_EQ(Cfg().CtxActive, 1);
}

TEST_F(SessionWindowTest, StatusItemsShowBoxInfoAndARunningTransfer) {
    gui::SessionWindow w(1);
    EXPECT_FALSE(w.StatusItems().contains(QLatin1Char('?')));
    TheTrackingHooks().boxInfoFileNamed = [](int ch) { return ch == 1; };
    Cfg().DisplayRxTxStatus = 1;
    Channels().slot[1].sendMode = 1;
    // The item texts follow the hook and the channel flags only when refreshed.
    w.RefreshState();
    EXPECT_TRUE(w.StatusItems().contains(QStringLiteral(" ?")));
    // Catalogue texts are in code page 850 and have to be converted before they can be compared.
    EXPECT_TRUE(w.StatusItems().contains(gui::FromCp850(ResString(5409))))
        << w.StatusItems().toStdString();
    // The hooks are global; a later test would otherwise still see box info on channel 1.
    ResetTrackingHooks();
}

TEST_F(SessionWindowTest, WithoutSessStatEnabNoStatusItemShows) {
    // The items have no menu bar line to sit on; shown, they would cover the text.
    Cfg().SessStatEnab = 0;
    gui::SessionWindow w(1);
    // Children of a hidden window are never visible, so the window has to be shown for the check
    // to mean anything.
    w.show();
    w.RefreshState();
    const QList<QLabel*> items = w.findChildren<QLabel*>(QRegularExpression("^StatusItem"));
    // Stops here if the items are not found; the loop would pass on an empty list.
    ASSERT_EQ(items.size(), 6);
    for (QLabel* item : items) EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    EXPECT_FALSE(w.StatusItems().isEmpty()) << "the texts are kept";
}

TEST_F(SessionWindowTest, AClickOnTheFileSlotItemAsksAndClosesTheCapture) {
    test::FakeEnv env;
    // Set again after FakeEnv is built, so that the environment in use has the bus of the fixture.
    TheEnv().bus = &bus;
    test::TempDir dir;
    Cfg().DisplayRxTxStatus = 1;
    ChannelSlot& slot = Channels().slot[1];
    gui::SessionWindow w(1);
    w.show();
    // kind -1: the channel log. Item 378 is there while a transfer runs.
    const struct {
        // The cases separate three results: No asks but leaves the file open, Yes closes it, and
        // Yes on item 378 also sends an abort to the other station. A 7PLUS capture is neither
        // asked about nor closed.
        int kind;
        int item;
        UiAnswer answer;
        bool asked, closed, abortSent;
    } cases[] = {
        {kKindAutoBin, 922, UiAnswer::No, true, false, false},
        {kKindAutoBin, 378, UiAnswer::Yes, true, true, true},
        {kKindGoText, 922, UiAnswer::Yes, true, true, false},
        {-1, 922, UiAnswer::Yes, true, true, false},
        {kKind7Plus, 922, UiAnswer::Yes, false, false, false},  // the 7PLUS window instead
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.item);
        // The queue and the recorded calls are emptied so that each case counts only its own.
        ResetTxQueue();
        env.ui.calls.clear();
        env.ui.answers = {c.answer};
        const std::string path = dir.File("F" + std::to_string(++n) + ".BIN");
        if (c.kind < 0) {
            slot.xferFileName = path;
            ASSERT_TRUE(OpenLogFile(1, false));
        } else {
            // The file name is what follows the directory and its slash in the path, such as
            // "F1.BIN".
            ASSERT_EQ(OpenCaptureFile(1, {dir.path(), path.substr(dir.path().size() + 1), ""},
                                      static_cast<CaptureKind>(c.kind)),
                      CaptureOpen::kOk);
            (c.kind == kKindAutoBin  ? slot.autoBinActive
             : c.kind == kKindGoText ? slot.goTextActive
                                     : slot.sevenPlusActive) = 1;
            ASSERT_TRUE(WriteCaptureBytes(1, "part", 4));
        }
        w.RefreshState();
        auto* item = w.findChild<QLabel*>(QStringLiteral("StatusItem%1").arg(c.item));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible());
        QTest::mouseClick(item, Qt::LeftButton);
        // The result is not checked: in the 7PLUS case neither condition comes true and the wait
        // runs its full 500 ms, which gives a wrong question time to appear.
        test::WaitFor([&] { return !env.ui.calls.empty() || !slot.captureOpen; }, 500);
        EXPECT_EQ(env.ui.calls.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(env.ui.calls[0].caption, path);
        }
        EXPECT_EQ(slot.captureOpen == 0, c.closed);
        EXPECT_EQ(TransferCaptureRunning(1), c.kind >= 0 && !c.closed);
        // Joins the payloads of the whole queue, so the marker is found whichever entry holds it.
        std::string sent;
        for (TxEntry e; TakeTxEntry(e);)
            sent += std::string(reinterpret_cast<const char*>(e.payload), e.length);
        EXPECT_EQ(sent.find("#ABORT#") != std::string::npos, c.abortSent) << sent;
        // Ends the captures that the case left open, so the file can be read and the next case
        // starts without one.
        CloseCapture(1);
        if (c.kind >= 0) {
            EXPECT_EQ(test::ReadFile(path), "part") << "the partial file stays";
        }
    }
}

TEST_F(SessionWindowTest, AClickSelectsNothingADragSelects) {
    gui::TextPane pane(1);
    pane.SetFontText("6.System VIO");
    pane.resize(400, 200);
    pane.show();
    QApplication::processEvents();
    pane.Feed("one two three\r", kColRx);
    const TextBuffer& b = ChannelBuffer(1);
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    QWidget* vp = pane.viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(cw / 2, lh / 2));
    // One pixel further is still cell 0, so press and release count as a click. The second gesture
    // ends in cell 4 and selects columns 0 to 4.
    QTest::mouseMove(vp, QPoint(cw / 2 + 1, lh / 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(cw / 2 + 1, lh / 2));
    EXPECT_FALSE(b.selectionActive);
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(cw / 2, lh / 2));
    QTest::mouseMove(vp, QPoint(4 * cw + cw / 2, lh / 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(4 * cw + cw / 2, lh / 2));
    EXPECT_TRUE(b.selectionActive);
    EXPECT_EQ(b.anchorColumn, 0);
    EXPECT_EQ(b.endColumn, 4);
}

TEST_F(SessionWindowTest, TheSelectionIsDraggedOutAsTextAndATemporaryFile) {
    test::TempDir dir;
    Cfg().TempPath = dir.path();
    Cfg().QuoteCall = 0;
    Cfg().QuotePrompt = ">";
    Cfg().QuoteFloat = 0;  // every line quoted as it stands
    // The temporary file names carry a running number; the test expects it to start at 0000.
    ResetTempFiles();
    InitCopyBuffer(200);
    gui::SessionWindow w(1);
    gui::TextPane& pane = *w.Pane();
    pane.SetFontText("6.System VIO");
    pane.resize(400, 200);
    w.show();
    QApplication::processEvents();
    pane.Feed("first line\rsecond line\r", kColRx);
    EXPECT_EQ(w.DragData(false), nullptr) << "no selection";
    // The selection is set directly: from column 6 of "first line" to column 5 of "second line",
    // both included, which gives "line" and "second".
    TextBuffer& b = ChannelBuffer(1);
    b.anchorLine = 0;
    b.anchorColumn = 6;
    b.endLine = 1;
    b.endColumn = 5;
    b.selectionActive = 1;
    // A quote puts the prompt before each line and ends the last one with a line break. Every drag
    // writes a file of its own, hence the next number.
    struct {
        bool quote;
        const char* text;
        const char* file;
    } drags[] = {{false, "line\nsecond", "QV2_0000.$$$"},
                 {true, "> line\n> second\n", "QV2_0001.$$$"}};
    for (auto d : drags) {
        // The caller owns the returned data.
        std::unique_ptr<QMimeData> data(w.DragData(d.quote));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->text(), QString::fromLatin1(d.text));
        ASSERT_EQ(data->urls().size(), 1);
        const std::string path = data->urls()[0].toLocalFile().toStdString();
        EXPECT_EQ(path, dir.File(d.file));
        // The dragged text has bare line feeds, while the file has CR LF for the same text.
        QString crlf = QString::fromLatin1(d.text);
        crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_EQ(test::ReadFile(path), crlf.toStdString());
    }

    // The gesture: button 1 down on the selection and moved (Ctrl: a quote);
    // down elsewhere it selects anew; a click on the selection clears it.
    std::vector<bool> begun;
    // Only records the request, so no real drag starts, which would wait for a drop.
    pane.onBeginDrag = [&](bool quote) { begun.push_back(quote); };
    const int lh = b.metrics.lineHeight, cw = b.metrics.charWidth;
    // Cell 8 of the first line is inside the selection that begins at column 6; cell 2 is before
    // it.
    const QPoint on(8 * cw + cw / 2, lh / 2), off(2 * cw + cw / 2, lh / 2);
    QWidget* vp = pane.viewport();
    for (Qt::KeyboardModifiers mod :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QTest::mousePress(vp, Qt::LeftButton, mod, on);
        QTest::mouseMove(vp, on + QPoint(0, 2 * lh));
        QTest::mouseRelease(vp, Qt::LeftButton, mod, on + QPoint(0, 2 * lh));
        EXPECT_TRUE(b.selectionActive);
    }
    EXPECT_EQ(begun, (std::vector<bool>{false, true}));
    QTest::mouseClick(vp, Qt::LeftButton, {}, on);
    EXPECT_FALSE(b.selectionActive) << "a click on the selection";
    // Switched on again, because the next press has to meet an active selection and miss it.
    b.selectionActive = 1;
    QTest::mousePress(vp, Qt::LeftButton, {}, off);
    QTest::mouseMove(vp, off + QPoint(3 * cw, 0));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, off + QPoint(3 * cw, 0));
    // No third drag was begun: the press in cell 2, moved by three cells, selects columns 2 to 5
    // instead.
    EXPECT_EQ(begun.size(), 2u);
    EXPECT_EQ(b.anchorColumn, 2) << "a new selection";
    EXPECT_EQ(b.endColumn, 5);
}

TEST_F(SessionWindowTest, ASelectionDraggedBelowTheWindowScrollsToTheEnd) {
    gui::TextPane pane(1);
    pane.SetFontText("6.System VIO");
    pane.resize(400, 120);
    pane.show();
    for (int i = 0; i < 30; ++i) pane.Feed("line " + std::to_string(i) + "\r", kColRx);
    // Feeding leaves the view at the end, so it goes to the top first to have lines to scroll
    // through.
    QTest::keyClick(&pane, Qt::Key_Home, Qt::ControlModifier);
    const TextBuffer& b = ChannelBuffer(1);
    ASSERT_EQ(b.topLine, 0);
    QWidget* vp = pane.viewport();
    const QPoint below(20, vp->height() + 30);
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(5, 5));
    // The cursor is moved as well as the event sent, so both report the same point below the pane.
    QCursor::setPos(vp->mapToGlobal(below));
    QTest::mouseMove(vp, below);
    ASSERT_TRUE(b.selecting);
    // One line every 50 ms, until the line after the last one shows.
    EXPECT_TRUE(test::WaitFor([&] { return b.topLine + b.visibleLines >= b.lastLine + 2; }, 5000))
        << b.topLine;
    const int end = b.topLine;
    // The condition never holds, so this just runs events for 200 ms, four scroll steps, in which
    // the view must not move on.
    test::WaitFor([] { return false; }, 200);
    EXPECT_EQ(b.topLine, end);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, below);
    EXPECT_TRUE(b.selectionActive);
    EXPECT_EQ(b.endLine, b.lastLine);
}

TEST_F(SessionWindowTest, WheelScrollsThreeLinesANotchAndAddsUpSmallSteps) {
    gui::TextPane pane(1);
    pane.resize(400, 120);
    pane.show();
    for (int i = 0; i < 60; ++i) pane.Feed("line " + std::to_string(i) + "\r", kColRx);
    const TextBuffer& b = ChannelBuffer(1);
    const int end = b.topLine;
    // Sends the angle of a wheel step, where 120 is one notch and positive values scroll towards
    // older text.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), pane.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane.viewport(), &e);
    };
    wheel(120);
    EXPECT_EQ(b.topLine, end - 3);
    for (int i = 0; i < 10; ++i) wheel(12);  // a touchpad: one notch in ten steps
    // Ten steps of 12 add up to one notch. Each alone is less than a line, so the remainder has to
    // be kept between events; rounding each step would lose the three lines.
    EXPECT_EQ(b.topLine, end - 6);
    wheel(-120);
    EXPECT_EQ(b.topLine, end - 3);
}

TEST_F(SessionWindowTest, APopUpLeavesTheFocusInAnOpenInputLine) {
    Channels().flags.InHostmode = 1;
    gui::SessionWindow w1(1), w2(2);
    w1.show();
    gui::InputLineDialog d(1, 'a', false, false, &w1);
    // Modal like an input line in use, so the window that pops up must not take over the keyboard.
    d.setWindowModality(Qt::ApplicationModal);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Window 2 has not been shown; this setting makes it appear when text arrives for its channel.
    Cfg().AutoPopup[2] = 1;
    TestWriteRing(2, "news\r", kColRx);
    w2.OnMessage(WM_READ_RBUF, 0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &d);  // typing goes on into the line
}

}  // namespace
}  // namespace qv
