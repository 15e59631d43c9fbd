// The session window and its text pane offscreen: what a user sees and what
// keys, mouse and notices do to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/TextPane.h"

void TestWriteRing(int channel, const std::string& text, int colour);
void TestResetRings();

namespace qv {

// The state every window test starts from (shared by the window test files).
void ResetWindowTestState(gui::QtWindowBus& bus) {
    test::EnsureApp();
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    TestResetRings();
    for (int ch = 0; ch < 5; ++ch) {
        TextBuffer& b = ChannelBuffer(ch);
        InitBuffer(b, 200);
        const Settings& s = Cfg();
        b.colours = {s.ColRxFore[ch], s.ColTxFore[ch], s.ColStatus[ch], 0, s.ColLogInfo[ch], s.ColReadMsg[ch]};
        b.backColour = s.ColBack[ch];
    }
    TheEnv().bus = &bus;
}

namespace {

class SessionWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWindowTestState(bus); }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

}  // namespace
}  // namespace qv
