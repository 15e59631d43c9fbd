// The control window offscreen: keys among the channel buttons, its
// accelerators, minimise and restore.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"

namespace qv {
namespace {

class ControlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        LoadResourceCatalogue("QV_N001");
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        for (int ch = 0; ch < 5; ++ch) InitBuffer(ChannelBuffer(ch), 50);
        TheEnv().bus = &bus;
    }
    void TearDown() override { ResetEnv(); }
    QWidget* Button(gui::ControlWindow& c, int ch) {
        return ch == 0 ? static_cast<QWidget*>(c.findChild<QPushButton*>(QStringLiteral("MonitorButton")))
                       : c.findChild<QToolButton*>(QStringLiteral("Button%1").arg(ch));
    }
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
    } steps[] = {{Qt::Key_Up, 2},   {Qt::Key_Right, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 0},
                 {Qt::Key_Right, 1}, {Qt::Key_Down, 0}, {Qt::Key_Down, 4}, {Qt::Key_Left, 3}};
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
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &control; }, 2000));
    Button(control, 2)->setFocus();
    QTest::keyClick(control.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(s2.isVisible());
    EXPECT_EQ(CurrentChannel(), 2);
    s2.hide();
    control.activateWindow();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &control; }, 2000));
    QTest::keyClick(control.focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(s2.isVisible());
    EXPECT_FALSE(s1.isVisible());
}

TEST_F(ControlWindowTest, QuitAsksAboutAnOpenChannelLog) {
    gui::GuiQuitHost host(nullptr);
    EXPECT_FALSE(host.AnyLogOpen());
    Channels().slot[3].captureOpen = 1;  // the channel log
    EXPECT_TRUE(host.AnyLogOpen());
    Channels().slot[3].sevenPlusActive = 1;  // the slot holds a 7PLUS capture
    EXPECT_FALSE(host.AnyLogOpen());
}

}  // namespace
}  // namespace qv
