/*
 * Checks the path from a key pressed in a session window to what goes out on the channel. A key
 * either scrolls or opens the input line, opening can be refused, and the finished line is sent as
 * a command or as text. A recording fake takes the place of the session, so the tests compare the
 * calls made, their arguments and their order. Settings, the channel table and the key activity
 * flag are global, so tests that depend on them reset them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "display/SessionInput.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Writes each outgoing call as one line of text, so a single comparison covers order and
// arguments. The two flags set what the session reports about itself; both start out permitting
// input.
struct Ops : ISessionOps {
    bool hostmode = true, accepts = true;
    std::vector<std::string> log;
    bool InHostmode() override { return hostmode; }
    bool AcceptsInput(int) override { return accepts; }
    void SendCommand(int ch, const std::string& c, bool echo) override {
        log.push_back("cmd " + std::to_string(ch) + " " + c + (echo ? " echo" : ""));
    }
    void SendText(int ch, const std::string& t, bool echo) override {
        log.push_back("data " + std::to_string(ch) + " " + t + (echo ? " echo" : ""));
    }
    void QueryOwnCall(int ch) override { log.push_back("i " + std::to_string(ch)); }
    void NoteOutgoingConnect(int ch) override { log.push_back("connect " + std::to_string(ch)); }
    void FlushPartialLine(int ch) override { log.push_back("flush " + std::to_string(ch)); }
    void SetConnectTextMode(int m) override { log.push_back("ctx " + std::to_string(m)); }
};

// The last field of a key is Ctrl. It turns PageDown into a jump to the end and Home into a jump
// to the top, while End without it moves a page to the right. Backspace comes in as 8 but starts
// the input line as 127.
TEST(SessionKeys, ScrollKeysAndKeysThatOpenInput) {
    using K = SessionKey;
    struct {
        K key;
        ScrollKey scroll;
        bool opens;
        int first;
    } cases[] = {
        {{K::kUp, 0, false}, ScrollKey::LineUp, false, 0},
        {{K::kPageDown, 0, true}, ScrollKey::ToEnd, false, 0},
        {{K::kHome, 0, true}, ScrollKey::ToTop, false, 0},
        {{K::kEnd, 0, false}, ScrollKey::PageRight, false, 0},
        {{K::kNone, 'a', false}, ScrollKey::None, true, 'a'},
        {{K::kNone, 'c', true}, ScrollKey::None, true, 3},  // Ctrl+C: the control code
        {{K::kEsc, 27, false}, ScrollKey::None, true, 27},
        {{K::kBackspace, 8, false}, ScrollKey::None, true, 127},
        {{K::kReturn, 13, false}, ScrollKey::None, true, 13},
        {{K::kOther, 0, false}, ScrollKey::None, false, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScrollKeyFor(c.key), c.scroll) << c.key.vkey;
        EXPECT_EQ(KeyOpensInput(c.key), c.opens) << c.key.vkey;
        // For keys that do not open the input line, the 0 in the table is only a filler and is not
        // compared.
        if (c.opens) {
            EXPECT_EQ(FirstInputChar(c.key), c.first);
        }
    }
}

TEST(SessionKeys, RefusalsInOrder) {
    Ops ops;
    EXPECT_EQ(CheckOpenInput(ops, 1, false, false, false), OpenRefusal::None);
    ops.accepts = false;
    EXPECT_EQ(CheckOpenInput(ops, 1, false, false, false), OpenRefusal::NoInput);
    EXPECT_EQ(CheckOpenInput(ops, 1, true, false, false),
              OpenRefusal::None);  // Esc: commands still go
    // Several reasons can hold at once and only the first is reported: attached focus comes before
    // another open input line.
    EXPECT_EQ(CheckOpenInput(ops, 1, true, true, true), OpenRefusal::AttachedFocus);
    EXPECT_EQ(CheckOpenInput(ops, 1, true, false, true), OpenRefusal::AnotherOpen);
    // Esc gets past a channel that takes no input, but not past missing hostmode.
    ops.hostmode = false;
    EXPECT_EQ(CheckOpenInput(ops, 1, true, false, false), OpenRefusal::NotHostmode);
    EXPECT_EQ(RefusalBox(OpenRefusal::NotHostmode), std::make_pair(5063, 5064));
}

TEST(SessionSend, CommandRules) {
    test::FakeEnv env;
    ResetChannelTable(5);
    Ops ops;
    EXPECT_EQ(ApplyCommandLine(ops, 1, "   ", false), CommandOutcome::Empty);
    EXPECT_EQ(ApplyCommandLine(ops, 1, "-", false), CommandOutcome::ConnectTextAway);
    EXPECT_EQ(ApplyCommandLine(ops, 1, " +", false), CommandOutcome::ConnectTextPresent);
    // Plus and minus are handled locally: they set the connect text mode and no command goes out.
    // The blank line before them left no entry either.
    EXPECT_EQ(ops.log, (std::vector<std::string>{"ctx 2", "ctx 1"}));
    ops.log.clear();
    EXPECT_EQ(ApplyCommandLine(ops, 2, "  c N0BBS", true), CommandOutcome::Sent);
    // Leading blanks are stripped. The connect is noted before the command goes out, and the own
    // call is queried after it.
    EXPECT_EQ(ops.log, (std::vector<std::string>{"connect 2", "cmd 2 c N0BBS echo", "i 2"}));
    EXPECT_EQ(Channels().slot[2].linkQueryCounter.load(), kLinkQueryNow);
    ops.log.clear();
    EXPECT_EQ(ApplyCommandLine(ops, 1, "C", false),
              CommandOutcome::Sent);  // too short for a connect
    // The first entry is the command itself, so no connect was noted for a C without a call.
    EXPECT_EQ(ops.log.front(), "cmd 1 C");
    EXPECT_TRUE(env.ui.calls.empty());
    // The warning does not hold the command back: one message appears and the command is still
    // sent.
    EXPECT_EQ(ApplyCommandLine(ops, 1, "I N0CALL", false), CommandOutcome::SentWithWarning);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    // Second from the end, because one more call follows the command.
    EXPECT_EQ(ops.log[ops.log.size() - 2], "cmd 1 I N0CALL");
}

// An empty line counts as being at the prompt. Otherwise the whole prompt has to match, so ":>"
// fails on a line ending in "0>", and a line shorter than the prompt fails too.
TEST(SessionSend, PromptTestOfTheEchoDefault) {
    struct {
        const char* line;
        const char* prompt;
        bool want;
    } cases[] = {{"N0BBS>", ">", true},     {"", ">", true},     {"text", ">", false},
                 {"DB0X:N0>", ":>", false}, {"x=>", "=>", true}, {">", ">>", false},
                 {"abc>>>", ">>>", false}};
    for (auto c : cases)
        EXPECT_EQ(PromptAtEnd(c.line, c.prompt), c.want) << c.line << " " << c.prompt;
}

TEST(SessionSend, InputLineGetsCrAndFlushesPartialLine) {
    Ops ops;
    ApplyInputLine(ops, 3, "hello\rworld", true);
    // The CR inside the text stays as it is and one more closes it; the flush comes only after the
    // text is sent.
    EXPECT_EQ(ops.log, (std::vector<std::string>{"data 3 hello\rworld\r echo", "flush 3"}));
}

TEST(SessionKeys, KeyActivityBringsTheOperatorBack) {
    SetDefaults(1024, 768);
    // Reading the flag clears it, so this drops activity left over from an earlier test.
    TakeKeyActivity();
    Cfg().CtxAutoChange = 1;
    Cfg().CtxActive = 2;
    EXPECT_TRUE(NoteKeyActivity());
    EXPECT_EQ(Cfg().CtxActive, 1);
    // The result tells whether the presence mode changed, not whether a key was noted; the
    // activity flag is still set, as the next check shows.
    EXPECT_FALSE(NoteKeyActivity());  // present already
    EXPECT_TRUE(TakeKeyActivity());
    EXPECT_FALSE(TakeKeyActivity());
    Cfg().CtxAutoChange = 0;
    Cfg().CtxActive = 2;
    // With CtxAutoChange off a key changes nothing: the mode stays 2 and no activity is recorded.
    EXPECT_FALSE(NoteKeyActivity());
    EXPECT_EQ(Cfg().CtxActive, 2);
    EXPECT_FALSE(TakeKeyActivity());
}

}  // namespace
}  // namespace qv
