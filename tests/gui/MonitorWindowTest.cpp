// The monitor window offscreen: the split between text pane and heard list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSplitter>
#include <QTest>

#include "config/Settings.h"
#include "core/Env.h"
#include "display/HeardList.h"
#include "gui/GuiDriver.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"

namespace qv {
void ResetWindowTestState(gui::QtWindowBus& bus);
namespace {

class MonitorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWindowTestState(bus);
        Cfg().MhdActive = 1;
        // Both start at 60, so a later change of MonDefSplit can only come from the test.
        Cfg().MonActSplit = Cfg().MonDefSplit = 60;
    }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

// Drags the divider so that the text pane gets `percent` of the height.
void DragDivider(QSplitter* sp, int percent) {
    // Handle 0 of a splitter is never shown; the divider between the first two panes is handle 1.
    QSplitterHandle* h = sp->handle(1);
    const QPoint start(h->width() / 2, h->height() / 2);
    const int target = sp->height() * percent / 100;
    // The target is a height in the splitter, but mouse events are given in the handle's own
    // coordinates. In a splitter 400 high, 30 percent is y 120, which is then mapped through the
    // screen position into the handle.
    const QPoint end = h->mapFromGlobal(sp->mapToGlobal(QPoint(h->x() + start.x(), target)));
    QTest::mousePress(h, Qt::LeftButton, {}, start);
    QTest::mouseMove(h, end);
    QTest::mouseRelease(h, Qt::LeftButton, {}, end);
    QApplication::processEvents();
}

TEST_F(MonitorWindowTest, DraggingTheDividerToFivePercentGivesTen) {
    gui::MonitorWindow m;
    m.resize(500, 400);
    m.show();
    m.ApplySplit(60);
    QApplication::processEvents();
    auto* sp = m.findChild<QSplitter*>();
    ASSERT_NE(sp, nullptr);
    DragDivider(sp, 30);
    // The tolerance allows for whole pixels and the thickness of the handle.
    EXPECT_NEAR(m.Split(), 30, 2);
    EXPECT_EQ(Cfg().MonDefSplit, m.Split());
    // Splits dragged by mouse stay within 10 to 90: 5 becomes 10 here, and 98 becomes 90 below.
    DragDivider(sp, 5);
    EXPECT_EQ(m.Split(), 10);
    // The panes show the split they report: the text pane keeps its tenth.
    const int total = sp->sizes()[0] + sp->sizes()[1];
    EXPECT_NEAR(sp->sizes()[0] * 100.0 / total, 10, 2);
    EXPECT_TRUE(m.Pane()->isVisible());
    DragDivider(sp, 98);
    EXPECT_EQ(m.Split(), 90);
    EXPECT_NEAR(sp->sizes()[0] * 100.0 / total, 90, 2);
}

TEST_F(MonitorWindowTest, PopUpFocusesThePaneThatHadTheFocusLast) {
    gui::MonitorWindow m;
    m.resize(500, 400);
    m.show();
    QApplication::setActiveWindow(&m);
    // hasFocus() is true only inside the active window, so activation has to come before the focus
    // checks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.Heard()->setFocus();
    ASSERT_TRUE(m.Heard()->hasFocus());
    m.hide();
    m.PopUp();
    // The window's own focusWidget() is asked because it remembers the child even while the window
    // is not active.
    EXPECT_EQ(m.focusWidget(), m.Heard());
    // A split that shows the list only: the list, whatever had the focus.
    m.Pane()->setFocus();
    // Split 0 hides the text pane that was given the focus just now, so the focus has to move to
    // the list.
    m.ApplySplit(0);
    m.hide();
    m.PopUp();
    EXPECT_EQ(m.focusWidget(), m.Heard());
}

TEST_F(MonitorWindowTest, PanesShowTheSplitAfterOnePaneWasHidden) {
    gui::MonitorWindow m;
    m.resize(500, 400);
    m.show();
    QApplication::processEvents();
    auto* sp = m.findChild<QSplitter*>();
    // The order matters: 0 and 100 each hide a pane, and the 60 and 25 that follow check that it
    // comes back with the right share.
    for (int split : {0, 60, 100, 25}) {
        m.ApplySplit(split);
        QApplication::processEvents();
        const QList<int> sz = sp->sizes();
        // A hidden pane counts as 0, and the divider is left out of the sum: text 100 and list 300
        // give 25.
        const int text = m.Pane()->isVisible() ? sz[0] : 0,
                  list = m.Heard()->isVisible() ? sz[1] : 0;
        EXPECT_NEAR(text * 100.0 / (text + list), split, 2) << split;
    }
}

TEST_F(MonitorWindowTest, CtrlKeysMoveTheHeardSelectionInDisplayOrder) {
    ClearMheard();
    for (int i = 0; i < 8; ++i)
        RecordHeard(("fm N" + std::to_string(i) + "AAA to CQ ctl UI^").c_str());
    RecordHeard("fm N3AAA to CQ ctl UI^");  // most frames: first row when ordered by frames
    Cfg().MhdSortFrames = 1;
    gui::HeardListView v;
    HeardList& l = Mheard();
    l.BuildOrder(true);
    // Turns the selected entry into its row on display; -1 when no row holds it.
    auto row = [&] {
        for (int r = 0; r < l.RowCount(); ++r)
            if (l.EntryAtRow(r) == l.Selected()) return r;
        return -1;
    };
    // Eight entries fill rows 0 to 7. With nothing selected the first Down takes row 0. A page is
    // five rows: 1 goes to 6, then 11 is held at 7; upwards 6 goes to 1, then both PageUp and Up
    // stop at 0.
    struct {
        Qt::Key key;
        int want;
    } steps[] = {{Qt::Key_Down, 0},     {Qt::Key_Down, 1}, {Qt::Key_PageDown, 6},
                 {Qt::Key_PageDown, 7}, {Qt::Key_Up, 6},   {Qt::Key_PageUp, 1},
                 {Qt::Key_PageUp, 0},   {Qt::Key_Up, 0}};
    for (auto s : steps) {
        QTest::keyClick(&v, s.key, Qt::ControlModifier);
        EXPECT_EQ(row(), s.want) << s.key;
    }
    EXPECT_EQ(l.Entry(l.EntryAtRow(0)).frames, 2);
}

TEST_F(MonitorWindowTest, HeardListPagesByFiveRows) {
    ClearMheard();
    for (int i = 0; i < 30; ++i)
        RecordHeard(("fm N" + std::to_string(i) + "AAA to CQ ctl UI^").c_str());
    gui::HeardListView v;
    v.resize(300, 400);  // more than five rows visible
    v.show();
    QApplication::processEvents();
    // The offset runs 0, 5, 6, 1 and then 0, where a full page back would give -4.
    QTest::keyClick(&v, Qt::Key_PageDown);
    EXPECT_EQ(Mheard().scrollOffset, 5);
    QTest::keyClick(&v, Qt::Key_Down);
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(Mheard().scrollOffset, 1);
    QTest::keyClick(&v, Qt::Key_PageUp);
    EXPECT_EQ(Mheard().scrollOffset, 0);
}

}  // namespace
}  // namespace qv
