/*
 * Runs the station list functions on real files in a temporary folder: insert, look up, load,
 * change and delete, then the table of box types. Entries are addressed by their index in the
 * file, which FindEntry gets from a call and LoadEntry, ChangeEntry and DeleteCall take. An index
 * holds only until the next change of the list, since entries are kept in order of their calls.
 * Results are read back through the list functions or compared with the raw file text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "services/lists/BoxTypes.h"
#include "services/lists/EntryFile.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::FakeEnv;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Two entries in call order, with room for a CALLB between them.
const char* kUserList =
    "=CALLA\r\n!Anna Smith\r\n%\r\n&\r\n:\r\n*\r\n+\r\n-\r\n>\r\n\r\n"
    "=CALLC\r\n!Carl\r\n%\r\n&\r\n:\r\n*\r\n+\r\n-//d\r\n>\r\n\r\n";

StationRecord User(const std::string& call, const std::string& name) {
    StationRecord r;
    r.call = call;
    r.nameLine = name;
    return r;
}

// InsertToFile returns the new number of entries: two are there, so the inserts give 3, 4 and 5.
// They land in the middle, at the front and at the end. The order ignores case, or "callb" would
// come behind CALLZ.
TEST(EntryFile, InsertKeepsCallOrderAndLoadsBack) {
    FakeEnv env;
    TempDir dir;
    const std::string file = dir.File("QVLK.USR");
    WriteFile(file, kUserList);
    EXPECT_EQ(InsertToFile(User("callb", "Bert Brown"), file), 3);
    EXPECT_EQ(InsertToFile(User("CALL0", "Zero"), file), 4);
    EXPECT_EQ(InsertToFile(User("CALLZ", "Last"), file), 5);

    std::vector<std::string> calls;
    ASSERT_TRUE(ListCalls(file, calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"CALL0", "CALLA", "callb", "CALLC", "CALLZ"}));

    StationRecord r;
    ASSERT_TRUE(LoadEntry(FindEntry("CALLB", file, ListKind::User), file, ListKind::User, r));
    EXPECT_EQ(r.call, "callb");
    EXPECT_EQ(r.nameLine, "Bert Brown");
    // The first name is not set by User; it is derived from the name line on loading.
    EXPECT_EQ(r.firstName, "Bert");
    ASSERT_TRUE(LoadEntry(FindEntry("CALLC", file, ListKind::User), file, ListKind::User, r));
    EXPECT_EQ(r.Text('-'), "//d");
    // No temporary file is left beside the list.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(env.ui.calls.empty());
}

TEST(EntryFile, LookupByKind) {
    TempDir dir;
    const std::string file = dir.File("list");
    // Indexes: N0ABC 0, N0CALL-5 1, N0CALL 2, N0CALLX 3. The comment line holds "=N0CALL" too, but
    // not at its start, and must not count as an entry.
    WriteFile(file,
              "# comment =N0CALL\n=N0ABC\n!x\n\n=N0CALL-5\n!1\n\n=N0CALL\n!y\n\n=N0CALLX\n!z\n");
    struct Case {
        const char* call;
        ListKind kind;
        int index;
    } cases[] = {
        {"N0CALL-5", ListKind::User, 1},  // the user list ignores the SSID: first "=N0CALL"
        {"N0CALL-5", ListKind::Box, 1},  {"N0CALL", ListKind::Box, 2},
        {"n0call", ListKind::User, 1},   {"1:N0ABC", ListKind::User, 0},
        {"N0CALLX", ListKind::User, 3},  {"N0CALL-7", ListKind::Box, -1},
        {"A", ListKind::User, -1},       {"", ListKind::User, -1},
        {"N0ZZZ", ListKind::User, -1},
    };
    // Box lookups compare the SSID, so N0CALL-7 finds nothing there. A channel prefix as in
    // "1:N0ABC" is skipped, and a longer call such as N0CALLX is no match for N0CALL.
    for (const Case& c : cases) EXPECT_EQ(FindEntry(c.call, file, c.kind), c.index) << c.call;
    EXPECT_EQ(FindEntry("N0ABC", dir.File("missing"), ListKind::User), -1);
}

// A station that names itself "=N0OP" (remote name command) plants that
// text in its own entry; N0OP's lookup must still find N0OP's record.
TEST(EntryFile, PlantedKeyInAFieldIsNoEntry) {
    FakeEnv env;
    TempDir dir;
    const std::string file = dir.File("QVLK.USR");
    WriteFile(file, "=N0OP\r\n!Operator\r\n\r\n");
    StationRecord bad = User("N0BAD", "=N0OP");
    // The line breaks would put "=N0OP" at the start of a line, exactly where a key stands.
    bad.SetText('>', "x\r\n=N0OP\r\n!Fake");
    ASSERT_GE(InsertToFile(bad, file), 0);
    // N0AAA sorts before the others, so this insert has to carry the planted text along when it
    // puts the new entry in front.
    ASSERT_GE(InsertToFile(User("N0AAA", "Early"), file), 0);

    StationRecord r;
    ASSERT_TRUE(LoadEntry(FindEntry("N0OP", file, ListKind::User), file, ListKind::User, r));
    EXPECT_EQ(r.call, "N0OP");
    EXPECT_EQ(r.nameLine, "Operator");
    std::vector<std::string> calls;
    ASSERT_TRUE(ListCalls(file, calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"N0AAA", "N0BAD", "N0OP"}));
}

TEST(EntryFile, ChangeAndDeleteTouchOnlyTheirEntry) {
    FakeEnv env;
    TempDir dir;
    const std::string file = dir.File("QVLK.USR");
    WriteFile(file, kUserList);
    // A new call moves the entry; it is never missing in between.
    ASSERT_TRUE(ChangeEntry(0, User("CALLD", "Anna Smith"), file));
    std::vector<std::string> calls;
    ASSERT_TRUE(ListCalls(file, calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"CALLC", "CALLD"}));
    StationRecord r;
    ASSERT_TRUE(LoadEntry(1, file, ListKind::User, r));
    EXPECT_EQ(r.nameLine, "Anna Smith");

    ASSERT_TRUE(DeleteCall(0, file));
    ASSERT_TRUE(ListCalls(file, calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"CALLD"}));
    // The list has one entry left; an index past its end is refused, not clamped.
    EXPECT_FALSE(DeleteCall(5, file));
    EXPECT_FALSE(ChangeEntry(3, User("CALLQ", ""), file));
}

TEST(EntryFile, BoxEntryRoundTrip) {
    FakeEnv env;
    TempDir dir;
    const std::string file = dir.File("QVLK.BXL");
    // The empty file has to exist, as an insert into a missing list fails.
    WriteFile(file, "");
    StationRecord b;
    b.kind = ListKind::Box;
    b.call = "N0BBS-8";
    b.boxType = 2;
    b.promptFlag = 1;
    b.nameLine = "Club box";
    b.SetText(':', "SYSPASS");
    b.SetText(';', "USERPASS");
    b.SetText('?', "BOX.INF");
    b.SetText('{', ">");
    ASSERT_EQ(InsertToFile(b, file), 1);
    StationRecord r;
    ASSERT_TRUE(LoadEntry(FindEntry("N0BBS-8", file, ListKind::Box), file, ListKind::Box, r));
    EXPECT_EQ(r.call, "N0BBS-8");
    EXPECT_EQ(r.boxType, 2);
    EXPECT_EQ(r.promptFlag, 1);
    EXPECT_EQ(r.nameLine, "Club box");
    for (char tag : std::string(":;?{")) EXPECT_EQ(r.Text(tag), b.Text(tag)) << tag;
    // In a box entry "!" holds the box type and "<" the prompt flag, while a user entry has the
    // name behind "!". The key keeps its SSID.
    EXPECT_EQ(ReadFile(file).substr(0, 17), "=N0BBS-8\r\n!2\r\n<1\r");
}

TEST(EntryFile, RefusedChangesLeaveTheListAlone) {
    FakeEnv env;
    TempDir dir;
    const std::string file = dir.File("QVLK.USR");
    WriteFile(file, kUserList);

    // Another thread holds the user-file lock beyond the time-out.
    std::atomic<bool> held{false}, done{false};
    // The holder keeps the lock until done is set. The main thread first waits for held, so the
    // calls below surely meet a taken lock.
    std::thread holder([&] {
        UserFileLock().Request();
        held = true;
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        UserFileLock().Release();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The last argument is the time-out. EXPECT rather than ASSERT matters here: an early return
    // would destroy the thread unjoined and end the program.
    EXPECT_EQ(InsertToFile(User("CALLB", "x"), file, 20), -1);
    EXPECT_FALSE(DeleteCall(0, file, 20));
    // Must come before join, which would otherwise wait for ever.
    done = true;
    holder.join();
    EXPECT_EQ(ReadFile(file), kUserList);

    // A list that cannot be read is not created anew.
    EXPECT_EQ(InsertToFile(User("CALLB", "x"), dir.File("none")), -1);
    // Exactly one message, from the missing list: the two time-outs before it brought up none.
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, "InsertToFile.fopen r failed.");
    // A call without a key is refused.
    EXPECT_EQ(InsertToFile(User("-", "x"), file), -1);
    EXPECT_EQ(ReadFile(file), kUserList);
}

// The three digits are system scheme, user scheme and onward flag: "231" gives number, date and
// true, "30x" gives no user scheme and false. The comment and the too short "12" use up no index,
// so DieBox is type 0.
TEST(BoxTypes, ColumnsAndSkippedLines) {
    TempDir dir;
    const std::string file = dir.File("QVLK.BTY");
    WriteFile(file, "# comment line\r\n12\r\n231 DieBox\r\n110 BayCom\r\n30x RMNC node\r\n");
    BoxTypeTable t;
    ASSERT_TRUE(ReadBoxTypes(file, t));
    ASSERT_EQ(t.types.size(), 3u);
    EXPECT_EQ(t.types[0].systemScheme, kSchemeNumber);
    EXPECT_EQ(t.types[0].userScheme, kSchemeDate);
    EXPECT_TRUE(t.types[0].onward);
    EXPECT_EQ(t.types[0].name, "DieBox");
    EXPECT_FALSE(t.types[2].onward);
    EXPECT_EQ(t.types[2].userScheme, kSchemeNone);
    // Three types have indexes 0 to 2, so 3 is the first one outside.
    EXPECT_EQ(t.Find(3), nullptr);
    EXPECT_EQ(t.Find(-1), nullptr);

    std::string many;
    for (int i = 0; i < 40; ++i) many += "110 Type " + std::to_string(i) + "\n";
    WriteFile(file, many);
    ASSERT_TRUE(ReadBoxTypes(file, t));
    // Rows beyond kMaxBoxTypes are dropped without failing the read. The three types from before
    // are gone too, as each read fills the table anew.
    EXPECT_EQ(t.types.size(), static_cast<size_t>(kMaxBoxTypes));
    EXPECT_FALSE(ReadBoxTypes(dir.File("none"), t));
    // A failed read leaves the table empty and not with its former types.
    EXPECT_TRUE(t.types.empty());
}

}  // namespace
}  // namespace qv
