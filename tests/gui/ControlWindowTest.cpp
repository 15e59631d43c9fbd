// The control window offscreen: keys among the channel buttons, its
// accelerators, minimise and restore.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "config/Settings.h"
#include "control/CommandTable.h"
#include "control/ControlMessages.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "link/FrameReceiver.h"
#include "services/external/ExternalPrograms.h"
#include "services/external/Launcher.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Runs the control window with its buttons, menus, tool bar and graphs, and the quit host that
// saves the editor and the channel buffers. The fixture sets up five channel slots, 0 for the
// monitor and 1 to 4 for sessions, with default settings, small buffers and a bus entered in the
// environment. A test changes Cfg() or Channels(), sends a key, command or message, and looks at
// focus, visibility, pixels or files. Many results come queued or from a timer, so the tests run
// the event loop or wait with a limit before they compare. The editor tests build on this fixture
// and add a temporary working directory.
class ControlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The application object has to exist before a widget is built.
        test::EnsureApp();
        LoadResourceCatalogue("QV_N001");
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        // The loop covers the same five channels the table was just reset to, so that a window on
        // any of them finds a usable buffer.
        for (int ch = 0; ch < 5; ++ch) InitBuffer(ChannelBuffer(ch), 50);
        TheEnv().bus = &bus;
    }
    void TearDown() override { ResetEnv(); }
    // The monitor button and the channel buttons are of different classes, so the cast brings both
    // branches to QWidget*.
    QWidget* Button(gui::ControlWindow& c, int ch) {
        return ch == 0 ? static_cast<QWidget*>(
                             c.findChild<QPushButton*>(QStringLiteral("MonitorButton")))
                       : c.findChild<QToolButton*>(QStringLiteral("Button%1").arg(ch));
    }
    // Gives the channel whose button has the focus, or -1 when the focus is somewhere else.
    int Focused(gui::ControlWindow& c) {
        for (int ch = 0; ch <= 4; ++ch)
            if (c.focusWidget() == Button(c, ch)) return ch;
        return -1;
    }
    gui::QtWindowBus bus;
};

TEST_F(ControlWindowTest, ArrowKeysGoByChannelAndWrapThroughTheMonitorButton) {
    gui::ControlWindow control;
    control.resize(376, 184);
    control.show();
    QApplication::processEvents();
    Button(control, 1)->setFocus();
    // Right and Up go to the next channel, Left and Down to the previous one;
    // 0 is the monitor button.
    struct {
        Qt::Key key;
        int to;
    } steps[] = {{Qt::Key_Up, 2},    {Qt::Key_Right, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 0},
                 {Qt::Key_Right, 1}, {Qt::Key_Down, 0},  {Qt::Key_Down, 4},  {Qt::Key_Left, 3}};
    // Each key goes to the button that has the focus at that moment, so the rows form one walk:
    // from 1 to 2, 3, 4, 0 and 1 going forward, then 0, 4 and 3 going back. Rows cannot be
    // reordered or dropped without changing the ones after them.
    for (auto s : steps) {
        QTest::keyClick(control.focusWidget(), s.key);
        EXPECT_EQ(Focused(control), s.to) << "key " << s.key;
    }
}

TEST_F(ControlWindowTest, EnterClicksTheFocusedButtonAndTabBringsTheCurrentWindow) {
    gui::ControlWindow control;
    gui::SessionWindow s1(1), s2(2);
    control.SetWindows(nullptr, nullptr, {&s1, &s2});
    control.resize(376, 184);
    control.show();
    control.activateWindow();
    // Activation comes through the event loop, and the keys below are meant for the active window,
    // so wait for it.
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &control; }, 2000));
    Button(control, 2)->setFocus();
    QTest::keyClick(control.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(s2.isVisible());
    EXPECT_EQ(CurrentChannel(), 2);
    // Neither session window is visible now, while the current channel is still 2. Tab must
    // therefore bring back the second window and leave the first one hidden.
    s2.hide();
    control.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &control; }, 2000));
    QTest::keyClick(control.focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(s2.isVisible());
    EXPECT_FALSE(s1.isVisible());
}

TEST_F(ControlWindowTest, SendFileAndPhraseCommandsOpenTheirDialogsForTheCurrentChannel) {
    test::FakeEnv env;
    // FakeEnv is built after SetUp has entered the bus, so the bus is entered once more.
    TheEnv().bus = &bus;
    Cfg().TaskBarActive = 1;
    // Set before the window is built, so that the tool bar holds both buttons when they are looked
    // up by name.
    Cfg().Tbact_SENDFILE = Cfg().Tbact_FLOSKEL = 1;
    gui::ControlWindow control;
    gui::SessionWindow s1(1);
    control.SetWindows(nullptr, nullptr, {&s1});
    CurrentChannel() = 1;
    Channels().flags.InHostmode = 1;
    ChannelSlot& slot = Channels().slot[1];
    // SENDFILE and FLOSKEL: a connected current channel without a send.
    struct {
        int linkState, sendMode;
        bool enabled;
    } states[] = {{4, 0, true}, {4, 1, false}, {0, 0, false}, {16, 0, false}};
    // Only LinkState 4 with sendMode 0 enables the buttons. The row with 16 shows that a link
    // state other than 0 is not enough.
    for (auto st : states) {
        slot.link.LinkState = st.linkState;
        slot.sendMode = static_cast<uint8_t>(st.sendMode);
        // The slot is changed by plain assignment, so the buttons have to be brought up to date by
        // hand.
        control.UpdateToolBar();
        for (const char* name : {"Tool_SENDFILE", "Tool_FLOSKEL"}) {
            QWidget* b = control.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(b, nullptr) << name;
            EXPECT_EQ(b->isEnabled(), st.enabled) << name << " link " << st.linkState;
        }
    }
    // The last row left LinkState at 16. The commands below need the connected channel back.
    slot.link.LinkState = 4;
    slot.sendMode = 0;

    control.Command(kCmdSendFileCurrent);
    // The file dialog is asked for some time after Command() returns. The fake records the request
    // instead of showing a dialog, and its caption ends with the channel number.
    ASSERT_TRUE(test::WaitFor([&] { return !env.ui.calls.empty(); }, 3000));
    EXPECT_EQ(env.ui.calls[0].kind, "open");
    EXPECT_EQ(env.ui.calls[0].caption, std::string(ResString(kResSendFileTitle)) + " 1");

    const struct {
        int command;
        const char* dialog;
    } opens[] = {{kCmdPhrasesCurrent, "PhraseSelect"},
                 {kCmdPhraseEditor, "PhraseEditor"},
                 {kCmdHelpTopic, "FileNameDialog"}};
    for (auto o : opens) {
        QString seen;
        // The handler is set before the command because a modal dialog would hold the test until
        // something closes it. The wait below also keeps the captured variable alive until the
        // handler has run.
        test::OnNextDialog([&](QWidget* d) {
            seen = d->objectName();
            qobject_cast<QDialog*>(d)->reject();
        });
        control.Command(o.command);
        EXPECT_TRUE(test::WaitFor([&] { return !seen.isEmpty(); }, 3000)) << o.command;
        EXPECT_EQ(seen, QString::fromLatin1(o.dialog)) << o.command;
    }

    // The topic dialog takes OK only with a topic; a running viewer is not
    // started a second time.
    Programs().help = 1;
    // Starts as true so that the test fails if the handler never runs.
    bool okWhileEmpty = true;
    test::OnNextDialog([&](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>();
        QPushButton* ok = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        edit->clear();
        okWhileEmpty = ok->isEnabled();
        // Typing a topic has to enable OK first, since click() does nothing on a disabled button.
        edit->setText(QStringLiteral("Install"));
        ok->click();
    });
    control.Command(kCmdHelpTopic);
    // Back to 0, so that a later test does not find a viewer marked as running.
    Programs().help = 0;
    EXPECT_FALSE(okWhileEmpty);
    EXPECT_EQ(HelpTopic(), "Install");
}

// The flag captureOpen alone counts as an open log. Together with sevenPlusActive the same flag
// belongs to the 7PLUS capture, and the answer turns to no.
TEST_F(ControlWindowTest, QuitAsksAboutAnOpenChannelLog) {
    gui::GuiQuitHost host(nullptr);
    EXPECT_FALSE(host.AnyLogOpen());
    Channels().slot[3].captureOpen = 1;  // the channel log
    EXPECT_TRUE(host.AnyLogOpen());
    Channels().slot[3].sevenPlusActive = 1;  // the slot holds a 7PLUS capture
    EXPECT_FALSE(host.AnyLogOpen());
}

TEST_F(ControlWindowTest, RestoreShowsTheMonitorAndAnEditorThatHoldsText) {
    gui::ControlWindow control;
    gui::SessionWindow s1(1);
    QWidget editor;
    // The control window is given only the outer widget, so it has to find this text field among
    // the children to tell whether the editor is empty. The parent also deletes it.
    auto* text = new QPlainTextEdit(&editor);
    control.SetWindows(nullptr, &editor, {&s1});
    Cfg().AutoClose[1] = 0;
    control.show();
    editor.show();
    s1.show();
    // The change of state is handled within the call, so the checks follow without running the
    // event loop.
    control.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(s1.isVisible());
    control.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(s1.isVisible());       // AutoClose off
    EXPECT_FALSE(editor.isVisible());  // empty
    control.setWindowState(Qt::WindowMinimized);
    // The text arrives while the windows are hidden. The editor's content is thus judged at the
    // restore and not remembered from the time of minimising.
    text->setPlainText(QStringLiteral("draft"));
    control.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(ControlWindowTest, TheStatusLineItemSwitchesTheSessionWindowsItemsAndCarriesTheMark) {
    gui::ControlWindow control;
    gui::SessionWindow s1(1);
    control.SetWindows(nullptr, nullptr, {&s1});
    control.show();
    // A label is visible only while its window is shown, so the session window must be open for
    // the check in the loop.
    s1.show();
    QAction* item = nullptr;
    for (QMenu* m : control.menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->data().toInt() == kCmdSessionStatusLine) item = a;
    ASSERT_TRUE(item && item->isCheckable());
    auto* link = s1.findChild<QLabel*>(QStringLiteral("StatusItem101"));
    ASSERT_TRUE(link);
    // The status line is on at the start, so the first command switches it off and the second one
    // on again.
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        control.Command(kCmdSessionStatusLine);
        control.UpdateMenuState();
        EXPECT_EQ(Cfg().SessStatEnab, on);
        EXPECT_EQ(item->isChecked(), on == 1);
        EXPECT_EQ(link->isVisible(), on == 1);
    }
}

TEST_F(ControlWindowTest, StartArrangementPlacesTheMonitorBesideTheControlWindowAsItIsSized) {
    Cfg().TaskBarActive = 1;
    Cfg().CtrlWndAutoSize = 1;
    gui::ControlWindow control;
    gui::MonitorWindow monitor;
    control.SetWindows(&monitor, nullptr, {});
    control.show();
    QApplication::processEvents();
    control.Arrange(4, false);
    // The condition never holds, so this simply runs the event loop for 100 ms. The geometry is
    // read only afterwards, because a late grow would move the right edge the monitor is compared
    // with.
    test::WaitFor([] { return false; }, 100);  // a grow of the contents would come queued
    const QRect c = control.frameGeometry();
    EXPECT_GE(control.width(), 376);
    EXPECT_GE(monitor.frameGeometry().left(), c.right());  // not under the control window
    EXPECT_EQ(monitor.frameGeometry().top(), c.top());
}

TEST_F(ControlWindowTest, AwayShowsOnItsButtonAndOverTheGraphs) {
    Cfg().TaskBarActive = 1;
    Cfg().CtxActive = 1;
    gui::ControlWindow control;
    control.show();
    QApplication::processEvents();
    auto* away = control.findChild<QToolButton*>(QStringLiteral("Tool_GOAWAY"));
    auto* graphs = control.findChild<QWidget*>(QStringLiteral("Graphs"));
    ASSERT_TRUE(away && graphs);
    // QIcon has no comparison of its own, so the icon is drawn at the button's size and the pixels
    // are compared.
    const QImage presentIcon = away->icon().pixmap(away->iconSize()).toImage();
    const QImage presentGraphs = graphs->grab().toImage();

    control.Command(kCmdGoAway);
    QApplication::processEvents();
    EXPECT_EQ(Cfg().CtxActive, 2);
    EXPECT_NE(away->icon().pixmap(away->iconSize()).toImage(), presentIcon);
    EXPECT_NE(graphs->grab().toImage(), presentGraphs);

    // The same command leads back: CtxActive goes from 1 to 2 and now to 1 again, and both
    // pictures must match the first ones pixel by pixel.
    control.Command(kCmdGoAway);
    QApplication::processEvents();
    EXPECT_EQ(Cfg().CtxActive, 1);
    EXPECT_EQ(away->icon().pixmap(away->iconSize()).toImage(), presentIcon);
    EXPECT_EQ(graphs->grab().toImage(), presentGraphs);
}

// Counts the paints a widget gets.
class PaintCount final : public QObject {
  public:
    int paints = 0;
    // Returning false passes the event on, so the widget still paints while it is counted.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(ControlWindowTest, GraphsRepaintForASampleThatChangesThemOnly) {
    Cfg().Puls1Active = 1;
    PulsGraphs& g = ThePulsGraphs();
    g.Configure();
    // All samples are 0, so the first picture is a flat line to compare with.
    g.Graph(1).samples.fill(0);
    gui::ControlWindow control;
    control.show();
    QApplication::processEvents();
    auto* graphs = control.findChild<QWidget*>(QStringLiteral("Graphs"));
    ASSERT_TRUE(graphs);
    // Taken before the filter is installed, because grab() makes the widget paint and would be
    // counted.
    const QImage flat = graphs->grab().toImage();
    PaintCount count;
    graphs->installEventFilter(&count);
    const auto redraw = [&](uint16_t sample) {
        // Cleared on each call, so paints caused by a grab() in between do not count. Where no
        // paint is expected, the wait below runs its full 300 ms.
        count.paints = 0;
        g.Append(1, sample);
        control.OnMessage(kMsgRedrawControl, 0, 0);
        test::WaitFor([&] { return count.paints > 0; }, 300);  // the window's update request
        return count.paints;
    };
    EXPECT_EQ(redraw(0), 0);  // an idle sample leaves the line where it was
    EXPECT_GE(redraw(static_cast<uint16_t>(g.Graph(1).fullScale)), 1);  // full scale
    EXPECT_NE(graphs->grab().toImage(), flat);
    EXPECT_GE(redraw(0), 1);  // the peak moves one place to the left
    // The samples are cleared without telling the window, which still shows the peak. Adding
    // another 0 changes no sample, so the repaint must come from comparing with what was last
    // drawn.
    g.Graph(1).samples.fill(0);
    EXPECT_GE(redraw(0), 1);
    EXPECT_EQ(graphs->grab().toImage(), flat);
}

TEST_F(ControlWindowTest, NewMailShowsOnTheBoxReadButtonUntilItIsCleared) {
    Cfg().TaskBarActive = 1;
    // The first picture has to show the button without mail, whatever an earlier test left in the
    // mark.
    ClearNewMail();
    gui::ControlWindow control;
    control.show();
    QApplication::processEvents();
    control.StartTimers();  // the one-second step looks at the mark
    auto* read = control.findChild<QToolButton*>(QStringLiteral("Tool_BOXREAD"));
    ASSERT_TRUE(read);
    const auto picture = [read] { return read->icon().pixmap(read->iconSize()).toImage(); };
    const QImage plain = picture();
    Receiver().mail.newMail = 1;  // an announcement for us, as V24Thread notes it
    // Setting the mark notifies nobody. The window finds it at its next one-second step, and 3000
    // ms leaves room for more than one.
    EXPECT_TRUE(test::WaitFor([&] { return picture() != plain; }, 3000));
    ClearNewMail();
    EXPECT_TRUE(test::WaitFor([&] { return picture() == plain; }, 3000));
}

TEST_F(ControlWindowTest, HelpTextLeavesTheBottomLineWithThePointer) {
    Cfg().FlyHelpMode = 2;
    gui::ControlWindow control;
    control.show();
    QApplication::processEvents();
    auto* bottom = control.findChild<QLabel*>(QStringLiteral("BottomLine"));
    ASSERT_TRUE(bottom);
    QWidget* button = Button(control, 1);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    // The enter and leave events are sent by hand, without moving a pointer. sendEvent() returns
    // after the button has handled them, so the bottom line can be checked at once.
    QApplication::sendEvent(button, &enter);
    EXPECT_FALSE(bottom->text().isEmpty());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(bottom->text().isEmpty());
}

TEST_F(ControlWindowTest, ArrangedWindowsStartAtTheMargin) {
    gui::ControlWindow control;
    gui::MonitorWindow monitor;
    control.SetWindows(&monitor, nullptr, {});
    control.show();
    QApplication::processEvents();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    for (int type = 1; type <= 3; ++type) {
        // The three arrangement commands have consecutive numbers, so type 1 gives
        // kCmdArrangeTiles itself and type 3 the number two above it.
        control.Command(kCmdArrangeTiles + type - 1);
        test::WaitFor([] { return false; }, 200);
        // The margin counts from the usable area and not from the screen's corner: if that area
        // starts at 0, 30, the frame starts at 16, 46.
        EXPECT_EQ(control.frameGeometry().topLeft(), screen.topLeft() + QPoint(16, 16)) << type;
        EXPECT_EQ(monitor.frameGeometry().top(), screen.top() + 16) << type;
    }
}

TEST_F(ControlWindowTest, TooSmallControlWindowGrowsAndStaysOnTheScreen) {
    Cfg().CtrlWndAutoSize = 1;
    gui::ControlWindow control;
    const QRect avail = QApplication::primaryScreen()->availableGeometry();
    control.resize(120, 60);
    // At 120 pixels wide the window still fits. Grown to 376 at the same place it would end about
    // 245 pixels beyond the right edge, so it has to move as well as grow.
    control.move(avail.right() - 130, avail.bottom() - 70);
    control.show();
    ASSERT_TRUE(test::WaitFor([&] { return control.width() >= 376; }, 2000));
    test::WaitFor([] { return false; }, 50);
    EXPECT_LE(control.frameGeometry().right(), avail.right());
    EXPECT_LE(control.frameGeometry().bottom(), avail.bottom());
}

// Adds an editor widget with two lines of text and makes a temporary directory the working
// directory, since the files are saved under bare names. The quit host is never handed the editor,
// so the object name is what it can be found by.
class EditorSaveTest : public ControlWindowTest {
  protected:
    void SetUp() override {
        ControlWindowTest::SetUp();
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        editor_.setObjectName(QStringLiteral("Editor"));
        text_ = new QPlainTextEdit(&editor_);
        text_->setPlainText(QStringLiteral("line 1\nline 2"));
    }
    void TearDown() override {
        // Leave the temporary directory before dir_ is destroyed, so that it is no longer the
        // working directory then.
        std::filesystem::current_path(old_);
        ControlWindowTest::TearDown();
    }
    test::TempDir dir_;
    std::filesystem::path old_;
    QWidget editor_;
    QPlainTextEdit* text_ = nullptr;
};

TEST_F(EditorSaveTest, QuitSavesTheEditorAndKeepsOneBackup) {
    test::FakeEnv env;
    gui::GuiQuitHost host(nullptr);
    test::WriteFile("QVLK.ED$", "old backup");
    host.SaveEditor();  // no QVLK.EDI yet: the backup stays
    EXPECT_EQ(test::ReadFile("QVLK.ED$"), "old backup");
    // Line ends are written as CR LF, and none is added after the last line.
    EXPECT_EQ(test::ReadFile("QVLK.EDI"), "line 1\r\nline 2");
    text_->setPlainText(QStringLiteral("new"));
    // Now a QVLK.EDI exists. It becomes the backup and replaces "old backup", so there is one
    // older state and not a series.
    host.SaveEditor();
    EXPECT_EQ(test::ReadFile("QVLK.ED$"), "line 1\r\nline 2");
    EXPECT_EQ(test::ReadFile("QVLK.EDI"), "new");
    EXPECT_TRUE(env.ui.calls.empty());
}

TEST_F(EditorSaveTest, QuitSavesTheMarkedBuffersWithProgressInTheTitle) {
    test::FakeEnv env;
    QWidget control;
    gui::GuiQuitHost host(&control);
    TextBuffer& b = ChannelBuffer(2);
    // The text goes straight into the buffer, with no window to draw it.
    NullTextView view;
    AddCharToBuf(view, 2, b, "text\r", 0, false);
    // The modified mark decides which buffers are saved. Channels 0 and 1 are cleared, so only
    // SESSION2.SAV may appear of the two files checked.
    b.modified = 1;
    ChannelBuffer(0).modified = 0;
    ChannelBuffer(1).modified = 0;
    host.SaveBuffers();
    EXPECT_TRUE(control.windowTitle().contains(QStringLiteral("channel 2")))
        << control.windowTitle().toStdString();
    EXPECT_TRUE(std::filesystem::exists("SESSION2.SAV"));
    EXPECT_FALSE(std::filesystem::exists("SESSION1.SAV"));
}

TEST_F(EditorSaveTest, EditorTextThatCannotBeWrittenIsReported) {
    test::FakeEnv env;
    std::vector<std::string> notes;
    SetStatusMsgObserver([&](std::string_view t, int) { notes.emplace_back(t); });
    std::filesystem::create_directory("QVLK.EDI");  // cannot be opened as a file
    // Both names must be blocked. With only QVLK.EDI taken, the directory could be renamed to the
    // backup name, and the save would then succeed.
    std::filesystem::create_directory("QVLK.ED$");  // nor moved away
    gui::GuiQuitHost host(nullptr);
    host.SaveEditor();
    // The observer refers to the local notes, so it is removed before they go out of scope.
    SetStatusMsgObserver({});
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, "QVLK.EDI");
    // The failure gives one message box that names the file, and the status text for a successful
    // save must not appear beside it.
    EXPECT_TRUE(std::find(notes.begin(), notes.end(), "EditBuffer saved") == notes.end());
}

}  // namespace
}  // namespace qv
