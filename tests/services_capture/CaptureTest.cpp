/*
 * Drives the byte-by-byte receive path with whole transfers and compares the files left in the
 * 7PLUS, GTX and AUTOBIN folders, the answers queued for the station and the channel slot's state.
 * Feed passes each byte to the inspector and then, while an AutoBin transfer is active, to the
 * file writer, so one string can hold a header, its data and what follows. Sent and Shown empty
 * what they read; a call whose result is ignored clears earlier output before the next check.
 * Cases within a test build on the files and settings left by the cases before them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CaptureFixture.h"
#include "link/LinkEvents.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/external/SevenPlusWatch.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// A 7PLUS part as a station sends it, and the file it must become.
struct SevenPlusPart {
    // Lines end in CR alone, as they come over the link.
    std::string sent;
    // The same lines with CR LF: the capture adds an LF to each line end and, unlike GoText, keeps
    // the stop line.
    std::string file;
};
// Builds both forms from the same three lines, header, data and stop line, so they differ in their
// line ends only.
SevenPlusPart Part(int n, int count, const std::string& name) {
    std::string header = SevenPlusHeaderLine(n, count, name);
    std::string data = "  7+dataline " + std::to_string(n);
    std::string stop = " stop_7+. (" + name + ")";
    return {header + "\r" + data + "\r" + stop + "\r",
            header + "\r\n" + data + "\r\n" + stop + "\r\n"};
}

// One Feed per part must both start and end a capture, since the stop line closes the file. The
// extension follows from the header: part 2 of 3 becomes TEST.P02, while a set of one part becomes
// ONE.7PL.
TEST_F(CaptureTest, SevenPlusPartsAreStoredByteForByte) {
    for (int n = 1; n <= 3; ++n) {
        SevenPlusPart p = Part(n, 3, "TEST.TXT");
        InspectResult r = Feed(p.sent);
        EXPECT_TRUE(r.sevenPlusStarted);
        EXPECT_TRUE(r.captureEnded);
        EXPECT_EQ(ReadFile(In("7PLUS", "TEST.P0" + std::to_string(n))), p.file);
    }
    EXPECT_FALSE(Channels().slot[1].captureOpen);
    // The main timer makes the set the channel's last one.
    for (const LinkEvent& e : TakeLinkEvents())
        if (e.kind == LinkEventKind::SevenPlusStart) OnSevenPlusStart(e.channel, e.text);
    EXPECT_EQ(Cfg().p7plLastName[1], "TEST");
    EXPECT_EQ(Cfg().p7plLastAnz[1], 3);

    SevenPlusPart single = Part(1, 1, "ONE.BIN");
    Feed(single.sent);
    EXPECT_EQ(ReadFile(In("7PLUS", "ONE.7PL")), single.file);
    Feed(Part(3, 12, "TWELVE.ZIP").sent);
    EXPECT_TRUE(fs::exists(In("7PLUS", "TWELVE.P03")));
    // finalBytes counts the bytes stored, added LFs included, so it is compared with the file form
    // and not with what was sent.
    EXPECT_EQ(Channels().slot[1].finalBytes,
              static_cast<int32_t>(Part(3, 12, "TWELVE.ZIP").file.size()));
}

// The second run finds "older" in TEST.P01 and moves it to TEST.$01. The third finds "oldest"
// there, but TEST.$01 is taken, so the backup gets one more digit, TEST.$011, and the first backup
// survives.
TEST_F(CaptureTest, SevenPlusBackupMovesTheOlderPartAsideWithoutReplacingOne) {
    SevenPlusPart first = Part(1, 2, "TEST");
    Feed(first.sent);
    WriteFile(In("7PLUS", "TEST.P01"), "older");
    Feed(first.sent);
    EXPECT_EQ(ReadFile(In("7PLUS", "TEST.$01")), "older");
    WriteFile(In("7PLUS", "TEST.P01"), "oldest");
    Feed(first.sent);
    EXPECT_EQ(ReadFile(In("7PLUS", "TEST.$01")), "older");
    EXPECT_EQ(ReadFile(In("7PLUS", "TEST.$011")), "oldest");
    EXPECT_EQ(ReadFile(In("7PLUS", "TEST.P01")), first.file);
    // Without backup an existing part refuses the start.
    Cfg().p7plBackup = 0;
    // Empties the queue so that the "7PLUS" looked for below can only come from the refusal.
    Sent();
    InspectResult r = Feed(first.sent);
    EXPECT_FALSE(r.sevenPlusStarted);
    EXPECT_EQ(ReadFile(In("7PLUS", "TEST.P01")), first.file);
    EXPECT_NE(Sent().find("7PLUS"), std::string::npos);
}

TEST_F(CaptureTest, SevenPlusHeaderThatCannotStart) {
    struct Case {
        std::string line;
        bool shownOnly;  // mailbox: the refusal goes into the window
    };
    // A part number above the count, path separators in the name, a leading minus and an empty
    // name. The flag does not depend on the fault: it makes the partner a mailbox for that case.
    const Case cases[] = {
        {SevenPlusHeaderLine(4, 3, "TEST"), false},  {SevenPlusHeaderLine(1, 3, "a/b.txt"), false},
        {SevenPlusHeaderLine(1, 3, "..\\x"), false}, {SevenPlusHeaderLine(1, 3, "-rf.txt"), true},
        {SevenPlusHeaderLine(1, 3, ""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TheTrackingHooks().userRecordHasBoxType = [&](int) { return c.shownOnly; };
        MarkMailboxPartner(1);  // as the main timer does each tick
        InspectResult r = Feed(c.line + "\r");
        EXPECT_FALSE(r.sevenPlusStarted);
        EXPECT_FALSE(Channels().slot[1].captureOpen);
        std::string sent = Sent();
        std::string shown = Shown();
        // A mailbox must not be sent the refusal, as it would take the text for input; another
        // station gets it.
        EXPECT_EQ(sent.find("7PLUS") != std::string::npos, !c.shownOnly) << sent;
        EXPECT_EQ(shown.find("7PLUS") != std::string::npos, true) << shown;
    }
    EXPECT_TRUE(fs::is_empty(dir.File("7PLUS")));
}

// The empty line between the two texts must survive as a bare CR LF, and "after" must not reach
// the file, because the stop line has closed it by then.
TEST_F(CaptureTest, GoTextStoresTheTextButNotTheStopLine) {
    InspectResult r = Feed(" go_info. NEWS.TXT\rline one\r\rline two\r stop_info.\rafter\r");
    EXPECT_FALSE(r.sevenPlusStarted);
    EXPECT_EQ(ReadFile(In("GTX", "NEWS.TXT")),
              " go_info. NEWS.TXT\r\nline one\r\n\r\nline two\r\n");
    EXPECT_FALSE(Channels().slot[1].goTextActive);
    // The same name again keeps the older file as NEWS.TX$.
    Feed(" go_text. NEWS.TXT\rsecond\r stop_text.\r");
    EXPECT_EQ(ReadFile(In("GTX", "NEWS.TX$")),
              " go_info. NEWS.TXT\r\nline one\r\n\r\nline two\r\n");
    EXPECT_EQ(ReadFile(In("GTX", "NEWS.TXT")), " go_text. NEWS.TXT\r\nsecond\r\n");
}

// Here the older file keeps its name and the new one takes the next number, the reverse of the
// NEWS.TX$ backup: err1 stays in TEST.ERR, err2 goes to TEST.E01 and err3 to TEST.E02.
TEST_F(CaptureTest, GoTextErrorFilesGoToTheSevenPlusFolderNumbered) {
    Feed(" go_text. TEST.ERR\rerr1\r stop_text.\r");
    Feed(" go_text. TEST.ERR\rerr2\r stop_text.\r");
    Feed(" go_text. TEST.ERR\rerr3\r stop_text.\r");
    EXPECT_NE(ReadFile(In("7PLUS", "TEST.ERR")).find("err1"), std::string::npos);
    EXPECT_NE(ReadFile(In("7PLUS", "TEST.E01")).find("err2"), std::string::npos);
    EXPECT_NE(ReadFile(In("7PLUS", "TEST.E02")).find("err3"), std::string::npos);
    // Without its leading character the line starts nothing; a file whose
    // stop line never comes stays open until it is closed.
    Feed("go_text. OTHER.TXT\r");
    EXPECT_FALSE(Channels().slot[1].goTextActive);
    Feed(" go_text. OPEN.TXT\rtext\r");
    EXPECT_TRUE(Channels().slot[1].goTextActive);
    // The abort has closed the file by the time it returns, so the text received so far can be
    // read at once.
    RequestCaptureAbort(1);
    EXPECT_FALSE(Channels().slot[1].captureOpen);
    EXPECT_EQ(ReadFile(In("GTX", "OPEN.TXT")), " go_text. OPEN.TXT\r\ntext\r\n");
}

// Log and capture exclude each other on a channel. Both kinds of start are tried, since each has
// its own refusal: GoText a text naming it, AutoBin the #NO# line.
TEST_F(CaptureTest, CaptureStartWhileTheLogIsOpenIsRefused) {
    Channels().slot[1].xferFileName = dir.File("chan.log");
    ASSERT_TRUE(OpenLogFile(1, false));
    Feed(" go_text. NEWS.TXT\r");
    EXPECT_FALSE(Channels().slot[1].goTextActive);
    EXPECT_NE(Sent().find("GoText"), std::string::npos);
    Feed("#BIN#5#|00000#$00000000?#X.BIN\r");
    EXPECT_EQ(Sent(), "#NO#.file creation error.\r");
    CloseChannelFile(1);
}

// Test data that takes in every byte value, control characters too: at i = 75, 525 & 0xFF is 13, a
// CR in the middle of the file. The i / 251 term keeps blocks of 256 from repeating: byte 0 is 0,
// byte 256 is 1793 & 0xFF = 1. A lost or shifted block would therefore show.
std::string Bytes(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

// Size and checksum are taken from the data itself, so the header agrees with the bytes fed after
// it.
std::string Header(const std::string& data, const std::string& name) {
    AutoBinHeaderFields f{static_cast<int64_t>(data.size()),
                          AutoBinChecksum(data.data(), data.size()), 0x2A5C6B21, name};
    return ComposeAutoBinHeader(f);
}

TEST_F(CaptureTest, AutoBinReceivesTheBytesAndTheirChecksum) {
    const std::string data = Bytes(20000);
    // The byte that completes the header reports autoBinStarted, and Feed does not write that
    // byte; otherwise the file would begin with the end of the header.
    InspectResult r = Feed(Header(data, "DATA.BIN"));
    EXPECT_TRUE(r.autoBinStarted);
    EXPECT_EQ(Sent(), "#OK#\r");
    // No end mark follows: the transfer ends by itself when the announced 20000 bytes are in.
    Feed(data);
    EXPECT_EQ(ReadFile(In("AUTOBIN", "DATA.BIN")), data);
    const ChannelSlot& s = Channels().slot[1];
    EXPECT_FALSE(s.autoBinActive);
    EXPECT_EQ(s.finalBytes, 20000);
    EXPECT_EQ(s.checksum, AutoBinChecksum(data.data(), data.size()));
    EXPECT_EQ(s.captureKind, kKindAutoBin);
    // Nothing of the file is left as a partial line.
    EXPECT_EQ(PartialLine(1), "");

    // The same name twice keeps the older file; with AutoBinSendName the
    // answer names the stored path.
    Cfg().AutoBinSendName = 1;
    // Header and data in one run: the three bytes right behind the header must already count as
    // file data.
    Feed(Header("abc", "DATA.BIN") + "abc");
    EXPECT_EQ(Sent(), "#OK#" + In("AUTOBIN", "DATA.BIN") + "\r");
    EXPECT_EQ(ReadFile(In("AUTOBIN", "DATA.BI$")), data);
    EXPECT_EQ(ReadFile(In("AUTOBIN", "DATA.BIN")), "abc");
    EXPECT_EQ(Channels().slot[1].checksum, 7908);
}

// Both headers announce 1000 bytes, so the size cannot end these transfers; only the line or the
// abort request does.
TEST_F(CaptureTest, AutoBinEndsEarlyOnOkOrAbortKeepingThePartialFile) {
    Feed("#BIN#1000\r");
    Sent();
    Feed("part one\r#OK#\r");
    EXPECT_FALSE(Channels().slot[1].autoBinActive);
    // The end line itself is in the file, since its characters were written before the line was
    // complete. Its CR is not: the inspector closes the capture on that byte, and Feed writes only
    // while the transfer is active. The header had no name, hence AUTOBIN1.BIN.
    EXPECT_EQ(ReadFile(In("AUTOBIN", "AUTOBIN1.BIN")), "part one\r#OK#");

    Feed("#BIN#1000#|00000#$00000000?#B.BIN\r");
    Sent();
    Shown();
    InspectResult r = Feed("xy\r#ABORT#\r");
    EXPECT_TRUE(r.captureEnded);
    // #ABORT# is answered in kind, with a CR in front so that it stands on a line of its own.
    EXPECT_EQ(Sent(), "\r#ABORT#\r");
    EXPECT_NE(Shown().find("***"), std::string::npos);
    EXPECT_EQ(ReadFile(In("AUTOBIN", "B.BIN")), "xy\r#ABORT#");

    // A disconnect closes it without answer.
    Feed("#BIN#1000#|00000#$00000000?#C.BIN\r");
    Sent();
    Feed("half");
    RequestCaptureAbort(1);
    EXPECT_FALSE(Channels().slot[1].autoBinActive);
    EXPECT_EQ(Sent(), "");
    EXPECT_EQ(ReadFile(In("AUTOBIN", "C.BIN")), "half");
    EXPECT_EQ(PartialLine(1), "");
}

TEST_F(CaptureTest, MailboxGetsNoOkUnlessAllowed) {
    TheTrackingHooks().userRecordHasBoxType = [](int) { return true; };
    MarkMailboxPartner(1);  // as the main timer does each tick
    Feed("#BIN#3#|07908#$00000000?#M.BIN\r");
    // Only the answer is held back. The transfer has started all the same, as the three bytes fed
    // next are stored.
    EXPECT_EQ(Sent(), "");
    Feed("abc");
    EXPECT_EQ(ReadFile(In("AUTOBIN", "M.BIN")), "abc");
    Cfg().AutoBinBox_OK = 1;
    Feed("#BIN#3#|07908#$00000000?#N.BIN\r");
    EXPECT_EQ(Sent(), "#OK#\r");
}

// Hostile headers and names: nothing outside the capture folders, nothing
// existing changed, the refusal answered, the next transfer still works.
TEST_F(CaptureTest, HostileNamesAndHeaders) {
    WriteFile(dir.File("victim"), "keep");
    // The link's target lies outside AUTOBIN, so a write through the link would show as a change
    // of "victim".
    fs::create_symlink(dir.File("victim"), In("AUTOBIN", "LINK.BIN"));
    WriteFile(In("AUTOBIN", "OLD.BIN"), "old");
    struct Case {
        const char* what;
        std::string sent;
        std::string answer;  // what the station gets back
        const char* stored;  // file that appears in AUTOBIN or GTX, or ""
    };
    // Of a path only the last component counts: "..\..\EVIL.BIN" becomes EVIL.BIN and "/etc/x"
    // becomes x, both inside AUTOBIN, while "a\" leaves no name and is refused. The Z behind a
    // header is the one announced byte, which completes an accepted transfer.
    const Case cases[] = {
        {"parent steps", "#BIN#1#|00000#$00000000?#..\\..\\EVIL.BIN\rZ", "#OK#\r",
         "AUTOBIN/EVIL.BIN"},
        {"trailing backslash", "#BIN#1#|00000#$00000000?#a\\\rZ", "#NO#.file creation error.\r",
         ""},
        {"absolute path", "#BIN#1#|00000#$00000000?#/etc/x\rZ", "#OK#\r", "AUTOBIN/x"},
        {"control bytes",
         "#BIN#1#|00000#$00000000?#a\x01"
         "b\rZ",
         "#NO#.file creation error.\r", ""},
        {"leading minus", "#BIN#1#|00000#$00000000?#-rf\rZ", "#NO#.file creation error.\r", ""},
        {"symlink at target", "#BIN#1#|00000#$00000000?#LINK.BIN\rZ", "#NO#.file creation error.\r",
         ""},
        {"huge size", "#BIN#99999999999#|00000#$00000000?#H.BIN\r", "#NO#.file creation error.\r",
         ""},
        {"size 0", "#BIN#0#|00000#$00000000?#Z.BIN\r", "#NO#.file creation error.\r", ""},
        {"10000-byte header", "#BIN#" + std::string(10000, '9') + "\r",
         "#NO#.file creation error.\r", ""},
        {"GoText parent", " go_text. ../x\r", "GoText", ""},
        {"GoText slash", " go_text. a/b\r", "GoText", ""},
    };
    Cfg().AutoBinBackup = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comparing the paths before and after finds a new file anywhere below the temporary
        // folder. It does not see changed contents; "victim" and OLD.BIN are read for that at the
        // end.
        std::set<std::string> before = Tree();
        Feed(c.sent);
        std::string sent = Sent();
        EXPECT_NE(sent.find(c.answer), std::string::npos) << sent;
        std::set<std::string> after = Tree();
        std::set<std::string> added;
        for (const auto& p : after)
            if (!before.count(p)) added.insert(p);
        // An empty name means that no path at all may have been added.
        if (*c.stored) {
            EXPECT_EQ(added, std::set<std::string>{dir.File(c.stored)});
        } else {
            EXPECT_TRUE(added.empty());
        }
        EXPECT_FALSE(Channels().slot[1].captureOpen);
        // Without this a leftover Z would stand in front of the next header, and the line would
        // begin "Z#BIN#" instead of "#BIN#".
        DiscardPartialLine(1);  // the refused transfer's bytes
    }
    EXPECT_EQ(ReadFile(dir.File("victim")), "keep");
    EXPECT_TRUE(fs::is_symlink(In("AUTOBIN", "LINK.BIN")));
    // Without backup an existing file refuses the transfer and stays.
    Feed("#BIN#1#|00000#$00000000?#OLD.BIN\r");
    EXPECT_EQ(Sent(), "#NO#.file creation error.\r");
    EXPECT_EQ(ReadFile(In("AUTOBIN", "OLD.BIN")), "old");
    // A capture folder that is the working directory is refused.
    Cfg().AutoBinPath = "";
    // SetUp made the temporary folder the working directory, so a file accepted here would appear
    // as a plain TNC.INI, where the next check looks.
    Feed("#BIN#1#|00000#$00000000?#TNC.INI\r");
    EXPECT_EQ(Sent(), "#NO#.file creation error.\r");
    EXPECT_FALSE(fs::exists("TNC.INI"));
    Cfg().GtxPath = ".";
    Feed(" go_text. QVLK.INI\r");
    EXPECT_FALSE(fs::exists("QVLK.INI"));
    // The terminal goes on.
    Cfg().AutoBinPath = dir.File("AUTOBIN");
    // Two bytes announced and two sent: after all the refusals a normal transfer still starts,
    // stores and ends.
    Feed("#BIN#2#|00000#$00000000?#FINE.BIN\rok");
    EXPECT_EQ(ReadFile(In("AUTOBIN", "FINE.BIN")), "ok");
}

}  // namespace
}  // namespace qv::test
