// The user-list and box-list dialogs offscreen: the entry of a call shown,
// a new entry saved in call order, password fields that never show what
// is stored, a missing list told, and the call look-up (291) of a session
// window opening the dialog of the list that holds the call.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>

#include "config/Settings.h"
#include "control/ListEdit.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/HeardList.h"
#include "display/SessionCommandIds.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "gui/GuiDriver.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/StationListDialog.h"
#include "gui/Text.h"
#include "services/lists/EntryFile.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Opens the station-list dialogs over two small list files and checks the widgets as well as the
// files behind them. Two tests call ShowStationList directly; the others go through a session
// window's command and a middle click in the heard list, then search the top-level widgets for the
// dialog. Messages to the user end up in env.ui.calls, where the tests expect them or their
// absence. The secret below is written to the box list and must not turn up in a line edit.
const char* kSecret = "Qx7Secret9Kz";

class StationListGui : public ::testing::Test {
  protected:
    void SetUp() override {
        test::EnsureApp();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        LoadResourceCatalogue("QV_N001");
        SetDefaults(1280, 1024);
        ResetChannelTable(3);
        // The current folder belongs to the whole process, so it is kept here for TearDown. The
        // list files go by bare names, so the change must come before they are written.
        old = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        test::WriteFile(kUserListFile,
                        "=N0AAA\r\n!Anna Alpha\r\n>met on 2m\r\n\r\n"
                        "=N0CCC\r\n!Carl\r\n\r\n");
        test::WriteFile(kBoxListFile, std::string("=N0BOX-5\r\n!0\r\n<0\r\n*Sim box\r\n:") +
                                          kSecret + "\r\n;N0BOX.PW\r\n{>\r\n\r\n");
    }
    void TearDown() override {
        // topLevelWidgets() returns its own list, so deleting during the loop is fine. This
        // catches a dialog that a failed check left open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<gui::StationListDialog*>(w)) delete w;
        // Has to happen before dir is destroyed with the fixture, or the process would still stand
        // in the temporary folder.
        std::filesystem::current_path(old);
        ResetEnv();
    }
    // Every text the dialog's widgets hold.
    static QString AllTexts(QWidget* w) {
        QString all;
        // text() returns the real content even when the echo mode masks it, so a stored password
        // loaded behind dots would be found too.
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) all += e->text() + '\n';
        return all;
    }

    test::FakeEnv env;
    gui::QtWindowBus windows;
    test::TempDir dir;
    std::filesystem::path old;
};

TEST_F(StationListGui, BoxListShowsTheEntryButNeverItsPasswords) {
    gui::StationListDialog* d = gui::ShowStationList(nullptr, ListKind::Box, "N0BOX-5");
    ASSERT_NE(d, nullptr);
    // With the first dialog still open, the same request gives nullptr and no second window.
    EXPECT_EQ(gui::ShowStationList(nullptr, ListKind::Box, "N0BOX-5"), nullptr) << "one open";
    EXPECT_EQ(d->Calls()->count(), 1);
    EXPECT_EQ(d->Index(), 0);
    EXPECT_EQ(d->CallField()->text(), QStringLiteral("N0BOX-5"));
    EXPECT_EQ(d->Field('*')->text(), QStringLiteral("Sim box"));
    EXPECT_EQ(d->Field('{')->text(), QStringLiteral(">"));
    for (char tag : {':', ';'}) {
        EXPECT_TRUE(d->Field(tag)->text().isEmpty()) << tag;
        EXPECT_EQ(d->Field(tag)->echoMode(), QLineEdit::Password);
    }
    EXPECT_FALSE(AllTexts(d).contains(QString::fromLatin1(kSecret)));
    test::Screenshot(d, QStringLiteral("box_list"));

    // Saving other fields keeps both passwords; removing one removes it only.
    d->Field('*')->setText(QStringLiteral("Renamed box"));
    // One save covers three cases: '*' has a new text, ';' is ticked for removal, and ':' is blank
    // but not ticked. A blank password field alone must mean "keep", because the dialog never
    // shows the stored value.
    d->ClearBox(';')->setChecked(true);
    ASSERT_TRUE(d->Save());
    // Read from the file again, since the dialog's own fields say nothing about the passwords.
    StationRecord r;
    ASSERT_TRUE(LoadEntry(0, kBoxListFile, ListKind::Box, r));
    EXPECT_EQ(r.nameLine, "Renamed box");
    EXPECT_EQ(r.Text(':'), kSecret);
    EXPECT_EQ(r.Text(';'), "");
    EXPECT_FALSE(AllTexts(d).contains(QString::fromLatin1(kSecret))) << "after the reload";
    // No message is expected in this test; one that came is reported with its text.
    for (const test::UiCall& c : env.ui.calls) ADD_FAILURE() << c.caption << ": " << c.text;
}

TEST_F(StationListGui, UserListPreselectsAListedCallOrStartsANewEntry) {
    gui::StationListDialog* d = gui::ShowStationList(nullptr, ListKind::User, "N0CCC");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Calls()->currentRow(), 1);
    EXPECT_EQ(d->Field('!')->text(), QStringLiteral("Carl"));
    ASSERT_NE(d->Picture(), nullptr);
    d->Calls()->setCurrentRow(0);
    EXPECT_EQ(d->Field('>')->text(), QStringLiteral("met on 2m"));
    test::Screenshot(d, QStringLiteral("user_list"));
    delete d;

    d = gui::ShowStationList(nullptr, ListKind::User, "N0BBB");
    ASSERT_NE(d, nullptr);
    // -1 marks an entry that is not in the file yet. After Save() it is 1, because N0BBB sorts
    // between N0AAA and N0CCC.
    EXPECT_EQ(d->Index(), -1);
    EXPECT_EQ(d->CallField()->text(), QStringLiteral("N0BBB"));
    d->Field('!')->setText(QStringLiteral("Bert"));
    ASSERT_TRUE(d->Save());
    EXPECT_EQ(d->Index(), 1);
    ASSERT_EQ(d->Calls()->count(), 3);
    EXPECT_EQ(d->Calls()->item(1)->text(), QStringLiteral("N0BBB"));
    ASSERT_TRUE(d->Delete());
    EXPECT_EQ(d->Calls()->count(), 2);
    delete d;

    // Without the file there is no dialog, just one message with the file name as its caption.
    std::filesystem::remove(kUserListFile);
    EXPECT_EQ(gui::ShowStationList(nullptr, ListKind::User, "N0AAA"), nullptr);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, kUserListFile);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResUserListMissing));
}

TEST_F(StationListGui, CallLookUpOfASessionWindowOpensTheListThatHoldsTheCall) {
    TextBuffer& b = ChannelBuffer(1);
    ASSERT_EQ(InitBuffer(b, 20), 0);
    NullTextView view;
    AddCharToBuf(view, 1, b, "de N0BOX-5 and N0AAA-7 qrv\r", kColRx, false);
    gui::SessionWindow session(1);
    struct Case {
        int column;
        ListKind kind;
        QString call;
    } cases[] = {{5, ListKind::Box, "N0BOX-5"}, {17, ListKind::User, "N0AAA"}};
    // The anchor column picks the word. In "de N0BOX-5 and N0AAA-7 qrv" column 5 lies in N0BOX-5
    // (3 to 9) and column 17 in N0AAA-7 (15 to 21). The second is found as N0AAA, the entry
    // without the suffix.
    for (const Case& c : cases) {
        b.anchorLine = 0;
        b.anchorColumn = c.column;
        session.OnMessage(WM_COMMAND, kCmdLookUpCall, 0);
        gui::StationListDialog* open = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<gui::StationListDialog*>(w); d && d->Kind() == c.kind)
                open = d;
        ASSERT_NE(open, nullptr) << c.column;
        EXPECT_EQ(open->CallField()->text(), c.call);
        delete open;
    }
    b.anchorColumn = 0;  // "de": too short
    session.OnMessage(WM_COMMAND, kCmdLookUpCall, 0);
    // Exactly one message also proves that the two look-ups above gave none.
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResCallTooShort));
}

TEST_F(StationListGui, HeardListThirdButtonLooksUpTheStationNotItsMailbox) {
    // The heard list is shared state, so it is emptied before and after the test.
    ClearMheard();
    RecordHeard("fm N0BOX-5 to N0AAA ctl I00^");
    gui::HeardListView heard;
    heard.resize(300, 200);
    heard.show();
    struct Case {
        bool boxPrefix;  // N0BOX counts as a mailbox
        ListKind kind;
        QString call;
    } cases[] = {{true, ListKind::User, "N0AAA"}, {false, ListKind::Box, "N0BOX-5"}};
    // The same heard line serves both cases. With N0BOX as a box prefix the sender counts as a
    // mailbox, so its partner N0AAA is looked up in the user list; without the prefix N0BOX-5
    // itself is looked up in the box list.
    for (const Case& c : cases) {
        Cfg().BoxPrefix[0] = "N0BOX";
        Cfg().BoxPrefixCount = c.boxPrefix ? 1 : 0;
        const int row = QFontMetrics(heard.font()).lineSpacing() + 2;  // the first entry
        QTest::mousePress(heard.viewport(), Qt::MiddleButton, {}, QPoint(5, row));
        gui::StationListDialog* open = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<gui::StationListDialog*>(w)) open = d;
        ASSERT_NE(open, nullptr) << c.boxPrefix;
        EXPECT_EQ(open->Kind(), c.kind);
        EXPECT_EQ(open->CallField()->text(), c.call);
        // The search above takes a dialog of either kind, so this one must be gone before the next
        // pass.
        delete open;
    }
    ClearMheard();
}

}  // namespace
}  // namespace qv
