// The TNC dialogs and the graphs offscreen: scroll ranges with fewer
// channels than a dialog shows, values kept across scrolling, the bell text
// and test beep, the second port's controls; screenshots on request.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "config/Settings.h"
#include "control/CommandTable.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TimeTexts.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/MonitorWindow.h"
#include "gui/PulsGraphView.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"
#include "services/remote/RemoteUpload.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Runs each TNC dialog and the graph view with real Qt widgets against global settings, the
// channel table and the environment. SetUp gives these known values before a test, and TearDown
// resets the environment. The dialogs are modal, so a test first arms OnNextDialog with its check
// and then calls the function that opens the dialog. The check runs inside the dialog's own event
// loop and ends it, after which the test goes on to look at the return value and the stored
// settings.
class TncDialogsGui : public ::testing::Test {
  protected:
    void SetUp() override {
        test::EnsureApp();
        // A fixed family and size keep label widths and screenshots independent of the desktop's
        // font.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        LoadResourceCatalogue("QV_N001");
        SetDefaults(1280, 1024);
        // Slot 0 plus link channels 1 and 2. A test that needs more calls ResetChannelTable again
        // before it opens a dialog.
        ResetChannelTable(3);  // two link channels
        TheEnv().bus = &bus;
        TheEnv().sound = &sound;
    }
    // bus and sound are members of the fixture and die with it, so the environment must not keep
    // their addresses beyond this point.
    void TearDown() override { ResetEnv(); }
    // Runs `check` on the next modal dialog, then closes it with OK or Cancel.
    static void OnNextDialog(std::function<void(QDialog*)> check, bool ok = false) {
        // The timer has to be armed before the dialog opens, because the opening call returns only
        // once the dialog is closed. The dialog's nested event loop fires it after 50 ms. check is
        // captured by value since this function has returned by then.
        QTimer::singleShot(50, [check, ok] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            check(d);
            // One of the two must run, or the modal loop would go on and the test would hang. An
            // ASSERT failing inside check leaves only check, so the dialog is closed even then.
            ok ? d->accept() : d->reject();
        });
    }
    gui::QtWindowBus bus;
    test::RecordingSound sound;
};

TEST_F(TncDialogsGui, PollingTimesWithTwoChannelsAndValuesKeptAcrossScrolling) {
    OnNextDialog([](QDialog* d) {
        auto* bar = d->findChild<QScrollBar*>(QStringLiteral("Scroll622"));
        ASSERT_NE(bar, nullptr);
        // Each bar position shows a pair of neighbouring channels. Two link channels make the
        // single pair 1/2, so the range is 1 to 1.
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 1);
        test::Screenshot(d, QStringLiteral("polling-times"));
    });
    int change = 0;
    // The dialog was closed with Cancel, which gives false.
    EXPECT_FALSE(gui::RunPollingTimesDialog(nullptr, change));

    ResetChannelTable(5);
    Cfg().XHostMode = 0;
    OnNextDialog(
        [](QDialog* d) {
            auto* bar = d->findChild<QScrollBar*>(QStringLiteral("Scroll622"));
            EXPECT_EQ(bar->maximum(), 3);  // pairs 1/2, 2/3, 3/4
            bar->setValue(3);
            // The last spin box is the standby time of the pair's second channel (4).
            QList<QSpinBox*> spins = d->findChildren<QSpinBox*>();
            // Relies on child order: findChildren lists the boxes as they were created. At bar
            // position 3 the pair is 3/4, so this edits channel 4.
            spins.back()->setValue(77);
            // Scrolling away and back makes the same spin boxes show other channels in between, so
            // 77 can return only if the dialog keeps the values per channel.
            bar->setValue(1);
            bar->setValue(3);
            EXPECT_EQ(spins.back()->value(), 77);
            d->findChild<QCheckBox*>()->setChecked(true);
        },
        true);
    EXPECT_TRUE(gui::RunPollingTimesDialog(nullptr, change));
    // The setting is indexed by channel number, not by bar position or row: position 3, second
    // row, gives index 4.
    EXPECT_EQ(Cfg().TimStdby[4], 77);
    EXPECT_EQ(change, 1);
}

TEST_F(TncDialogsGui, OverviewWithTwoChannelsShowsTwoRowsAndBlanks) {
    Channels().slot[1].statusText = "CONNECTED to N0CALL";
    Channels().slot[1].rawLinkReply = "0 0 0 0 0 4";
    Channels().slot[2].statusText = "DISCONNECTED";
    Channels().flags.InHostmode = 1;
    // Slot 2 has a status text but no raw link reply, so its row shows a dash. Channel 3 does not
    // exist with this table, and its row must not show even a number.
    OnNextDialog([](QDialog* d) {
        auto* bar = d->findChild<QScrollBar*>(QStringLiteral("Scroll622"));
        EXPECT_EQ(bar->minimum(), 1);
        EXPECT_EQ(bar->maximum(), 1);
        QStringList texts;
        for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("CONNECTED to N0CALL")));
        EXPECT_TRUE(texts.contains(QStringLiteral("1: 0 0 0 0 0 4")));
        EXPECT_TRUE(texts.contains(QStringLiteral("2: -")));
        EXPECT_FALSE(texts.contains(QStringLiteral("3: -")));
        test::Screenshot(d, QStringLiteral("tnc-overview"));
    });
    gui::RunTncOverviewDialog(nullptr);
}

TEST_F(TncDialogsGui, ChannelStatusOfAConnectedChannel) {
    ChannelSlot& s = Channels().slot[1];
    s.link.LinkState = 4;
    s.reportedOwnCall = "N0AAA";
    s.call = "N0CALL-3";
    s.connectOrigin = kOriginActive;
    s.connectPath = "N0CALL-3 via N0DIGI";
    // Puts the connect 1234 units before the current TenthsOfYear() reading, so that the channel
    // has been connected for a while.
    s.connectTime = static_cast<int32_t>(TenthsOfYear()) - 1234;
    s.rawLinkReply = "0 0 1 0 0 4";
    // A second of traffic between two graph samples.
    const GraphTickConfig cfg{1, false, 40};
    const auto sample = [&] {
        // Counts 0 to 40 inclusive, 41 ticks, which carries the graphs past the 40 given in cfg.
        for (int tick = 0; tick <= 40; ++tick) ThePulsGraphs().Tick(cfg);
    };
    // This first sample sets the starting point. The 96 bytes written next fall between it and the
    // second sample, and the dialog shows them as 96 cps.
    sample();
    WriteRBufBytes(1, std::string(96, 'x').data(), 96, kColRx);
    sample();
    OnNextDialog([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Channel status 1"));
        QStringList texts;
        for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("N0AAA > N0CALL-3 (user)")))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("96 cps"))) << texts.join('|').toStdString();
        test::Screenshot(d, QStringLiteral("channel-status"));
    });
    gui::RunChannelStatusDialog(nullptr, 1);
}

TEST_F(TncDialogsGui, SessionWindowCommandsOpenTheChannelsDialogs) {
    // A session window works on its channel's text buffer, so the buffers of all three slots are
    // set up before the window is made.
    for (int ch = 0; ch < 3; ++ch) InitBuffer(ChannelBuffer(ch), 50);
    gui::SessionWindow s(2);
    // Commands 101 and 112 both lead to the status dialog, 183 to the bells.
    for (auto [command, name] : {std::pair{101, "ChannelStatus"}, std::pair{112, "ChannelStatus"},
                                 std::pair{183, "ChannelBells"}}) {
        QString opened;
        OnNextDialog([&opened](QDialog* d) { opened = d->objectName(); });
        s.OnMessage(WM_COMMAND, command, 0);
        EXPECT_EQ(opened, QString::fromUtf8(name)) << command;
    }
}

TEST_F(TncDialogsGui, BellsShowOffAtZeroAndTheTestBeepsForTheChosenTime) {
    Cfg().SoundEnabled = 1;
    Cfg().BellTime[2] = 0;
    OnNextDialog(
        [this](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Channel 2 - Bell and click"));
            auto* slider = d->findChild<QSlider*>();
            // Takes the first label in child order as the one with the time, so a label created
            // ahead of it would break this test.
            QLabel* time = d->findChildren<QLabel*>().front();
            EXPECT_EQ(time->text(), QStringLiteral("off"));
            // Test is clicked while the slider still stands at 0, which is why the recorded beep
            // is {1000, 0}. Clicked after the move to 7 it would carry another time.
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text() == QStringLiteral("Test")) b->click();
            // A slider step is 20 ms: 7 * 20 = 140.
            slider->setValue(7);
            EXPECT_EQ(time->text(), QStringLiteral("Bell time: 140 ms"));
            test::Screenshot(d, QStringLiteral("channel-bells"));
            EXPECT_EQ(sound.beeps, (std::vector<std::pair<int, int>>{{1000, 0}}));
        },
        true);
    EXPECT_TRUE(gui::RunChannelBellDialog(nullptr, 2));
    // The setting holds milliseconds, not the slider position.
    EXPECT_EQ(Cfg().BellTime[2], 140);
}

TEST_F(TncDialogsGui, BarSettingsDisableTheSecondPortOfASinglePortTnc) {
    Cfg().TNC3MultiPort = 0;
    OnNextDialog([](QDialog* d) {
        QList<QSpinBox*> spins = d->findChildren<QSpinBox*>();
        ASSERT_GE(spins.size(), 2);
        // The first spin box belongs to the first port and stays usable; the second must be
        // disabled with TNC3MultiPort at 0.
        EXPECT_TRUE(spins[0]->isEnabled());
        EXPECT_FALSE(spins[1]->isEnabled());
        test::Screenshot(d, QStringLiteral("puls-settings"));
    });
    EXPECT_FALSE(gui::RunPulsSettingsDialog(nullptr));
}

TEST_F(TncDialogsGui, RemoteSettingsScreenshot) {
    OnNextDialog([](QDialog* d) { test::Screenshot(d, QStringLiteral("remote-settings")); });
    EXPECT_FALSE(gui::RunRemoteSettingsDialog(nullptr));
}

TEST_F(TncDialogsGui, MonitorCommand183OpensTheBellsOfChannelZero) {
    for (int ch = 0; ch < 3; ++ch) InitBuffer(ChannelBuffer(ch), 50);
    Cfg().BellTime[0] = 0;
    gui::MonitorWindow m;
    OnNextDialog(
        [](QDialog* d) {
            EXPECT_EQ(d->objectName(), QStringLiteral("ChannelBells"));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Channel 0 - Bell and click"));
            // Position 3 at 20 ms a step is stored as 60.
            d->findChild<QSlider*>()->setValue(3);
        },
        true);
    m.OnMessage(WM_COMMAND, 183, 0);
    EXPECT_EQ(Cfg().BellTime[0], 60);  // MonBellTime
}

TEST_F(TncDialogsGui, RightClickInTheGraphAreaAndTheMenuItemsOpenTheirDialogs) {
    for (int ch = 0; ch < 3; ++ch) InitBuffer(ChannelBuffer(ch), 50);
    gui::ControlWindow control;
    control.resize(520, 260);
    control.show();
    QApplication::processEvents();
    auto* view = control.findChild<gui::PulsGraphView*>(QStringLiteral("Graphs"));
    ASSERT_NE(view, nullptr);
    // Returns the object name of the dialog that act opens, or an empty string if none came.
    const auto opens = [](const std::function<void()>& act) {
        QString opened;
        OnNextDialog([&opened](QDialog* d) { opened = d->objectName(); });
        act();
        // Waits instead of looking at once, so a dialog that comes up only after act has returned
        // still counts.
        test::WaitFor([&] { return !opened.isEmpty(); }, 1000);
        // A dialog that did not open leaves the check waiting: clear it.
        test::WaitFor([] { return false; }, 100);
        return opened;
    };
    // A point near the right edge at half height, inside the graph view.
    const QPoint right(view->width() - 20, view->height() / 2);
    EXPECT_EQ(opens([&] { QTest::mouseClick(view, Qt::RightButton, {}, right); }),
              QStringLiteral("PulsSettings"));
    // Among the buttons it is not the graph settings.
    QPushButton* b = control.findChild<QPushButton*>(QStringLiteral("MonitorButton"));
    ASSERT_NE(b, nullptr);
    bool graphDialog = false;
    // Unlike OnNextDialog this accepts that no modal window is there, which is a valid outcome
    // here. Whatever did open is closed so that the click can return.
    QTimer::singleShot(50, [&graphDialog] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            graphDialog = w->objectName() == QStringLiteral("PulsSettings");
            static_cast<QDialog*>(w)->reject();
        }
    });
    QTest::mouseClick(b, Qt::RightButton, {}, b->rect().center());
    // The condition is never true, so this waits the full time. It outlasts the 50 ms timer, which
    // writes to the local graphDialog.
    test::WaitFor([] { return false; }, 200);
    EXPECT_FALSE(graphDialog);
    // The menu items of the dialogs, and Alt+G.
    const std::pair<int, const char*> items[] = {{kCmdRemoteSettings, "RemoteSettings"},
                                                 {kCmdPollingTimes, "PollingTimes"},
                                                 {kCmdGraphSettings, "PulsSettings"}};
    for (auto [id, dialog] : items) {
        QAction* item = nullptr;
        // Items are found by the command id in their data, so the test does not depend on menu
        // texts.
        for (QAction* a : control.menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == id) item = a;
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(opens([&] { item->trigger(); }), QString::fromUtf8(dialog)) << id;
    }
    control.activateWindow();
    // Qt matches shortcuts only in the active window, so Alt+G would go nowhere before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    EXPECT_EQ(opens([&] { QTest::keyClick(b, Qt::Key_G, Qt::AltModifier); }),
              QStringLiteral("PollingTimes"));
}

TEST_F(TncDialogsGui, AGermanStartShowsEveryTncDialogInGerman) {
    // The English texts of the dialogs that German words otherwise.
    QStringList english;
    // Read while the English catalogue is still loaded; an id's text sits at index id -
    // kResTdStLink.
    for (int id = kResTdStLink; id <= kResTdRemHelpLimit; ++id) english << gui::ResText(id);
    // Texts are compared whole below, so the help text joined with its limit needs an entry of its
    // own. It lies past the last id's index.
    english << gui::ResText(kResTdRemHelp) + '\n' +
                   gui::ResText(kResTdRemHelpLimit).arg(kUploadMax / 1024);
    ASSERT_TRUE(LoadResourceCatalogue("QV_N049"));
    QSet<QString> foreign;
    // Words that are the same in both languages are left out, or a correct German dialog would
    // fail.
    for (int id = kResTdStLink; id <= kResTdRemHelpLimit; ++id)
        if (gui::ResText(id) != english[id - kResTdStLink])
            foreign.insert(english[id - kResTdStLink]);
    foreign.insert(english.back());
    // Without enough differing texts the checks below would pass without proving anything.
    ASSERT_GT(foreign.size(), 30);
    int change = 0;
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"channel-status", [] { gui::RunChannelStatusDialog(nullptr, 1); }},
        {"bells", [] { gui::RunChannelBellDialog(nullptr, 1); }},
        {"overview", [] { gui::RunTncOverviewDialog(nullptr); }},
        {"polling-times", [&change] { gui::RunPollingTimesDialog(nullptr, change); }},
        {"bar-settings", [] { gui::RunPulsSettingsDialog(nullptr); }},
        {"remote-settings", [] { gui::RunRemoteSettingsDialog(nullptr); }},
    };
    for (const auto& [name, run] : dialogs) {
        QStringList shown;
        OnNextDialog([&shown, name](QDialog* d) {
            test::Screenshot(d, QStringLiteral("de-") + QString::fromUtf8(name));
            shown << d->windowTitle();
            for (QLabel* l : d->findChildren<QLabel*>()) shown << l->text();
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) shown << b->text();
        });
        run();
        // An empty list would also pass the loop that follows, so this makes sure the dialog
        // opened and its texts were collected.
        EXPECT_GT(shown.size(), 3) << name;
        for (const QString& t : shown)
            EXPECT_FALSE(foreign.contains(t)) << name << ": " << t.toStdString();
        // The upload limit is said in full (a catalogue text holds 260 characters).
        if (std::string(name) == "remote-settings") {
            EXPECT_TRUE(shown.join('|').contains(QStringLiteral("KiB: 1024")));
        }
    }
}

TEST_F(TncDialogsGui, GraphsWithTrafficBehindTheControlWindowsButtons) {
    ResetChannelTable(5);
    for (int ch = 0; ch < 5; ++ch) InitBuffer(ChannelBuffer(ch), 50);
    Cfg().AQDdigi1 = "DB0ABC";
    PulsGraphs& g = ThePulsGraphs();
    g.Configure();
    // ThePulsGraphs() is shared with other tests, so samples left by them are dropped before the
    // new ones go in.
    g.ClearHistories();
    for (int i = 0; i < kGraphSamples; ++i) {
        // A sawtooth with a burst of 500 in 7 of every 21 samples. Sample 0 is 600 + 500 - 0 =
        // 1100, sample 16 is 600 + 0 - 64 = 536, so the value stays positive for the cast.
        g.Append(1, static_cast<uint16_t>(600 + 500 * ((i / 7) % 3 == 0) - 4 * (i % 17)));
        g.Append(2, static_cast<uint16_t>(i % 25 < 12 ? 150 : 30));
    }
    gui::ControlWindow control;
    control.resize(520, 260);
    control.show();
    // Lets the layout and the first paint happen before the view's size is read.
    QApplication::processEvents();
    auto* view = control.findChild<gui::PulsGraphView*>(QStringLiteral("Graphs"));
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->width(), 400);
    EXPECT_GT(view->height(), 100);
    // The plot shows the traffic: graph 1's colour (red) is painted.
    const QImage img = view->grab().toImage();
    // Each comparison adds 0 or 1. Only pure red counts, so blended edge pixels are left out.
    int red = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) red += img.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 100);
    test::Screenshot(&control, QStringLiteral("graphs"));
}

}  // namespace
}  // namespace qv
