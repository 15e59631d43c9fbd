// Two things the operator does with the mouse, against the virtual TNC: the
// editor's selection sent on channel 2 while channel 1 is the current one
// (through EDTX2.$$$ and the send dialog; the station gets exactly the
// selection), and the mailbox read list (826) from a listing on channel 1
// ("R ALL 12-14" sent, the lines marked, the marks gone after the
// disconnect). Its own program: the V24 thread runs once per process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/StartUp.h"
#include "control/EditorCommands.h"
#include "core/ChannelTable.h"
#include "core/ColourIndex.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "display/SessionCommandIds.h"
#include "display/TextBuffer.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EditorWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

constexpr int kCmdBoxReadNow = 826;

gui::EditorWindow* Editor() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<gui::EditorWindow*>(w)) return e;
    return nullptr;
}

// Connects the channel from its command line and waits until it takes input.
void ConnectFrom(gui::SessionWindow* s, int channel, const QString& target) {
    test::TypeIntoNextDialog(QStringLiteral("C ") + target);
    QTest::keyClick(s->Pane(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return gui::ChannelAcceptsInput(channel); }, 20000))
        << "channel " << channel;
}

// The first line of the channel's buffer that starts with `head`, or -1.
int LineStarting(int channel, const std::string& head) {
    TextBuffer& b = ChannelBuffer(channel);
    for (int l = 0; l <= b.lastLine; ++l) {
        BufLine line;
        if (GetBufLine(b, l, line) && line.view().substr(0, head.size()) == head) return l;
    }
    return -1;
}

// The last data frame the terminal sent on the channel.
std::string DataSent(sim::SimProcess& sim, int channel) {
    std::string last;
    for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
        if (f.channel == channel && !f.command) last = f.body;
    return last;
}

int Colour1(int channel, int line) {
    LineColours c;
    GetLineColours(ChannelBuffer(channel), line, c);
    return c.colour1;
}

TEST(QvlkE2e, EditorSelectionOnChannelTwoAndTheMailboxReadList) {
    sim::SimProcess sim;
    ASSERT_TRUE(
        sim.Start("air bitrate=9600 txdelay=10\ntnc N0AAA channels=4 termecho=fast\n"
                  "station N0BBS mailbox\nstation N0CHT station\n"
                  "mail N0BBS to=ALL from=N0XYZ subject=first number=12\n"
                  "mail N0BBS to=ALL from=N0XYZ subject=second number=13\n"
                  "mail N0BBS to=ALL from=N0XYZ subject=third number=14\n"
                  "mail N0BBS to=TECH from=N0XYZ subject=fourth number=15\n"))
        << sim.Error();
    test::TempDir dir;
    // The listing's number and board columns; the read list goes out
    // without the confirmation dialog.
    WriteConfig(dir.path(), sim.SocketPath(),
                "S1Show=1\r\nS2Show=1\r\nBoxReadInfo=0\r\nBoxResetCol=1\r\n");
    test::WriteFile(dir.File("QVLK.BOX"), "NNNNN_RRRRRRRR\r\n");
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start());
        gui::GuiStartupHost& host = qvlk.Host();
        gui::SessionWindow* s1 = host.Session(1);
        gui::SessionWindow* s2 = host.Session(2);
        ASSERT_TRUE(s1 && s2);
        s1->show();
        s2->show();
        ConnectFrom(s2, 2, QStringLiteral("N0CHT"));
        ConnectFrom(s1, 1, QStringLiteral("N0BBS"));
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), "N0BBS>"); }, 15000))
            << BufferText(1);

        // The editor's selection on channel 2, channel 1 being the current one.
        gui::EditorWindow* ed = Editor();
        ASSERT_NE(ed, nullptr);
        ed->Field()->setPlainText(QStringLiteral("line one\nline two\nline three"));
        QTextCursor c = ed->Field()->textCursor();
        c.setPosition(5);
        c.setPosition(19, QTextCursor::KeepAnchor);  // "one\nline two\nl"
        ed->Field()->setTextCursor(c);
        CurrentChannel() = 1;
        QString dialog;
        test::OnNextDialog([&](QWidget* d) {
            dialog = d->objectName();
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, kEdCmdSendSelBase + 2, 0);
        ASSERT_TRUE(WaitFor([&] { return !dialog.isEmpty(); }, 5000));
        EXPECT_EQ(dialog, QStringLiteral("SendDialog"));
        EXPECT_EQ(test::ReadFile(dir.File("TMP/EDTX2.$$$")), "one\r\nline two\r\nl");
        EXPECT_TRUE(WaitFor([&] { return Contains(sim.Received("N0CHT"), "line two\rl"); }, 20000))
            << sim.Received("N0CHT");
        EXPECT_EQ(sim.Received("N0CHT"), "one\rline two\rl");
        EXPECT_EQ(Channels().slot[1].sendMode, 0) << "nothing went to channel 1";

        // The listing, then 12 to 14 selected and read with 826.
        // The first key opens the input line holding it; Return sends it.
        test::TypeIntoNextDialog(QString());
        QTest::keyClick(s1->Pane(), Qt::Key_L);
        ASSERT_TRUE(WaitFor([] { return LineStarting(1, "   15 TECH") >= 0; }, 15000))
            << BufferText(1);
        const int first = LineStarting(1, "   12 ALL"), last = LineStarting(1, "   14 ALL");
        ASSERT_GE(first, 0);
        ASSERT_EQ(last, first + 2);
        TextBuffer& b = ChannelBuffer(1);
        b.anchorLine = first;
        b.anchorColumn = 2;
        b.endLine = last;
        b.endColumn = 4;
        b.selectionActive = 1;
        Bus().Post(ChannelWindow(1), WM_COMMAND, kCmdBoxReadNow, 0);
        // The window runs the command from the event loop, so the wait
        // goes on processing events.
        EXPECT_TRUE(WaitFor([&] { return DataSent(sim, 1) == "R ALL 12-14\r"; }, 15000))
            << DataSent(sim, 1);
        EXPECT_TRUE(WaitFor([] { return Contains(BufferText(1), "Subject: third"); }, 20000))
            << BufferText(1);
        for (int l = first; l <= last; ++l) EXPECT_EQ(Colour1(1, l), kColReadMsg) << l;
        EXPECT_NE(Colour1(1, last + 1), kColReadMsg) << "15 was not selected";

        // The disconnect takes the marks away.
        test::TypeIntoNextDialog(QStringLiteral("D"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([] { return !gui::ChannelAcceptsInput(1); }, 15000));
        EXPECT_TRUE(WaitFor([&] { return Colour1(1, first) != kColReadMsg; }, 5000));
        for (int l = first; l <= last; ++l) EXPECT_NE(Colour1(1, l), kColReadMsg) << l;

        qvlk.Quit();
    }
}

}  // namespace
}  // namespace qv
