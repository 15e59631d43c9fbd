// The settings dialogs offscreen, and the control window's commands as the
// operator reaches them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <set>

#include "config/Settings.h"
#include "control/CommandTable.h"
#include "control/ControlLayout.h"
#include "control/ControlMenuState.h"
#include "control/SessionMenu.h"
#include "control/SettingsDialogs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/SettingsFormDialog.h"

namespace qv {
namespace {

// Drives the settings forms as real modal dialogs and checks what they leave in the settings, then
// checks which commands the control window offers and when they are greyed. Running a form blocks
// until its dialog closes, so a test first queues a zero-delay timer; its callback runs inside the
// dialog's own event loop, finds the dialog as the active modal widget, works its fields by object
// name and clicks a closing button. Results come back through captured locals and Cfg(). The
// fixture renews defaults, channel table and buffers before each test, so a test may change them
// freely.
class SettingsDialogsGui : public ::testing::Test {
  protected:
    // The application object has to exist before the font and the widgets are touched. The channel
    // table is reset before its buffers are initialised.
    void SetUp() override {
        test::EnsureApp();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        LoadResourceCatalogue("QV_N001");
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        // Indices 0 to 4 belong to the five passed to ResetChannelTable above; change both numbers
        // together.
        for (int ch = 0; ch < 5; ++ch) InitBuffer(ChannelBuffer(ch), 50);
        // The environment only borrows the fixture's member. TearDown calls ResetEnv while that
        // member still exists, because gtest destroys the fixture afterwards.
        TheEnv().bus = &bus;
    }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

// The first row the operator can change, and a change of its widget.
int ChangeFirstField(QWidget* dialog, const SettingsForm& form, int element) {
    const FormValues values = LoadForm(form, element);
    for (size_t i = 0; i < form.rows.size(); ++i) {
        const FormRow& row = form.rows[i];
        // Whether a row is enabled depends on the loaded values, not on the widget. Rows whose key
        // starts with '@' are passed over too, so the caller compares an ordinary row.
        if (row.key[0] == '@' || !RowPresent(row, element) || !RowEnabled(form, values, i))
            continue;
        QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(row.key));
        // The caller asserts a row of at least 0, so a missing widget and a form without a
        // changeable row both fail there.
        if (!w) return -1;
        if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->click();
        } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
            // The new value must differ from the shown one: with a minimum of 0, a field showing 0
            // becomes 1 and a field showing 25 becomes 0.
            s->setValue(s->value() == s->minimum() ? s->minimum() + 1 : s->minimum());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            e->setText(QStringLiteral("N0GUI"));
        } else if (auto* b = qobject_cast<QComboBox*>(w)) {
            // Index 0 becomes 1 and any other index becomes 0, so the box needs at least two
            // entries for a change.
            b->setCurrentIndex(b->currentIndex() == 0 ? 1 : 0);
        } else if (auto* g = w->findChild<QButtonGroup*>()) {
            // Here the named widget is a container with a button group. Clicking the first
            // unchecked button is enough to change the choice, and the loop stops there so that no
            // later click replaces it.
            for (QAbstractButton* r : g->buttons())
                if (!r->isChecked()) {
                    r->click();
                    break;
                }
        }
        // This index also fits the FormValues from LoadForm, which lets the caller compare just
        // the changed row.
        return static_cast<int>(i);
    }
    return -1;
}

// Cancel runs before OK on purpose: both passes compare with the same earlier values, which still
// hold for the second pass only if Cancel stored nothing.
TEST_F(SettingsDialogsGui, EveryDialogStoresItsChangeOnOkAndNothingOnCancel) {
    for (const SettingsForm& form : SettingsForms()) {
        SCOPED_TRACE(form.command);
        // Starts each form from defaults again, so that the change stored by the previous form's
        // OK cannot affect this one.
        SetDefaults(1280, 1024);
        // The echo dialog is tried on element 2, the others on 0. Loading, changing and running
        // must all get the same element, or the comparison looks at different values.
        const int element = form.command == kCmdEchoDialog ? 2 : 0;
        const FormValues before = LoadForm(form, element);
        for (bool ok : {false, true}) {
            int row = -1;
            // Capturing by reference works because RunSettingsForm below returns only after the
            // dialog has closed, while these locals are still alive.
            QTimer::singleShot(0, [&] {
                QWidget* m = QApplication::activeModalWidget();
                // A failed assertion leaves only this lambda, not the test; row then stays -1.
                ASSERT_NE(m, nullptr);
                row = ChangeFirstField(m, form, element);
                auto* box = m->findChild<QDialogButtonBox*>();
                box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            });
            const int result = gui::RunSettingsForm(nullptr, form, element);
            ASSERT_GE(row, 0);
            EXPECT_EQ(result, ok ? 1 : 0);
            const FormValues after = LoadForm(form, element);
            const auto r = static_cast<size_t>(row);
            // A row's value may lie in its number or its text, so both are compared and the test
            // need not know the row's kind.
            const bool same =
                after[r].number == before[r].number && after[r].text == before[r].text;
            // On Cancel the value must be the same, on OK it must differ; one comparison with !ok
            // covers both passes.
            EXPECT_EQ(same, !ok) << form.rows[r].key << (ok ? " not stored" : " stored on Cancel");
        }
    }
}

TEST_F(SettingsDialogsGui, PortChoiceEnablesItsFieldsAndResultButtonsCloseWithTheirNumber) {
    const SettingsForm& port = *FindSettingsForm(kCmdPortSettings);
    // Each flag starts as the opposite of what is expected below, so a callback that ends early
    // cannot pass unnoticed.
    bool pipeBefore = true, pipeAfter = false, numberAfter = true;
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        pipeBefore = m->findChild<QLineEdit*>(QStringLiteral("TncPipeName"))->isEnabled();
        // The click must switch the fields at once, in the open dialog: the pipe name becomes
        // usable and the port number is greyed before anything is stored.
        m->findChild<QRadioButton*>(QStringLiteral("@PortMode_513"))->click();
        pipeAfter = m->findChild<QLineEdit*>(QStringLiteral("TncPipeName"))->isEnabled();
        numberAfter = m->findChild<QSpinBox*>(QStringLiteral("SerPortNr"))->isEnabled();
        m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(gui::RunSettingsForm(nullptr, port), 1);
    EXPECT_FALSE(pipeBefore);
    EXPECT_TRUE(pipeAfter);
    EXPECT_FALSE(numberAfter);
    // With the pipe chosen, OK stores port number 0.
    EXPECT_EQ(Cfg().SerPortNr, 0);
    QTimer::singleShot(0, [] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        m->findChild<QCheckBox*>(QStringLiteral("ShowAllWinPos"))->click();
        m->findChild<QPushButton*>(QStringLiteral("Result707"))->click();
    });
    // The dialog's result is the number in the clicked button's object name, 707 here, instead of
    // the 1 that OK gives.
    EXPECT_EQ(gui::RunSettingsForm(nullptr, *FindSettingsForm(kCmdWindowPositions)), 707);
    EXPECT_EQ(Cfg().ShowAllWinPos, 1);  // a result button stores as OK does
}

// One pair of size fields serves all pages, so an edit has to survive while another page is shown.
// The expectations tie @BufA on page 1 to BufSize[1] and @BufB on page 9 to BufSize[10].
TEST_F(SettingsDialogsGui, BufferDialogPagesThroughTheChannels) {
    QString label;
    int shown = 0;
    QTimer::singleShot(0, [&] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        m->findChild<QSpinBox*>(QStringLiteral("@BufA"))->setValue(333);
        m->findChild<QSpinBox*>(QStringLiteral("@BufPage"))->setValue(3);
        // Going to page 3 and back makes the field reload; it must show 333 again although OK has
        // not been clicked yet.
        m->findChild<QSpinBox*>(QStringLiteral("@BufPage"))->setValue(1);
        shown = m->findChild<QSpinBox*>(QStringLiteral("@BufA"))->value();
        m->findChild<QSpinBox*>(QStringLiteral("@BufPage"))->setValue(9);
        m->findChild<QSpinBox*>(QStringLiteral("@BufB"))->setValue(4444);
        m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    gui::RunSettingsForm(nullptr, *FindSettingsForm(kCmdBufferSettings));
    EXPECT_EQ(shown, 333);
    EXPECT_EQ(Cfg().BufSize[1], 333);
    EXPECT_EQ(Cfg().BufSize[10], 4444);
}

// Screenshots of three dialogs in both languages (with QV_SCREENSHOT_DIR).
TEST_F(SettingsDialogsGui, ScreenshotsInBothLanguages) {
    for (const char* lang : {"QV_N049", "QV_N001"}) {
        // Loaded before the dialogs are built, so that they take their texts from this language.
        LoadResourceCatalogue(lang);
        for (int command : {kCmdPortSettings, kCmdBufferSettings, kCmdQrvSettings}) {
            QTimer::singleShot(0, [&] {
                QWidget* m = QApplication::activeModalWidget();
                ASSERT_NE(m, nullptr);
                // The condition is never true, so this waits the full 50 ms and lets the dialog
                // settle before the picture is taken.
                test::WaitFor([] { return false; }, 50);
                test::Screenshot(m, QStringLiteral("form%1_%2").arg(command).arg(lang));
                EXPECT_FALSE(m->windowTitle().isEmpty());
                // The dialog must be closed here or RunSettingsForm would not return; Cancel keeps
                // the settings as they were for the next form.
                m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
            });
            gui::RunSettingsForm(nullptr, *FindSettingsForm(command));
        }
    }
}

// What a menu item, a tool button, a button of the client or a channel
// window's popup starts.
std::set<int> ReachableCommands(gui::ControlWindow& c) {
    std::set<int> ids;
    // An action without a command number yields 0 from toInt and is left out.
    for (QAction* a : c.findChildren<QAction*>())
        if (a->data().toInt()) ids.insert(a->data().toInt());
    for (QWidget* w : c.findChildren<QWidget*>()) {
        // Widgets that lack the property give an invalid variant, which also converts to 0.
        const int id = w->property("qvCommand").toInt();
        if (!id) continue;
        ids.insert(id);
        // A double click on a window's button hides that window.
        if (const int ch = ChannelOfButtonCommand(id)) ids.insert(HideSessionCommand(ch));
        // Monitor and editor buttons follow the same double-click rule, but their hide commands
        // are fixed numbers.
        if (id == kCmdShowMonitor) ids.insert(kCmdHideMonitor);
        if (id == kCmdShowEditor) ids.insert(kCmdHideEditor);
    }
    // Popup commands are read from the row tables, so no popup has to be opened.
    for (int menu : {kSessionPopupMenu, kMonitorPopupMenu})
        for (const PopupMenuRow& row : PopupMenuRows(menu)) ids.insert(row.command);
    return ids;
}

TEST_F(SettingsDialogsGui, EveryCommandIsReachableAndOnlyItsRuleGreysItOut) {
    Settings& s = Cfg();
    // Turns on every listed tool bar flag before the window is built, since a button that is
    // switched off could not be found as reachable.
    for (auto* flag :
         {&s.Tbact_EXIT,      &s.Tbact_LOGBOOK,   &s.Tbact_CONNECT,   &s.Tbact_RECON,
          &s.Tbact_USERLIST,  &s.Tbact_BOXLIST,   &s.Tbact_QSPY,      &s.Tbact_QVMAP,
          &s.Tbact_SENDPWSYS, &s.Tbact_SENDPWUSR, &s.Tbact_SENDFILE,  &s.Tbact_LOGFILE,
          &s.Tbact_COPYCLIP,  &s.Tbact_COPYQUOTE, &s.Tbact_COPYBLOCK, &s.Tbact_FONT_M,
          &s.Tbact_FONT_P,    &s.Tbact_BOXREAD,   &s.Tbact_GOAWAY,    &s.Tbact_7PLUSGEN,
          &s.Tbact_MAILMGR,   &s.Tbact_7PLUSINFO, &s.Tbact_FLOSKEL,   &s.Tbact_MAININFO,
          &s.Tbact_HELPALL})
        *flag = 1;
    gui::ControlWindow control;
    const std::set<int> reach = ReachableCommands(control);
    // The control window's commands; second numbers of the same action that
    // other windows send (549, 374, 375, 439, 922, 924, 218) and 223 (the
    // frame's close) are left out.
    std::vector<int> ids = {110,
                            111,
                            430,
                            445,
                            447,
                            448,
                            572,
                            573,
                            114,
                            446,
                            118,
                            538,
                            116,
                            442,
                            117,
                            141,
                            450,
                            451,
                            140,
                            119,
                            369,
                            55,
                            124,
                            125,
                            821,
                            2132,
                            56,
                            121,
                            122,
                            535,
                            953,
                            188,
                            941,
                            644,
                            797,
                            966,
                            175,
                            176,
                            226,
                            823,
                            951,
                            189,
                            433,
                            212,
                            202,
                            211,
                            214,
                            174,
                            440,
                            102,
                            113,
                            181,
                            182,
                            199,
                            490,
                            491,
                            191,
                            192,
                            187,
                            193,
                            351,
                            195,
                            352,
                            921,
                            948,
                            354,
                            186,
                            575,
                            435,
                            441,
                            434,
                            376,
                            213,
                            436,
                            574,
                            432,
                            431,
                            438,
                            443,
                            444,
                            437,
                            449,
                            570,
                            kCmdEchoDialog,
                            kCmdButton3Settings};
    // Sessions count from 1 up to and including ChannelAnz(). The refresh command is a base plus
    // the channel, so channel 3 gives kCmdRefreshSession + 3.
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        ids.push_back(ChannelButtonCommand(ch));
        ids.push_back(ShowSessionCommand(ch));
        ids.push_back(HideSessionCommand(ch));
        ids.push_back(kCmdRefreshSession + ch);
    }
    ids.push_back(kCmdRefreshMonitor);
    for (int id : ids) EXPECT_TRUE(reach.count(id)) << id << " cannot be reached";
    // Menu items and tool buttons are greyed only by the state's rules.
    control.UpdateMenuState();
    control.UpdateToolBar();
    // Taken right after both updates, so the widgets and the rule are judged by the same state.
    const CtrlState state = CurrentCtrlState();
    for (QAction* a : control.menuBar()->findChildren<QAction*>()) {
        // Entries that open a submenu and those without a number are skipped; the rule is checked
        // on real commands only.
        if (const int id = a->data().toInt(); id && !a->menu()) {
            EXPECT_EQ(a->isEnabled(), CtrlItemEnabled(id, state)) << id;
        }
    }
    for (QToolButton* b : control.findChildren<QToolButton*>()) {
        // Channel buttons are excluded from this comparison.
        if (const int id = b->property("qvCommand").toInt(); id && !ChannelOfButtonCommand(id)) {
            EXPECT_EQ(b->isEnabled(), CtrlItemEnabled(id, state)) << id;
        }
    }
}

// The command answers open once; a new answer refreshes the same window.
// The status messages open once at a time, their menu item greyed meanwhile.
TEST_F(SettingsDialogsGui, AnswerLogAndStatusMessagesOpenOnce) {
    gui::ControlWindow control;
    Channels().answerLog = "\n(0) first";
    control.Command(kCmdAnswerLog);
    // The log grows while its window is open, so the second command must bring in the new text
    // without opening another window.
    Channels().answerLog.append("\n(1) second");
    control.Command(kCmdAnswerLog);
    int windows = 0;
    QString text;
    // Hidden windows are not counted, only those the operator would see.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("AnswerLog") && w->isVisible()) {
            ++windows;
            text = w->findChild<QPlainTextEdit*>()->toPlainText();
        }
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("(1) second")));
    EXPECT_TRUE(text.contains(QStringLiteral("(0) first")));
    control.Command(kCmdStatusLog);
    // The menu is brought up to date explicitly after opening and again after closing; the checks
    // read the action only after that.
    control.UpdateMenuState();
    QAction* status = nullptr;
    for (QAction* a : control.menuBar()->findChildren<QAction*>())
        if (a->data().toInt() == kCmdStatusLog) status = a;
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->isEnabled());
    // topLevelWidgets returns a list of its own, so closing windows does not disturb the loop.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("AnswerLog") ||
            w->objectName() == QStringLiteral("StatusLog"))
            w->close();
    // Gives the closing windows time to finish before the menu state is worked out again.
    test::WaitFor([] { return false; }, 50);
    control.UpdateMenuState();
    EXPECT_TRUE(status->isEnabled());
}

}  // namespace
}  // namespace qv
