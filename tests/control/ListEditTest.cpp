/*
 * Runs the station list editor against real list files in a temporary folder: saving, renaming and
 * deleting entries, looking up a call, finding a box's info file and refreshing the title of a
 * connected station. Each test starts with two entries in the user list and one in the box list,
 * and most read the files back through Load or Calls after a change. The lists are opened by
 * relative name, so the working directory is state the whole process shares while a test runs.
 * Refusals are read from the fake user interface, which records its message boxes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/Settings.h"
#include "control/ListEdit.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "services/lists/EntryFile.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// The lists in a folder of their own, as the program finds them in its
// working directory.
struct Lists : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    // Taken when the fixture is constructed, before SetUp changes the directory, so that TearDown
    // can lead the process out of dir while dir still exists.
    std::filesystem::path old = std::filesystem::current_path();

    void SetUp() override {
        SetDefaults(1024, 768);
        std::filesystem::current_path(dir.path());
        test::WriteFile(kUserListFile, "=N0AAA\r\n!Anna\r\n\r\n=N0CCC\r\n!Carl\r\n\r\n");
        test::WriteFile(kBoxListFile,
                        "=N0BOX-5\r\n!0\r\n<0\r\n*Box\r\n:SysSecret\r\n;UserSecret\r\n"
                        "?INFO.TXT\r\n\r\n");
    }
    void TearDown() override { std::filesystem::current_path(old); }

    // Expects rather than asserts because it returns a value, and GoogleTest's fatal assertions
    // need a void function. After a failed load the test goes on with whatever the record holds,
    // so later checks may fail as well.
    static StationRecord Load(ListKind kind, const std::string& call) {
        StationRecord r;
        EXPECT_TRUE(LoadEntry(FindEntry(call, ListFileOf(kind), kind), ListFileOf(kind), kind, r))
            << call;
        return r;
    }
    static std::vector<std::string> Calls(ListKind kind) {
        std::vector<std::string> c;
        ListCalls(ListFileOf(kind), c);
        return c;
    }
};

// With the index left at its default the save goes by the call. The number returned is the entry's
// place counted from 0: N0BBB lands between the two listed calls at 1, and n0ccc matches N0CCC at
// 2 whatever the case of its letters. The list keeps three calls, the last in the spelling saved
// last.
TEST_F(Lists, NewEntriesGoInCallOrderAndAListedCallIsChangedNotDoubled) {
    ListEdit e;
    e.record.call = "N0BBB";
    SetFieldText(e.record, '!', "Bert");
    EXPECT_EQ(SaveListEntry(e), 1);
    e.record.call = "n0ccc";  // listed already: its entry changes
    SetFieldText(e.record, '!', "Carla");
    EXPECT_EQ(SaveListEntry(e), 2);
    EXPECT_EQ(Calls(ListKind::User), (std::vector<std::string>{"N0AAA", "N0BBB", "n0ccc"}));
    EXPECT_EQ(Load(ListKind::User, "N0CCC").nameLine, "Carla");
}

TEST_F(Lists, ARenamedEntryMovesAndTheOthersStay) {
    ListEdit e;
    // Index 0 names the entry being edited, so the new call replaces N0AAA instead of adding a
    // third entry. With N0AAA gone, N0CCC moves up to 0 and N0ZZZ follows at 1, the value the save
    // returns.
    e.index = 0;
    e.record = Load(ListKind::User, "N0AAA");
    e.record.call = "N0ZZZ";
    EXPECT_EQ(SaveListEntry(e), 1);
    EXPECT_EQ(Calls(ListKind::User), (std::vector<std::string>{"N0CCC", "N0ZZZ"}));
    EXPECT_EQ(Load(ListKind::User, "N0ZZZ").nameLine, "Anna");
}

TEST_F(Lists, PasswordDataNeverReachesTheDialogAndIsKeptReplacedOrRemoved) {
    const StationRecord shown = RecordForDialog(Load(ListKind::Box, "N0BOX-5"));
    EXPECT_EQ(shown.Text(':'), "");
    EXPECT_EQ(shown.Text(';'), "");
    EXPECT_EQ(shown.Text('?'), "INFO.TXT");
    struct Case {
        std::string system, user;  // typed in
        bool clearSystem, clearUser;
        std::string wantSystem, wantUser;
    } cases[] = {
        {"", "", false, false, "SysSecret", "UserSecret"},  // untouched fields keep
        {"NewSys", "", false, false, "NewSys", "UserSecret"},
        {"", "", false, true, "NewSys", ""},
    };
    // The cases build on each other through the file: the third wants NewSys because the second
    // stored it, so their order matters. Each starts from the same blanked record. An empty
    // password field means keep, and only its clear flag turns that into a removal.
    for (const Case& c : cases) {
        ListEdit e;
        e.index = 0;
        e.record = shown;
        e.record.nameLine = "Box renamed";
        e.record.SetText(':', c.system);
        e.record.SetText(';', c.user);
        e.clearSystem = c.clearSystem;
        e.clearUser = c.clearUser;
        ASSERT_EQ(SaveListEntry(e), 0);
        const StationRecord stored = Load(ListKind::Box, "N0BOX-5");
        EXPECT_EQ(stored.Text(':'), c.wantSystem);
        EXPECT_EQ(stored.Text(';'), c.wantUser);
        EXPECT_EQ(stored.nameLine, "Box renamed");
    }
    // None of the saves may raise a message box; one that did is reported with its text.
    for (const test::UiCall& call : env.ui.calls)
        ADD_FAILURE() << call.caption << ": " << call.text;
}

TEST_F(Lists, SavingWithoutAUsableCallOrDeletingNothingIsRefused) {
    ListEdit e;
    e.record.call = "1:";
    EXPECT_EQ(SaveListEntry(e), -1);
    EXPECT_FALSE(DeleteListEntry(ListKind::User, -1));
    // One message for each refusal. The size check that follows shows that neither touched the
    // file, before a delete with a valid index takes out N0AAA.
    ASSERT_EQ(env.ui.calls.size(), 2u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResListSaveFailed));
    EXPECT_EQ(Calls(ListKind::User).size(), 2u);
    EXPECT_TRUE(DeleteListEntry(ListKind::User, 0));
    EXPECT_EQ(Calls(ListKind::User), (std::vector<std::string>{"N0CCC"}));
}

TEST_F(Lists, LookUpFindsTheUserListFirstThenTheBoxList) {
    struct Case {
        std::string call;
        CallList want;
        int told;  // resource text of the message, 0 none
    } cases[] = {
        {"N0AAA-7", CallList::User, 0},  // the user list ignores the SSID
        {"N0BOX-5", CallList::Box, 0},
        {"N0BOX-6", CallList::None, kResCallNotListed},  // the box list does not
        {"N0", CallList::None, kResCallTooShort},
    };
    for (const Case& c : cases) {
        // Messages add up in the fake, so they are dropped before each case for the count to be
        // that of a single look-up.
        env.ui.calls.clear();
        EXPECT_EQ(LookUpCall(c.call), c.want) << c.call;
        if (c.told == 0) {
            EXPECT_TRUE(env.ui.calls.empty()) << c.call;
        } else {
            ASSERT_EQ(env.ui.calls.size(), 1u) << c.call;
            EXPECT_EQ(env.ui.calls[0].caption, c.call);
            EXPECT_EQ(env.ui.calls[0].text, ResString(c.told));
        }
    }
}

TEST_F(Lists, BoxInfoFileNeedsANameAndTheFile) {
    StationRecord& r = ChannelRecord(1);
    ClearRecord(r);
    std::string path, title;
    EXPECT_FALSE(BoxInfoFile(1, path, title));
    EXPECT_TRUE(env.ui.calls.empty()) << "no name: nothing";
    // r refers to the channel's own record, so this assignment gives channel 1 its box entry. The
    // file name is now known but the file is not there yet, which brings one message with that
    // name as its caption.
    r = Load(ListKind::Box, "N0BOX-5");
    EXPECT_FALSE(BoxInfoFile(1, path, title));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, "INFO.TXT");
    test::WriteFile("INFO.TXT", "info\r\n");
    EXPECT_TRUE(BoxInfoFile(1, path, title));
    EXPECT_EQ(path, "INFO.TXT");
    EXPECT_NE(title.find("N0BOX-5"), std::string::npos) << title;
    ClearRecord(r);
}

TEST_F(Lists, AChangedNameReachesTheConnectedStationsTitle) {
    ResetChannelTable(3);
    Channels().slot[1].call = "N0AAA";
    ChannelRecord(1).call = "N0AAA";
    ListEdit e;
    e.index = 0;
    e.record = Load(ListKind::User, "N0AAA");
    SetFieldText(e.record, '!', "Anna Renamed");
    ASSERT_EQ(SaveListEntry(e), 0);
    // Empties the recorded messages, so the count below covers RefreshStationTitles alone.
    env.bus.Take();
    RefreshStationTitles();
    EXPECT_EQ(Channels().slot[1].windowTitle.str(), "(1) N0AAA - Anna Renamed");
    // The title carries the whole name line, while firstName takes only its first word.
    EXPECT_EQ(ChannelRecord(1).firstName, "Anna");
    EXPECT_EQ(env.bus.Count(WM_QV_CHANNEL_STATE), 1u);
    ClearRecord(ChannelRecord(1));
}

}  // namespace
}  // namespace qv
