// Text macros and the phrase files.
#include <gtest/gtest.h>

#include "SendFixture.h"
#include "config/IniFile.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TimeTexts.h"
#include "services/lists/StationRecord.h"
#include "services/send/Macros.h"
#include "services/send/Phrases.h"

namespace qv::test {
namespace {

// Checks the expansion of % macros and the phrase files QVLK.FL0 and up that may contain them.
// ExpandMacros draws on the channel's slot, its station record and the fake clock, all set here to
// fixed values. ReadPhrase loads a file from the working directory and expands it on request, and
// file errors show up as boxes recorded by the fake UI.
class Macros : public SendTest {
  protected:
    void SetUp() override {
        SendTest::SetUp();
        env.clock.Set(WallTime{1997, 3, 12, 14, 5, 9, 0});
        ChannelSlot& s = Channels().slot[1];
        s.connectPath = "N0CALL via N0DIGI";
        // Connected at 13:00:00 with the clock at 14:05:09, so %H gives 01:05:09.
        s.connectTime = static_cast<int32_t>(TenthsOfYear(WallTime{1997, 3, 12, 13, 0, 0, 0}));
        StationRecord& r = ChannelRecord(1);
        ClearRecord(r);
        r.call = "N0CALL";
        r.nameLine = "Hans Meier";
        r.firstName = "Hans";
    }
};

TEST_F(Macros, EachMacroIsReplacedAndEverythingElseCopied) {
    Cfg().CtxActive = 2;
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"%C %c", "N0CALL N0CALL"},
        {"100%% sure", "100% sure"},
        {"%N", "Hans"},
        {"%D %T", "12.03.97 14:05:09"},
        {"%H", "01:05:09"},
        {"%K|%L", "1|N0CALL via N0DIGI"},
        {"%S %Y", "N0AAA-1 N0AAA"},
        {"%B", "\a"},
        {"%V", kVersionText},
        {"%W", ResString(kResCtxAway)},
        {"%U", ""},  // in the user list
        {"%Q%Z", ""},
        {"5%! 7% %", "5%! 7% %"},  // not a letter: copied
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandMacros(c.in, 1, 510), c.out) << c.in;
    // With the record cleared the station counts as unknown, and %U changes from empty to the
    // new-user text.
    ClearRecord(ChannelRecord(1));
    EXPECT_EQ(ExpandMacros("%U", 1, 510), ResString(kResCtxNewUser));
}

TEST_F(Macros, StopAtTheLimit) {
    // The limit counts characters of the result, not of the input, and may cut a macro's value:
    // "ab" leaves room for three of N0CALL.
    EXPECT_EQ(ExpandMacros("ab%Ccd", 1, 5), "abN0C");
    EXPECT_EQ(ExpandMacros(std::string(600, 'x'), 1, 510).size(), 510u);
}

TEST_F(Macros, TimeSinceTheConnectNeverGoesNegativeAcrossTheNewYear) {
    // The connect time is a count within the year, so the new year's value is smaller than the old
    // one. The difference must still come out as 10 minutes to midnight plus 10:30 after it.
    Channels().slot[1].connectTime =
        static_cast<int32_t>(TenthsOfYear(WallTime{1997, 12, 31, 23, 50, 0, 0}));
    env.clock.Set(WallTime{1998, 1, 1, 0, 10, 30, 0});
    EXPECT_EQ(ExpandMacros("%H", 1, 510), "00:20:30");
}

class Phrases : public SendTest {};

TEST_F(Phrases, LinesEndInCrAndAreExpandedWhenAsked) {
    File("QVLK.FL3", "Hello %C\r\nbye\n");
    // CR LF and a bare LF both turn into a single CR.
    EXPECT_EQ(ReadPhrase(3, 1, true, 1000), "Hello N0CALL\rbye\r");
    EXPECT_EQ(ReadPhrase(3, 1, false, 1000), "Hello %C\rbye\r");
    // Reaching the limit drops the last character.
    EXPECT_EQ(ReadPhrase(3, 1, false, 5), "Hell");
    // Command 903 stands for phrase 3; 910 lies past the phrase commands.
    EXPECT_EQ(PhraseOfCommand(903), 3);
    EXPECT_EQ(PhraseOfCommand(910), kPhraseNone);
    EXPECT_TRUE(env.ui.calls.empty());
}

TEST_F(Phrases, MissingFileGivesEmptyTextAndTheOpenErrorBox) {
    EXPECT_EQ(ReadPhrase(7, 1, true, 1000), "");
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, "QVLK.FL7");
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileOpenFailed));
    EXPECT_EQ(ReadPhrase(kPhraseNone, 1, true, 1000), "");
}

TEST_F(Phrases, WriteRemovesCarriageReturnsAndReadsBack) {
    ASSERT_TRUE(WritePhrase("one\r\ntwo\r\n", 0));
    // The file holds bare LF, and ReadPhrase turns each into CR, so the text read back differs
    // from the text written.
    EXPECT_EQ(ReadFile(dir.File("QVLK.FL0")), "one\ntwo\n");
    EXPECT_EQ(ReadPhrase(0, 1, false, 1000), "one\rtwo\r");
    EXPECT_FALSE(WritePhrase("x", 0, dir.File("no/such/dir")));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileCreateFailed));
}

}  // namespace
}  // namespace qv::test
