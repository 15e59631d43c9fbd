// The timed information box: its time-out and check box, and that it never
// takes the keyboard from the input line the operator types in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/StatusMsg.h"
#include "gui/GuiDriver.h"
#include "gui/InfoBox.h"
#include "gui/InputDialogs.h"
#include "gui/QtUi.h"
#include "gui/QtWindowBus.h"

namespace qv {
void ResetWindowTestState(gui::QtWindowBus& bus);
namespace {

// Keys as the keyboard delivers them: to whatever has the focus now.
void TypeToFocus(const QString& text) {
    // The focus is looked up again for each character, so a window that takes it halfway gets the
    // rest of the text and the test notices.
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, c.toLatin1());
    }
}

TEST(InfoBoxTest, ClosesAfterTheTimeOutUnlessItsCheckBoxIsCleared) {
    test::EnsureApp();
    struct {
        int uncheckAt, recheckAt;  // ticks; -1 never
        // With a time-out of 5 the untouched box closes on tick 6. Checking the box again at tick
        // 10 starts a full new count: six ticks, 10 to 15, not the rest left over from tick 3.
        int closesAt;              // -1: still open after 30 ticks
    } cases[] = {{-1, -1, 6}, {3, -1, -1}, {3, 10, 15}};
    for (const auto& c : cases) {
        gui::InfoBox box(QStringLiteral("Title"), QStringLiteral("line 1\nline 2"), 5, nullptr);
        box.show();
        int closed = -1;
        for (int t = 1; t <= 30 && closed < 0; ++t) {
            if (t == c.uncheckAt) box.AutoClose()->setChecked(false);
            if (t == c.recheckAt) box.AutoClose()->setChecked(true);
            box.Tick();
            if (!box.isVisible()) closed = t;
        }
        EXPECT_EQ(closed, c.closesAt) << c.uncheckAt << " " << c.recheckAt;
    }
}

TEST(InfoBoxTest, TypingGoesOnIntoTheInputLineWhileABoxAppears) {
    gui::QtWindowBus bus;
    ResetWindowTestState(bus);
    gui::QtUi ui;
    // The 'H' is the first character of the line; with "el" typed before the box appears and "lo"
    // after it, the result has to be "Hello".
    gui::InputLineDialog line(1, 'H', false, false, nullptr);
    line.show();
    line.activateWindow();
    // Activation arrives through events, and there is no focus widget before a window is active,
    // so both are waited for in this order.
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::activeWindow() == &line; }, 2000));
    line.Field()->setFocus();
    ASSERT_TRUE(test::WaitFor([&] { return QApplication::focusWidget() == line.Field(); }, 2000));
    TypeToFocus(QStringLiteral("el"));
    ui.TimedInfoBox("Link status", "(2) CONNECTED to N0CHT", 5);
    QApplication::processEvents();
    auto boxes = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](QWidget* w) {
        return dynamic_cast<gui::InfoBox*>(w) && w->isVisible();
    }));
    TypeToFocus(QStringLiteral("lo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(line.result(), QDialog::Accepted);
    EXPECT_EQ(line.Result().text, "Hello");
    // The information box has no parent here and would otherwise stay open into the tests that
    // follow.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<gui::InfoBox*>(w)) w->close();
    ResetEnv();
}

TEST(InfoBoxTest, UnattendedMessageBoxesCloseThemselvesAndGoToTheStatusLog) {
    test::EnsureApp();
    gui::QtUi ui;
    Cfg().DlgTimeOut = 0;  // a bound of 1 s
    std::vector<std::string> logged;
    SetStatusMsgObserver([&](std::string_view t, int) { logged.emplace_back(t); });
    // Nobody presses a button from here on: each call has to return by itself, with the declining
    // answer where the box offers one (No, Cancel) and Ok where it does not.
    SetUnattended(true);
    struct {
        UiButtons buttons;
        UiAnswer answer;
    } cases[] = {{UiButtons::Ok, UiAnswer::Ok},
                 {UiButtons::YesNo, UiAnswer::No},
                 {UiButtons::OkCancel, UiAnswer::Cancel}};
    for (const auto& c : cases)
        EXPECT_EQ(ui.MessageBox("QVLK.INI", "cannot be written", c.buttons, UiIcon::Error),
                  c.answer);
    SetUnattended(false);
    // The observer holds a reference to the local vector, so it has to go before the test returns.
    SetStatusMsgObserver({});
    EXPECT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0], "QVLK.INI: cannot be written");
    // The settings outlive the test, so the time-out does not stay at 0.
    Cfg().DlgTimeOut = 5;
}

}  // namespace
}  // namespace qv
