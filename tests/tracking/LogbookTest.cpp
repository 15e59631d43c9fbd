/*
 * Exercises the logbook from the format of one line up to whole files that are damaged, missing or
 * replaced by something else. Tests seed a file at LogbookPath(), set the clock and the slots, let
 * WriteLogEntry or CheckLog work on it and read it back with Log(). An open entry is a line of
 * fixed columns with a mark at column 18 and the channel in braces at column 39. A connect appends
 * such a line, while a close overwrites columns 17 to 41 in place, so the file keeps its size and
 * the other lines their offsets.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "TrackingFixture.h"
#include "tracking/LogLines.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

const char kMark = static_cast<char>(0xF6);

class LogbookTest : public TrackingTest {
  protected:
    // An open entry as the program writes it.
    std::string Entry(int day, int channel, const char* partner) {
        // Only day, channel and partner vary, so an entry is 63 characters plus the partner's
        // length: 61 fixed columns and a blank on either side of the partner. The tests that aim
        // at a byte window rely on this.
        return FormatLogEntry(WallTime{1997, 2, day, 10, 11, 12, 0}, channel, "N0AAA", " - ",
                              partner);
    }
    size_t Boxes(const char* kind) {
        size_t n = 0;
        for (const UiCall& c : env.ui.calls) n += c.kind == kind;
        return n;
    }
};

TEST_F(LogbookTest, EntryColumns) {
    std::string line =
        FormatLogEntry(WallTime{1997, 2, 1, 10, 11, 12, 0}, 3, "N0AAA", "2m", "N0CALL via N0DIGI");
    // The columns add up as 17 for the start time, a blank, the mark, 20 blanks that a close fills
    // with the end time, 3 for the tag, then 9 and 10 for two right-aligned fields, which puts the
    // partner's leading blank at 61.
    EXPECT_EQ(line.substr(0, 17), "01.02.97 10:11:12");
    EXPECT_EQ(line[17], ' ');
    EXPECT_EQ(line[18], kMark);
    EXPECT_EQ(line.substr(19, 20), std::string(20, ' '));
    EXPECT_EQ(line.substr(39, 3), "{3}");
    EXPECT_EQ(line.substr(42, 9), "    N0AAA");
    EXPECT_EQ(line.substr(51, 10), "        2m");
    EXPECT_EQ(line.substr(61), " N0CALL via N0DIGI ");
    EXPECT_TRUE(IsOpenEntry(line, 3));
    EXPECT_FALSE(IsOpenEntry(line, 2));
    EXPECT_EQ(FormatLogEntry({}, 10, "", "", "X").substr(39, 3), "{A}");
    // Line breaks from outside never split an entry.
    std::string hostile = FormatLogEntry({}, 2, "N0\nAAA", "\r", "X\r\n01.02.97 10:11:12");
    EXPECT_EQ(hostile.find_first_of("\r\n"), std::string::npos);
}

TEST_F(LogbookTest, PartnerField) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"(3) CONNECTED to N0CALL via N0DIGI", kEvConnected, "N0CALL via N0DIGI"},
        {"(1) VIACONNECTED to N0CALL - 01.02.97 10:11:12", kEvViaConnected,
         "N0CALL (via: N0NODE-1 via N0DIGI)"},
        {"(1) connected TO n0low", kEvConnected, "n0low"},
        {"no target here", kEvConnected, "no target here"},
    };
    // The path argument shows up only in the kEvViaConnected case, where the time behind the call
    // is cut off as well. The search for the target ignores case, and a status without one is
    // taken over whole.
    for (auto [status, event, partner] : cases)
        EXPECT_EQ(PartnerField(status, event, "N0NODE-1 via N0DIGI"), partner) << status;
}

TEST_F(LogbookTest, ConnectAndDisconnectMakeOneClosedLine) {
    SetTime(1, 2, 1997, 10, 11, 12);
    ASSERT_TRUE(WriteLogEntry(3, "N0AAA", " - ", "(3) CONNECTED to N0CALL", kEvConnected));
    EXPECT_EQ(Boxes("timed"), 1u);  // the logbook was created
    SetTime(1, 2, 1997, 11, 0, 5);
    ASSERT_TRUE(WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0CALL", kEvDisconnected));

    std::string log = Log();
    EXPECT_EQ(log.rfind("        *** Packet Radio Logbook  -  Quorvalink/2 ***\r\n\r\n", 0), 0u);
    EXPECT_NE(log.find("\r\n" + std::string(79, '-') + "\r\n"), std::string::npos);
    EXPECT_NE(log.back(), '\n');  // each entry brings its own line end
    std::vector<std::string> lines = Lines(log);
    const std::string& e = lines.back();
    EXPECT_EQ(e.substr(0, 17), "01.02.97 10:11:12");
    // The 25 characters from column 17 are replaced one for one: 20 for the dash and the end time,
    // then two blanks and (3) where {3} stood. The start time before them and the partner behind
    // them stay.
    EXPECT_EQ(e.substr(17, 20), " - 01.02.97 11:00:05");
    EXPECT_EQ(e.substr(37, 5), "  (3)");
    EXPECT_EQ(e.substr(62), "N0CALL ");
    EXPECT_EQ(e.find('{'), std::string::npos);
}

TEST_F(LogbookTest, OtherStatusWritesNothing) {
    EXPECT_TRUE(WriteLogEntry(1, "N0AAA", " - ", "(1) BUSY fm N0CALL", kEvOtherStatus));
    EXPECT_FALSE(std::filesystem::exists(LogbookPath()));
}

TEST_F(LogbookTest, CloseTakesTheMostRecentOpenEntryOfTheChannel) {
    std::string head = "header\r\n---";
    WriteFile(LogbookPath(), head + "\r\n" + Entry(1, 2, "N0NODE") + "\r\n" + Entry(1, 3, "N0XXX") +
                                 "\r\n" + Entry(2, 2, "N0CALL (via: N0NODE)"));
    SetTime(3, 2, 1997, 8, 0, 0);
    // A reconnect ends the newest open entry of channel 2 and adds none: two header lines and
    // three entries still make five lines. The entry of channel 3 lies between the two candidates
    // to show that the tag decides.
    ASSERT_TRUE(WriteLogEntry(2, "N0AAA", " - ", "(2) RECONNECTED to N0NODE", kEvReconnected));
    std::vector<std::string> lines = Lines(Log());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(IsOpenEntry(lines[2], 2));
    EXPECT_TRUE(IsOpenEntry(lines[3], 3));
    EXPECT_EQ(lines[4].substr(17, 25), " - 03.02.97 08:00:00  (2)");
    // The next close takes the older one.
    ASSERT_TRUE(WriteLogEntry(2, "N0AAA", " - ", "(2) DISCONNECTED fm N0NODE", kEvDisconnected));
    lines = Lines(Log());
    EXPECT_EQ(lines[2].substr(17, 25), " - 03.02.97 08:00:00  (2)");
    EXPECT_TRUE(IsOpenEntry(lines[3], 3));
}

TEST_F(LogbookTest, FilesOfOtherShapes) {
    struct Shape {
        const char* name;
        std::string before;
    };
    const std::string e3 = Entry(1, 3, "N0CALL");
    const Shape shapes[] = {
        {"no header", e3},
        {"LF line ends", "header\n\n---\n" + e3},
        {"truncated last line", "header\r\n" + e3 + "\r\n01.02.97 10:1"},
        {"truncated open entry", "header\r\n" + e3 + "\r\n" + Entry(1, 3, "N0ZZZ").substr(0, 30)},
        {"empty", ""},
    };
    // Each shape gets a connect on channel 1, which appends, and then a disconnect on channel 3,
    // which rewrites e3 where it exists. The cut shapes check that the new entry starts on its own
    // line and that a mark without its tag is not taken for an open entry.
    for (const Shape& s : shapes) {
        WriteFile(LogbookPath(), s.before);
        SetTime(5, 2, 1997, 9, 0, 0);
        ASSERT_TRUE(WriteLogEntry(1, "N0AAA", " - ", "(1) CONNECTED to N0NEW", kEvConnected))
            << s.name;
        WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0CALL", kEvDisconnected);
        std::string after = Log();
        std::vector<std::string> lines = Lines(after);
        // Whatever was there is still there, byte for byte, except the close.
        int closed = 0, opened = 0;
        for (const std::string& l : lines) {
            // The size test comes first because substr throws when its start lies beyond the end,
            // and a cut line can be shorter than 17 characters.
            if (l.size() > 41 && l.substr(17, 25) == " - 05.02.97 09:00:00  (3)") ++closed;
            if (IsOpenEntry(l, 1)) {
                ++opened;
                EXPECT_EQ(l.substr(0, 17), "05.02.97 09:00:00") << s.name;
            }
        }
        EXPECT_EQ(opened, 1) << s.name;
        if (s.before.find(e3) != std::string::npos) {
            EXPECT_EQ(closed, 1) << s.name;
            std::string expect = s.before;
            expect.replace(expect.find(e3) + 17, 25, " - 05.02.97 09:00:00  (3)");
            EXPECT_EQ(after.substr(0, expect.size()), expect) << s.name;
        } else {
            EXPECT_EQ(closed, 0) << s.name;
        }
        // A file kept in LF ends gets LF ends.
        bool lf =
            s.before.find("\r\n") == std::string::npos && s.before.find('\n') != std::string::npos;
        // The search starts at the old size, so only the appended bytes are judged. A file without
        // any line end is expected to get CR LF.
        EXPECT_EQ(after.find("\r\n", s.before.size()) == std::string::npos, lf) << s.name;
    }
}

TEST_F(LogbookTest, UnusableLogbookIsReportedAndLosesNothing) {
    SetLogbookPath(dir.File("missing/QVLK.LOG"));
    EXPECT_FALSE(WriteLogEntry(1, "N0AAA", " - ", "(1) CONNECTED to N0CALL", kEvConnected));
    EXPECT_EQ(Boxes("box"), 1u);
    EXPECT_FALSE(WriteLogEntry(1, "N0AAA", " - ", "(1) DISCONNECTED fm N0CALL", kEvDisconnected));
    EXPECT_EQ(Boxes("box"), 2u);
    EXPECT_FALSE(LogHasOpenEntry(1, "N0CALL"));
    EXPECT_EQ(CheckLog(), -1);
    // A directory in the logbook's place.
    SetLogbookPath(dir.path());
    EXPECT_FALSE(WriteLogEntry(1, "N0AAA", " - ", "(1) CONNECTED to N0CALL", kEvConnected));
}

TEST_F(LogbookTest, ALinkAtTheLogbooksNameIsNotFollowed) {
    WriteFile(dir.File("victim"), "precious");
    std::filesystem::create_symlink(dir.File("victim"), LogbookPath());
    EXPECT_FALSE(WriteLogEntry(1, "N0AAA", " - ", "(1) CONNECTED to N0CALL", kEvConnected));
    EXPECT_FALSE(WriteLogEntry(1, "N0AAA", " - ", "(1) DISCONNECTED fm N0CALL", kEvDisconnected));
    CheckLog();
    EXPECT_EQ(ReadFile(dir.File("victim")), "precious");
}

TEST_F(LogbookTest, CloseWithoutOpenEntryChangesNothing) {
    // A tag inside a partner field is not an entry.
    const std::string before = "h\r\n" + Entry(1, 2, "N0CALL {3} x") + "\r\n" + Entry(1, 1, "(3)");
    WriteFile(LogbookPath(), before);
    EXPECT_FALSE(WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0CALL", kEvDisconnected));
    EXPECT_EQ(Log(), before);
    EXPECT_EQ(env.ui.calls.size(), 0u);
    // Without this setting a missing entry is silent; with it, the same call still fails but adds
    // one timed note. The file stays untouched either way.
    Cfg().InfQSOnotFound = 1;
    EXPECT_FALSE(WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0CALL", kEvDisconnected));
    EXPECT_EQ(Boxes("timed"), 1u);
    EXPECT_EQ(Log(), before);
}

TEST_F(LogbookTest, DisconnectWithoutLogbookCreatesItAndFindsNoEntry) {
    // A logbook moved away while a link was up: the close starts a new one,
    // as a connect would, and reports the missing entry only as a note.
    Cfg().InfQSOnotFound = 1;
    EXPECT_FALSE(WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0CALL", kEvDisconnected));
    EXPECT_EQ(Boxes("box"), 0u);
    ASSERT_EQ(Boxes("timed"), 2u);
    EXPECT_EQ(env.ui.calls[0].caption, TrackResString(5269));
    EXPECT_EQ(env.ui.calls[1].caption, TrackResString(5271));
    EXPECT_EQ(Log().rfind("        *** Packet Radio Logbook", 0), 0u);
    EXPECT_EQ(Log().find(kMark), std::string::npos);
}

TEST_F(LogbookTest, EntryTooFarBackIsNotClosed) {
    std::string before = "h\r\n" + Entry(1, 3, "N0OLD");
    // Each filler takes 71 bytes with its line end and has '-' at column 18, so it is not open.
    // With 130 of them the file is 9301 bytes long: the entry at offset 3 is out of reach for a
    // close, although the 10000 bytes that CheckLog looks at would still hold it.
    for (int i = 0; i < 130; ++i) before += "\r\n" + Entry(1, 1, "N0FILL").replace(18, 1, "-");
    ASSERT_GT(before.size(), 8000u + 120u);
    ASSERT_LT(before.size(), 10000u);
    WriteFile(LogbookPath(), before);
    EXPECT_FALSE(WriteLogEntry(3, "N0AAA", " - ", "(3) DISCONNECTED fm N0OLD", kEvDisconnected));
    EXPECT_TRUE(Log() == before);
    // Reported with a box even without InfQSOnotFound, unlike a missing entry in a short file.
    EXPECT_EQ(Boxes("box"), 1u);
}

TEST_F(LogbookTest, OpenEntryLookup) {
    std::string closed = Entry(1, 2, "N0GONE");
    closed.replace(17, 25, CloseText({}, 2));
    WriteFile(LogbookPath(),
              "h\r\n" + Entry(1, 2, "N0NODE") + "\r\n" + closed + "\n" + Entry(1, 3, "N0THREE"));
    const std::tuple<int, const char*, bool> cases[] = {
        {2, "N0NODE", true},  {2, "n0node", true}, {2, "N0GONE", false}, {3, "N0NODE", false},
        {3, "N0THREE", true}, {2, "", false},      {2, "N0AAA", false},  // the own call column is
                                                                         // not the partner
    };
    for (auto [ch, call, found] : cases) EXPECT_EQ(LogHasOpenEntry(ch, call), found) << ch << call;
}

TEST_F(LogbookTest, CheckLogRestoresLiveLinksAndClosesVanishedOnes) {
    // An old open entry of channel 1 beyond the last 10000 bytes stays as it is.
    std::string old = Entry(1, 1, "N0VERYOLD");
    std::string text = "h\r\n" + old;
    // The 160 fillers of 71 bytes push the first entry out of the window: the text has 11590
    // bytes, so its last 10000 begin at offset 1590, far behind the end of that entry at 75.
    for (int i = 0; i < 160; ++i) text += "\r\n" + Entry(1, 4, "N0FILL").replace(18, 1, "-");
    std::string e1 = Entry(3, 1, "N0GONE");
    std::string e2 = FormatLogEntry(WallTime{1997, 3, 2, 13, 14, 15, 0}, 2, "N0AAA", " - ",
                                    "N0LIVE-2 via N0DIGI");
    text += "\r\n" + e1 + "\r\n" + e2;
    WriteFile(LogbookPath(), text);
    Slot(1).link.LinkState = 0;
    Slot(2).link.LinkState = 4;
    Slot(3).link.LinkState = 0;

    EXPECT_EQ(CheckLog(), 1);
    EXPECT_EQ(Slot(2).call, "N0LIVE-2");
    // ConnectTimeOf takes the day before the month, WallTime the month before the day; 2 March has
    // different numbers for the two, so a swap would show.
    EXPECT_EQ(Slot(2).connectTime, ConnectTimeOf(2, 3, 13, 14, 15));

    std::string after = Log();
    ASSERT_GT(text.size() - 10000, 3 + old.size());
    ASSERT_EQ(after.size(), text.size());
    EXPECT_EQ(after.find(old), 3u);
    std::vector<std::string> lines = Lines(after);
    const std::string& closed = lines[lines.size() - 2];
    // CheckLog puts a '?' at column 20 instead of an end time and leaves the blanks behind it.
    // With the dash and the two brackets of the tag that makes four changed bytes.
    EXPECT_EQ(closed[18], '-');
    EXPECT_EQ(closed[20], '?');
    EXPECT_EQ(closed.substr(39, 3), "(1)");
    EXPECT_EQ(closed.substr(62), "N0GONE ");
    EXPECT_TRUE(IsOpenEntry(lines.back(), 2));
    // Nothing else moved.
    std::string expect = text;
    expect[text.find(e1) + 18] = '-';
    expect[text.find(e1) + 20] = '?';
    expect[text.find(e1) + 39] = '(';
    expect[text.find(e1) + 41] = ')';
    EXPECT_TRUE(after == expect);
}

TEST_F(LogbookTest, CheckLogSkipsTheLineCutByItsWindow) {
    // The window of the last 10000 bytes starts inside a line whose rest
    // looks exactly like an open entry: that fragment is not an entry.
    std::string body = Entry(1, 1, "N0FRAG");
    while (body.size() < 10000 - 80) body += "\r\n" + std::string(70, 'y');
    // The loop stops at 9933 bytes; two for the line end and 65 letters fill up to exactly 10000.
    // The 50 letters put in front have no line end, so the window starts at column 50 of the first
    // line.
    body += "\r\n" + std::string(10000 - body.size() - 2, 'z');
    ASSERT_EQ(body.size(), 10000u);
    const std::string text = std::string(50, 'x') + body;
    WriteFile(LogbookPath(), text);
    Slot(1).link.LinkState = 0;
    EXPECT_EQ(CheckLog(), 0);
    EXPECT_EQ(Log(), text);
}

TEST_F(LogbookTest, LinesAcrossReadChunks) {
    // Lines of every length, one longer than a read chunk, mixed line ends,
    // no end after the last line.
    std::string text;
    std::vector<std::pair<long, std::string>> expect;
    for (int i = 0; i < 3000; ++i) {
        std::string line(static_cast<size_t>((i * 37) % 150), static_cast<char>('a' + i % 26));
        if (i == 1000) line.assign(70000, 'L');
        expect.emplace_back(static_cast<long>(text.size()), line);
        text += line + (i % 3 ? "\r\n" : "\n");
    }
    expect.emplace_back(static_cast<long>(text.size()), "tail");
    text += "tail";
    WriteFile(LogbookPath(), text);
    int fd = ::open(LogbookPath().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    for (long from : {0L, expect[500].first, expect[500].first + 1}) {
        std::vector<std::pair<long, std::string>> got;
        ASSERT_TRUE(ForEachLine(fd, from, [&](long offset, std::string_view line) {
            got.emplace_back(offset, std::string(line));
            return true;
        }));
        size_t first = from == expect[500].first + 1 ? 501 : (from ? 500 : 0);
        std::vector<std::pair<long, std::string>> want(expect.begin() + static_cast<long>(first),
                                                       expect.end());
        EXPECT_TRUE(got == want) << from << ": " << got.size() << " lines, want " << want.size();
    }
    ::close(fd);
}

TEST_F(LogbookTest, DamagedLogbookOnlyEverChangesInsideEntries) {
    // Random bytes rich in the characters of entries, with some real entries
    // and broken ones among them: the checks and closes may only touch the
    // lines that are entries, and never change the size.
    std::mt19937 rng(4711);
    size_t changed = 0;
    const std::string alphabet = std::string("{}()0123456789 :.-\r\n") + static_cast<char>(0xF6);
    for (int round = 0; round < 20; ++round) {
        std::string text;
        while (text.size() < 12000) {
            // The fixed seed lets every run of the same build make the same texts, so a failing
            // round can be repeated. One pick in ten adds a whole entry, one a cut entry, and the
            // other eight a single character.
            int pick = static_cast<int>(rng() % 10);
            if (pick == 0) {
                text += "\r\n" + Entry(1 + static_cast<int>(rng() % 4),
                                       1 + static_cast<int>(rng() % 4), "N0X");
            } else if (pick == 1) {
                std::string e = Entry(1, 1 + static_cast<int>(rng() % 4), "N0Y");
                text += "\n" + e.substr(0, rng() % e.size());
            } else {
                text += alphabet[rng() % alphabet.size()];
            }
        }
        WriteFile(LogbookPath(), text);
        // Linked and unlinked channels alternate and swap from round to round, so CheckLog meets
        // each channel in both states.
        for (int ch = 1; ch < 5; ++ch) Slot(ch).link.LinkState = (round + ch) % 2 ? 0 : 4;
        CheckLog();
        WriteLogEntry(1 + round % 4, "N0AAA", " - ", "(1) DISCONNECTED fm N0X", kEvDisconnected);
        std::string after = Log();
        ASSERT_EQ(after.size(), text.size());
        // Every changed byte lies in columns 17..41 of a line that was an open entry.
        size_t lineStart = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            if (i > 0 && text[i - 1] == '\n') lineStart = i;
            if (after[i] == text[i]) continue;
            ++changed;
            size_t end = text.find('\n', lineStart);
            // The line is taken from the text before the change, because a closed entry no longer
            // counts as open. For the last line, npos as the length takes the rest.
            std::string line =
                text.substr(lineStart, end == std::string::npos ? end : end - lineStart);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            bool entry = false;
            for (int ch = 1; ch < 5; ++ch) entry = entry || IsOpenEntry(line, ch);
            ASSERT_TRUE(entry) << "round " << round << " offset " << i;
            ASSERT_GE(i - lineStart, 17u);
            ASSERT_LE(i - lineStart, 41u);
        }
    }
    // Without this count the test would also pass if nothing was ever written.
    EXPECT_GT(changed, 100u);  // the rounds did close entries
}

}  // namespace
}  // namespace qv::test
