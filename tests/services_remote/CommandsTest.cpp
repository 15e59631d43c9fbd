// The remote commands as a station sees them: replies, closing replies with
// their bell, sends handed to the main thread, and the safe forms of the
// file commands (read, list, write) and of the name entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include "RemoteFixture.h"
#include "core/NewFile.h"
#include "core/TimeTexts.h"
#include "services/lists/EntryFile.h"
#include "services/send/TextSend.h"
#include "tracking/ChannelLog.h"

namespace qv::test {
namespace {

// Feeds single remote lines to Run, compares the reply it returns, and then lets MainThread carry
// out what a command left for later, such as starting a send or opening an upload. The caller is
// N0CALL-3 on channel 1, and the fixture's clock stands at 01.03.97 12:00:00, so the replies can
// be compared to the letter. The cases steer the commands through Cfg(), the files in the
// temporary folder and the channel table. A send or upload that has been started has to be ended
// before the next line is tried, or that line meets a busy channel.
class RemoteCommands : public RemoteTest {};

TEST_F(RemoteCommands, ClosingRepliesNameTheLineAndRing) {
    // With reading off, //cat is still recognised and gets "not enabled", while an unknown word
    // such as //xyz gets "not allowed". The replies show the first word upper-cased and the
    // argument as it was typed.
    Cfg().RemReadActive = 0;
    struct Case {
        const char* line;
        std::string reply;
    } cases[] = {
        {"//disc now", "\rQuorvalink/2: Command not allowed <//DISC now>\a\r"},
        {"//xyz", "\rQuorvalink/2: Command not allowed <//XYZ>\a\r"},
        {"//cat *", "\rQuorvalink/2: Command not enabled <//CAT *>\a\r"},
        {"//name", "\rQuorvalink/2: Command not enabled <//NAME>\a\r"},  // no QVLK.USR
    };
    for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.reply) << c.line;
    // A command that was turned down is logged all the same.
    EXPECT_TRUE(Logged("Remote: CAT"));
}

TEST_F(RemoteCommands, QuitSendsTheFarewellThenDisconnectsAndDiscDisconnectsAtOnce) {
    Put("QVLK.BYE", "73 de %S\r\n");
    // The direct reply is empty because the farewell goes out as a text send, which starts only in
    // MainThread. That send carries the disconnect, so the link stays up until the text is
    // through.
    EXPECT_EQ(Run("//quit"), "");
    MainThread();
    ASSERT_EQ(Channels().slot[1].sendMode, kSendText);
    EXPECT_TRUE(SendOf(1).disconnectAfter);
    EXPECT_TRUE(SendOf(1).expand);
    StopSend(1);
    EXPECT_EQ(Run("//D"), "");
    // Exactly one entry: //D issues its command at once, and neither the farewell nor its stop has
    // added another.
    EXPECT_EQ(commands, std::vector<std::string>{"D"});
}

TEST_F(RemoteCommands, AHelpRequestDuringASendChangesNothingButTheLog) {
    // The help file exists, so a missing file cannot be the reason that the running send stays as
    // it is.
    Put("QVLK.RMH", "help\r\n");
    Put("OTHER.TXT", "running\r\n");
    ASSERT_TRUE(StartTextSend(dir.File("OTHER.TXT"), 1, {}));
    EXPECT_EQ(Run("//HELP"), "");
    MainThread();
    EXPECT_EQ(SendOf(1).path, dir.File("OTHER.TXT"));
    EXPECT_TRUE(Logged("Remote: HELP"));
}

TEST_F(RemoteCommands, EchoRingWprgVers) {
    Cfg().AutoBinActive = 1;
    // %C becomes the call of the station that asks, not our own.
    EXPECT_EQ(Run("//E %C says hi"), "N0CALL-3 says hi\r");
    EXPECT_EQ(Run("//RING"), "\rQuorvalink/2: Ringing the operator ...\r");
    EXPECT_EQ(Run("//WPRG"), "\rQuorvalink/2: AutoBin is on, binary files can be sent.\r");
    const std::string vers = Run("//VERS");
    EXPECT_TRUE(vers.starts_with("\rQuorvalink/2: Version ")) << vers;
    EXPECT_NE(vers.find("\r  Packet Radio hostmode terminal for OS/2\r"), std::string::npos);
    // The library section belongs to the FULL form alone.
    EXPECT_EQ(vers.find("Library Versions"), std::string::npos);
    EXPECT_NE(Run("//VERS FULL").find("\rQuorvalink/2 Library Versions:\r  QV_MMPM.DLL: "),
              std::string::npos);
}

TEST_F(RemoteCommands, ChannelListPadsShortCallsOnly) {
    Channels().slot[1].reportedOwnCall = "DL1ABC-10";  // nine characters
    Channels().slot[2].reportedOwnCall = "N0AA";
    Channels().slot[1].statusText = "CONNECTED to N0CALL-3";
    Channels().slot[2].statusText = "DISCONNECTED";
    const std::string r = Run("//CSTAT");
    EXPECT_TRUE(r.starts_with("\rQuorvalink/2: Channel list (01.03.97  12:00:00):\r")) << r;
    // Calls are filled up to eight characters before " - ": N0AA gets four blanks and then the
    // separator's own, while the nine characters of DL1ABC-10 stay whole and push their dash one
    // place to the right.
    EXPECT_NE(r.find("\rDL1ABC-10 - CONNECTED to N0CALL-3\rN0AA     - DISCONNECTED\r"),
              std::string::npos)
        << r;
}

TEST_F(RemoteCommands, RoundTripAsksForTheEchoThenMeasures) {
    const int64_t now = TenthsOfYear();
    char ask[64];
    // The stamp travels in upper-case hex inside an echo request, so the far station returns it
    // unchanged and nothing has to be remembered here.
    std::snprintf(ask, sizeof ask, "//E //RTT $%llX\r", static_cast<unsigned long long>(now));
    EXPECT_EQ(Run("//RTT"), ask);
    // Two and a half seconds pass between the stamp and its return, which the reply must show as
    // 2.5 sec.
    env.clock.Set({1997, 3, 1, 12, 0, 2, 50});
    char back[64];
    std::snprintf(back, sizeof back, "//RTT $%llX", static_cast<unsigned long long>(now));
    EXPECT_EQ(Run(back),
              "Quorvalink/2: Round-trip time:\rN0AAA-1 => N0CALL-3 => N0AAA-1: 2.5 sec\r");
    EXPECT_TRUE(Run("//RTT $zz").starts_with("//E //RTT $")) << "no stamp: asks again";
}

TEST_F(RemoteCommands, ReadSendsInsideTheFolderAndRefusesTheRest) {
    ASSERT_EQ(mkdir(dir.File("REMOTE/SUB").c_str(), 0700), 0);
    Put("REMOTE/SUB/T.TXT", "text\r\n");
    Put("REMOTE/a..b", "dots");
    Put("QVLK.BXL", "=N0BOX\r\n");
    const std::string refused = "\rQuorvalink/2: Name not allowed <";
    // Level 0 refuses a folder in the name and level 1 accepts it, but both refuse two dots in a
    // row, even in the existing file a..b. Level 2 lets the name ../QVLK.BXL pass, and it is then
    // refused for leaving the folder. /etc/passwd is looked up below the download folder and so is
    // merely not found.
    struct Case {
        int level;
        const char* line;
        bool sends;
        std::string reply;
    } cases[] = {
        {0, "//R SUB/T.TXT", false, refused + "SUB/T.TXT>\a\r"},
        {1, "//R SUB/T.TXT", true, ""},
        {0, "//R a..b", false, refused + "a..b>\a\r"},
        {1, "//R a..b", false, refused + "a..b>\a\r"},
        {2, "//R ../QVLK.BXL", false, refused + "../QVLK.BXL>\a\r"},
        {2, "//R /etc/passwd", false, "\rQuorvalink/2: File not found: /etc/passwd\a\r"},
        {1, "//R NONE.TXT", false, "\rQuorvalink/2: File not found: NONE.TXT\a\r"},
    };
    for (const Case& c : cases) {
        Cfg().RemChangeDir = static_cast<uint16_t>(c.level);
        EXPECT_EQ(Run(c.line), c.reply) << c.line << " at " << c.level;
        // A permitted send starts only here, so asking SendRunning any earlier would give false
        // for each row.
        MainThread();
        EXPECT_EQ(SendRunning(1), c.sends) << c.line << " at " << c.level;
        // The next row must begin with an idle channel, or a send left over from this one would
        // count as its own.
        StopSend(1);
    }
}

TEST_F(RemoteCommands, ABinaryFileGoesOutAsAutoBin) {
    // The length is given explicitly: three control bytes, a blank and six letters make 10, the
    // figure expected in the #BIN# header.
    Put("REMOTE/P.BIN", std::string("\x01\x02\x03 binary", 10));
    Put("REMOTE/T.TXT", "plain\r\n");
    Run("//R P.BIN");
    MainThread();
    EXPECT_EQ(Channels().slot[1].sendMode, kSendBinaryWait);
    EXPECT_NE(Sent().find("#BIN#10#|"), std::string::npos);
    // Both the send states and the channel's mode are cleared; otherwise the kSendBinaryWait of
    // the first file would still stand and satisfy the check on the second.
    ResetSendStates();
    Channels().slot[1].sendMode = kSendNone;
    Run("//RB T.TXT");  // asked for as binary
    MainThread();
    EXPECT_EQ(Channels().slot[1].sendMode, kSendBinaryWait);
}

TEST_F(RemoteCommands, CatListsNativelyWhateverThePatternHolds) {
    Put("REMOTE/A.TXT", "a");
    Put("REMOTE/B.BIN", "bb");
    // Each pattern would create a file X if it ever reached a shell. Taken as a plain pattern it
    // matches no name, hence "0 file(s)".
    for (const char* arg : {"*;touch X", "$(touch X)", "`touch X`", "*|touch X"}) {
        EXPECT_EQ(Run(std::string("//CAT ") + arg), "") << arg;
        MainThread();
        EXPECT_TRUE(SendRunning(1)) << arg;
        StopSend(1);
        // The listing is written to a file that is then sent as text, which is why Run returned
        // nothing. The file is still there to be read after the send is stopped.
        const std::string listing = ReadFile(dir.File("EDTX1.$$$"));
        EXPECT_TRUE(listing.starts_with(std::string("Directory of ") + arg)) << listing;
        EXPECT_NE(listing.find("0 file(s)"), std::string::npos) << listing;
    }
    // X is looked for in both places where a shell might have run: the program's folder and the
    // folder being listed.
    EXPECT_FALSE(AnythingAt(dir.File("X")));
    EXPECT_FALSE(AnythingAt(dir.File("REMOTE/X")));
    Run("//DIR *.txt");
    const std::string listing = ReadFile(dir.File("EDTX1.$$$"));
    // The pattern *.txt finds A.TXT, so case does not count in the comparison.
    EXPECT_NE(listing.find("A.TXT"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("B.BIN"), std::string::npos) << listing;
    EXPECT_NE(listing.find("1 file(s)"), std::string::npos) << listing;
    Cfg().RemChangeDir = 0;
    EXPECT_EQ(Run("//CAT ../*"), "\rQuorvalink/2: Name not allowed <../*>\a\r");
}

// Adds the receiving side to the fixture: Receive stands in for the window, which stores a line
// first and only then hands it to the upload.
class RemoteUploads : public RemoteTest {
  protected:
    // Received text as the window writes it into the channel's file.
    void Receive(const std::string& line) {
        // A channel without an open file gives null, and the line is then not stored.
        if (std::FILE* f = ChannelFile(1)) {
            std::fputs((line + "\r\n").c_str(), f);
            std::fflush(f);
        }
        // The line is already on disk when UploadLine judges it, so the ***END that closes an
        // upload is part of the saved file.
        if (UploadRunning(1)) UploadLine(1, line);
    }
};

TEST_F(RemoteUploads, TextUntilEndGoesIntoTheCallersFile) {
    Cfg().RemWriteAutoName = 0;
    const std::string r = Run("//W");
    // Without an argument the name comes from the caller's call with the SSID left off: N0CALL-3
    // gives N0CALL.TXT.
    EXPECT_EQ(r, "\rQuorvalink/2: File N0CALL.TXT: send the text, end with ***END\r");
    MainThread();
    ASSERT_TRUE(UploadRunning(1));
    Receive("first line");
    Receive("second");
    Receive("***END");
    EXPECT_FALSE(UploadRunning(1));
    // ***END ends the upload at once, but the closed file and the "File saved" reply are expected
    // only after the main thread has had its turn.
    MainThread();
    EXPECT_EQ(ChannelFile(1), nullptr);
    EXPECT_EQ(ReadFile(dir.File("UP/N0CALL.TXT")), "first line\r\nsecond\r\n***END\r\n");
    EXPECT_EQ(Sent(), "\rQuorvalink/2: File saved.\r");
    EXPECT_TRUE(Logged("//WRITE Save Ende"));
}

TEST_F(RemoteUploads, AnExistingFileIsNeverReplaced) {
    Cfg().RemWriteAutoName = 0;
    Cfg().RemWriteAppend = 0;
    Put("UP/OLD.TXT", "keep\r\n");
    // With appending off, a name that exists is refused before anything is opened, and MainThread
    // then finds no upload to start.
    EXPECT_EQ(Run("//W OLD.TXT"), "\rQuorvalink/2: Name not allowed <OLD.TXT>\a\r");
    MainThread();
    EXPECT_FALSE(UploadRunning(1));
    EXPECT_EQ(ReadFile(dir.File("UP/OLD.TXT")), "keep\r\n");
    // Appending, when configured, keeps what was there.
    Cfg().RemWriteAppend = 1;
    EXPECT_NE(Run("//W OLD.TXT").find("appended"), std::string::npos);
    MainThread();
    Receive("more");
    Receive("***END");
    MainThread();
    // The old text stays in front and the new lines follow it, the end mark included.
    EXPECT_EQ(ReadFile(dir.File("UP/OLD.TXT")), "keep\r\nmore\r\n***END\r\n");
}

TEST_F(RemoteUploads, LinksNamesAndFoldersThatAreRefused) {
    Cfg().RemWriteAutoName = 0;
    Put("TARGET.TXT", "outside\r\n");
    ASSERT_EQ(symlink(dir.File("TARGET.TXT").c_str(), dir.File("UP/LINK.TXT").c_str()), 0);
    EXPECT_EQ(Run("//W LINK.TXT"), "\rQuorvalink/2: Name not allowed <LINK.TXT>\a\r");
    // This link points at nothing, so a test for existence that follows links would call the name
    // free, and opening it would create NOWHERE outside the upload folder.
    ASSERT_EQ(symlink(dir.File("NOWHERE").c_str(), dir.File("UP/DANGLE.TXT").c_str()), 0);
    EXPECT_EQ(Run("//W DANGLE.TXT"), "\rQuorvalink/2: Name not allowed <DANGLE.TXT>\a\r");
    MainThread();
    EXPECT_FALSE(UploadRunning(1));
    EXPECT_FALSE(AnythingAt(dir.File("NOWHERE")));
    EXPECT_EQ(ReadFile(dir.File("TARGET.TXT")), "outside\r\n");
    // A path is dropped for the caller's name, with the note.
    const std::string r = Run("//W ../../x");
    EXPECT_TRUE(r.starts_with("\rQuorvalink/2: The file name is chosen automatically.\a")) << r;
    EXPECT_NE(r.find("N0CALL.TXT"), std::string::npos);
    MainThread();
    // The upload under the caller's name was accepted, so its send and file are closed here before
    // the next //W is tried.
    StopSend(1);
    CloseChannelFile(1);
    MainThread();
    // The download folder and the working directory take no uploads.
    Cfg().RemWritePath = Cfg().RemReadPath;
    // The folder itself is at fault here, not the name, so the whole command is reported as not
    // enabled.
    EXPECT_EQ(Run("//W A.TXT"), "\rQuorvalink/2: Command not enabled <//W A.TXT>\a\r");
    Cfg().RemWritePath = dir.path();
    EXPECT_EQ(Run("//W A.TXT"), "\rQuorvalink/2: Command not enabled <//W A.TXT>\a\r");
}

TEST_F(RemoteUploads, AnUploadEndsAtTheSizeLimit) {
    Cfg().RemWriteAutoName = 1;
    Run("//W");
    MainThread();
    ASSERT_TRUE(UploadRunning(1));
    const std::string line(1000, 'x');
    int lines = 0;
    // The second condition bounds the loop in case the upload never ends by itself.
    while (UploadRunning(1) && lines < 2000) {
        Receive(line);
        ++lines;
    }
    // Each line counts as 1001, one more than its characters. The upload ends with the first line
    // that takes the sum past kUploadMax; with a limit of 5000, four lines make 4004 and the
    // fifth, at 5005, would end it.
    EXPECT_EQ(lines, static_cast<int>(kUploadMax / 1001) + 1);
    MainThread();
    EXPECT_EQ(ChannelFile(1), nullptr);
}

TEST_F(RemoteCommands, NameEntersTheCallerOnceUnlessChangesAreAllowed) {
    // The user list has to exist, even if empty: without it //NAME is answered with "not enabled".
    Put("QVLK.USR", "");
    Cfg().RemNameActive = 1;
    Cfg().RemNameChange = 0;
    EXPECT_EQ(Run("//NAME"), "\rQuorvalink/2: Name not allowed <>\a\r");
    // The control characters behind the name are dropped, both from the reply and from the stored
    // entry.
    EXPECT_EQ(Run("//NAME Hans\x07\x1b"), "\rQuorvalink/2: name Hans saved.\r");
    StationRecord r;
    ASSERT_EQ(FindEntry("N0CALL", kUserListFile, ListKind::User), 0);
    ASSERT_TRUE(LoadEntry(0, kUserListFile, ListKind::User, r));
    EXPECT_EQ(r.nameLine, "Hans");
    // The '>' line records that the entry came from //NAME, and when.
    EXPECT_EQ(r.Text('>'), "//NAME - 01.03.97 12:00:00");
    EXPECT_EQ(Run("//NAME Otto"), "\rQuorvalink/2: \aCall N0CALL is entered already.\r");
    Cfg().RemNameChange = 1;
    EXPECT_EQ(Run("//NAME Otto"), "\rQuorvalink/2: name Otto saved.\r");
    // The change lands in entry 0, the one made before, and not in a new entry behind it.
    ASSERT_TRUE(LoadEntry(0, kUserListFile, ListKind::User, r));
    EXPECT_EQ(r.nameLine, "Otto");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

TEST_F(RemoteCommands, PulsSendsThePortsChartWithItsFigures) {
    // Charts are stored from index 0 while ports count from 1, so CHART-2 belongs to port 2.
    SetRemotePulsChart(0, "CHART-1");
    SetRemotePulsChart(1, "CHART-2");
    Cfg().Puls1MaxCps = 1200;
    Cfg().Puls2MaxCps = 220;
    Cfg().PulsTimer = 3;
    Cfg().AQDdigi2 = "DB0XY";
    const std::string sep = "\r---------------------------------------------------\r";
    EXPECT_EQ(Run("//PULS"), "Throughput history of the frequency" + sep + "CHART-1" + sep +
                                 "Date: 01.03.97 - Time: 12:00:00\r\rFull scale: 1200 cps (=> "
                                 "<M>)\rTime span: 5.0 min\r");
    // A multi-port TNC: the port from the argument or the connect path.
    Cfg().TNC3MultiPort = 1;
    // The digit before the colon names the port, so //P without an argument shows port 2 with its
    // own full scale and digipeater.
    Channels().slot[1].connectPath = "2:N0CALL";
    const std::string two = Run("//P");
    EXPECT_NE(two.find("CHART-2"), std::string::npos);
    EXPECT_NE(two.find("\r\rPort : 2\rAuto-QRG digipeater: DB0XY\rFull scale: 220 cps"),
              std::string::npos)
        << two;
    // A port in the argument goes before the one in the connect path, which still says 2.
    EXPECT_NE(Run("//PULS 1").find("CHART-1"), std::string::npos);
    EXPECT_NE(Run("//PULS 7").find("CHART-1"), std::string::npos);  // outside: port 1
}

}  // namespace
}  // namespace qv::test
