// The popup menus, the third mouse button and the small dialogs of the
// channel windows, offscreen, in both catalogues.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "config/Settings.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/BoxTemplates.h"
#include "display/CopyBuffer.h"
#include "display/SaveText.h"
#include "display/TextBuffer.h"
#include "gui/ChannelDialogs.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "gui/TextPane.h"
#include "link/TxQueue.h"
#include "support/Fakes.h"

namespace qv {
// Drives real session windows and their dialogs offscreen and checks what the user sees, what
// reaches the clipboard and what goes into the transmit queue. The tests put their conditions into
// global state, such as Channels(), Cfg() and the loaded catalogue, before they build a window or
// dialog, and then act through clicks and window messages. The fixture empties the transmit queue
// before and after a test and ends on one fixed catalogue, so that leftovers do not reach the next
// test. The reset function is declared outside the unnamed namespace because it needs external
// linkage.
void ResetWindowTestState(gui::QtWindowBus& bus);

namespace {

class ChannelCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWindowTestState(bus);
        InitCopyBuffer(200);
        // A leftover entry would end the wait for a filled queue in the third button test too
        // early and would turn up in Sent().
        ResetTxQueue();
    }
    // Some tests end with QV_N049 loaded, so QV_N001 is loaded again here. The bus is a member and
    // outlives TearDown, so it still exists while the environment is reset.
    void TearDown() override {
        ResetTxQueue();
        LoadResourceCatalogue("QV_N001");
        ResetEnv();
    }
    // Searches depth first, in menu order, and returns the first match or null. Separators are
    // passed over because an action without data gives 0 from toInt() and would match an id of 0.
    static QAction* Find(QMenu* m, int id) {
        for (QAction* a : m->actions()) {
            if (a->data().toInt() == id && !a->isSeparator()) return a;
            if (a->menu())
                if (QAction* in = Find(a->menu(), id)) return in;
        }
        return nullptr;
    }
    // Takes entries until the queue is empty, so a second call returns an empty string. Entries of
    // another kind or with a code other than 0 are taken too, but their payload is dropped.
    static std::string Sent() {
        std::string s;
        TxEntry e;
        while (TakeTxEntry(e))
            if (e.kind == QkFrame && e.code == 0)
                s.append(reinterpret_cast<const char*>(e.payload), e.length);
        return s;
    }
    gui::QtWindowBus bus;
};

TEST_F(ChannelCommandsTest, PopupTextsStatesAndDefaultItemInBothLanguages) {
    // Language and link state change together. With LinkState 4 the connect item reads Disconnect,
    // and the default item moves from the connect command to the status key.
    struct Case {
        const char* catalogue;
        bool link;
        QString copy, connect;
        int def;
    } cases[] = {
        {"QV_N001", false, QStringLiteral("Copy"), QStringLiteral("Connect"), kCmdConnectToggle},
        {"QV_N049", true, QStringLiteral("Kopieren"), QStringLiteral("Disconnect"),
         kCmdChannelStatusKey},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadResourceCatalogue(c.catalogue));
        Channels().flags.InHostmode = 1;
        Channels().slot[1].link.LinkState = c.link ? 4 : 0;
        gui::SessionWindow w(1);
        w.resize(500, 300);
        w.show();
        w.Popup(w.mapToGlobal(QPoint(50, 50)));
        QMenu* m = w.PopupMenu();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(Find(m, kCmdCopy)->text(), c.copy);
        EXPECT_FALSE(Find(m, kCmdCopy)->isEnabled()) << "no selection";
        EXPECT_EQ(Find(m, kCmdConnectToggle)->text(), c.connect);
        ASSERT_NE(m->defaultAction(), nullptr);
        EXPECT_EQ(m->defaultAction()->data().toInt(), c.def);
        EXPECT_TRUE(Find(m, kCmdRemoteToggle)->isCheckable());
        // The tick must follow the setting of channel 1, the channel of this window, whichever
        // value the reset left there.
        EXPECT_EQ(Find(m, kCmdRemoteToggle)->isChecked(), Cfg().Remote[1] != 0);
        // Every item has a text from the catalogue.
        std::function<void(QMenu*)> texts = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                EXPECT_FALSE(a->text().isEmpty()) << a->data().toInt();
                // The lambda calls itself for submenus, which works because it is held in a named
                // std::function and captures that by reference.
                if (a->menu()) texts(a->menu());
            }
        };
        texts(m);
        m->hide();
    }
}

TEST_F(ChannelCommandsTest, CopyAllFromTheWindowPutsCrLfTextOnTheClipboard) {
    gui::SessionWindow w(1);
    w.Pane()->Feed("line one\rline two\r", kColRx);
    // The command goes in as a window message, so the way from the message handler to the
    // clipboard is tested as well. Both lines get CR LF, the last one included.
    w.OnMessage(WM_COMMAND, kCmdCopyAll, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("line one\r\nline two\r\n"));
}

TEST_F(ChannelCommandsTest, ThirdButtonReadsTheMessageUnderThePointer) {
    BoxTemplates& t = TheBoxTemplates();
    t = {};
    // The pattern is laid over the line by column. In "  41 TEST     hello" the four N columns
    // hold "  41", one column is skipped, and the eight R columns hold "TEST" and blanks. Trimmed,
    // they give "R TEST 41".
    t.pattern[0] = "NNNN_RRRRRRRR";
    t.patternCount = 1;
    Channels().flags.InHostmode = 1;
    Channels().slot[1].link.LinkState = 4;
    Cfg().BoxReadInfo = 0;
    Cfg().Button3Action = 2;
    gui::SessionWindow w(1);
    w.Pane()->SetFontText("9.DejaVu Sans Mono");
    w.resize(500, 300);
    w.show();
    QApplication::processEvents();
    w.Pane()->Feed("  41 TEST     hello\r", kColRx);
    const TextBuffer& b = ChannelBuffer(1);
    // The click falls on column 3, the 1 of 41, halfway down the first line. It goes to the
    // viewport, which is where a scroll area gets its mouse events.
    QTest::mouseClick(w.Pane()->viewport(), Qt::MiddleButton, {},
                      QPoint(3 * b.metrics.charWidth, b.metrics.lineHeight / 2));
    ASSERT_TRUE(test::WaitFor([] { return !TxQueueEmpty(); }, 2000));
    EXPECT_EQ(Sent(), "R TEST 41\r");
    // The line was fed in kColRx, so this colour shows that the click marked it as read.
    EXPECT_EQ(b.lines[0].colour1, kColReadMark);
}

TEST_F(ChannelCommandsTest, ColourDialogPicksTheActiveColour) {
    for (const char* cat : {"QV_N001", "QV_N049"}) {
        ASSERT_TRUE(LoadResourceCatalogue(cat));
        gui::ColourDialog d(ResString(kResColReadMsg), 1, 15, true, true);
        d.show();
        d.findChild<QPushButton*>(QStringLiteral("Colour4"))->click();
        EXPECT_EQ(d.Fore(), 4);
        // The radio button decides which side the next colour click changes: Colour9 then sets the
        // background and leaves the foreground at 4.
        d.findChildren<QRadioButton*>()[1]->click();  // the background
        d.findChild<QPushButton*>(QStringLiteral("Colour9"))->click();
        EXPECT_EQ(d.Back(), 9);
        EXPECT_EQ(d.Fore(), 4);
        EXPECT_TRUE(d.windowTitle().startsWith(gui::FromCp850(ResString(kResColReadMsg))));
        test::Screenshot(&d, QStringLiteral("colour_dialog_") + QLatin1String(cat));
    }
    // Only the foreground: the radio buttons cannot switch.
    gui::ColourDialog fg("", 1, 15, true, false);
    EXPECT_FALSE(fg.findChildren<QRadioButton*>()[1]->isEnabled());
}

TEST_F(ChannelCommandsTest, ConnectDialogListsThePortsEntriesAndPreselectsTheLastTarget) {
    for (const char* cat : {"QV_N001", "QV_N049"}) {
        ASSERT_TRUE(LoadResourceCatalogue(cat));
        Cfg().AQDdigi1 = "N0DIGI-1";
        Cfg().AQDnoSSID = 1;
        Cfg().FntConnectLBX = "9.DejaVu Sans Mono";
        ConnectDialogRequest r;
        r.channel = 1;
        // With the filter on, the first and third entries remain. The port is N0DIGI-1, but
        // AQDnoSSID makes the comparison ignore the -1. N0BBS therefore stands in row 1, and the
        // target finds it although the entry goes on with ":2m".
        r.entries = {"N0CALL via N0DIGI", "N0OTHER via N0FAR", "N0BBS N0DIGI:2m"};
        r.target = "N0BBS N0DIGI";
        r.filter = true;
        gui::ConnectDialog d(r);
        d.show();
        QApplication::processEvents();
        ASSERT_EQ(d.List()->count(), 2);
        EXPECT_EQ(d.List()->currentRow(), 1);
        EXPECT_TRUE(d.windowTitle().contains(QStringLiteral("N0DIGI-1")));
        test::Screenshot(&d, QStringLiteral("connect_dialog_") + QLatin1String(cat));
        d.findChildren<QCheckBox*>()[0]->click();  // the filter off
        EXPECT_EQ(d.List()->count(), 3);
        // The list is filled anew with all three entries and the preselection does not count as a
        // choice. Row 2 below is the N0BBS entry that was row 1 before.
        EXPECT_EQ(d.Result().chosen, "");
        d.List()->setCurrentRow(2);
        EXPECT_EQ(d.Result().chosen, "N0BBS N0DIGI:2m");
        EXPECT_FALSE(d.Result().filter);
    }
}

TEST_F(ChannelCommandsTest, ExistsDialogShowsTheFileEndAndAppends) {
    test::TempDir dir;
    std::string text;
    for (int i = 1; i <= 250; ++i) text += "line " + std::to_string(i) + "\r\n";
    test::WriteFile(dir.File("OLD.TXT"), text);
    gui::ExistsDialog d(dir.File("OLD.TXT"), ExistsQuestion(dir.File("OLD.TXT")));
    d.show();
    const QString tail = d.findChild<QPlainTextEdit*>(QStringLiteral("Tail"))->toPlainText();
    EXPECT_TRUE(tail.startsWith(QStringLiteral("line 51\n")));
    EXPECT_TRUE(tail.endsWith(QStringLiteral("line 250\n")));
    test::Screenshot(&d, QStringLiteral("exists_dialog"));
    // The dialog was opened with show() and not exec(), so the click returns here and the choice
    // can be read.
    d.findChild<QPushButton*>(QStringLiteral("Append"))->click();
    EXPECT_EQ(d.Choice(), ExistsChoice::Append);
}

}  // namespace
}  // namespace qv
