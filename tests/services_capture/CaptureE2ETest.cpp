// QVLK offscreen against the virtual TNC: stations send 7PLUS, GoText and
// AutoBin transfers and hostile headers; the capture folders get exactly
// what was sent, nothing else is touched, and the terminal goes on. One
// program run (the V24 thread runs once per process), the cases in order.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "CaptureFixture.h"
#include "app/StartUp.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "link/HostCommands.h"
#include "link/TxQueue.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"
#include "tncsim/Transfers.h"
#include "tracking/StatusChange.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;

// A file as the capture writes text lines: every CR becomes CR LF.
std::string OnDisk(const std::string& sent) {
    // Each CR adds one byte, so sizes on disk must be taken from this text: "a\rb" has 3 bytes as
    // sent and 4 in the file.
    std::string out;
    for (char c : sent) {
        if (c == '\r') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Full paths of everything below dir, to be compared before and after a transfer. It records
// names, not contents, so changed files need a check of their own.
std::set<std::string> Tree(const std::string& dir) {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) out.insert(e.path().string());
    return out;
}

// The simulator's own clock, the one its frames are stamped with. If the command fails the result
// is 0, and every later check then looks at the whole transcript.
int64_t SimTime(sim::SimProcess& sim) {
    sim::SimReply r = sim.Command("time");
    return r.ok ? std::atoll(r.text.c_str()) : 0;
}

class CaptureE2E : public ::testing::Test {
  protected:
    sim::SimProcess sim;
    test::TempDir dir;
    std::string In(const char* folder, const std::string& name) {
        return dir.File(std::string(folder) + "/" + name);
    }
    bool Connected(int ch, const char* call) {
        return WaitFor(
            [&] {
                // Both are needed: the call must be the expected one and the link state must have
                // passed 1.
                const ChannelSlot& s = Channels().slot[ch];
                return s.call.view() == call && s.link.LinkState > 1;
            },
            15000);
    }
    // The terminal sent a frame holding text after since (the event loop runs
    // meanwhile: the main timer must keep polling).
    bool Sent(const std::string& text, int64_t since, int ms = 30000) {
        return WaitFor(
            [&] {
                // Each poll reads the whole transcript again and looks into one frame at a time,
                // so a text split over two frames would not be found.
                for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
                    if (f.ms > since && Contains(f.body, text)) return true;
                return false;
            },
            ms);
    }
    bool FileComplete(const std::string& path, size_t size, int ch = 1) {
        return WaitFor(
            [&] {
                // The size alone can be right while the file is still open, so the capture must
                // have ended first. The exists test comes before file_size because that throws for
                // a missing file.
                return !Channels().slot[ch].captureOpen && fs::exists(path) &&
                       fs::file_size(path) == size;
            },
            30000);
    }
};

// The steps build on each other: N0SEN stays on channel 1 apart from one planned disconnect, while
// the mailbox and the node get channels 2 and 3. Files left by one step are still there in the
// next, so the order and the file names matter.
TEST_F(CaptureE2E, TransfersHostileHeadersNodeConnectAndQuit) {
    ASSERT_TRUE(
        sim.Start("air bitrate=fast\ntnc N0AAA channels=4\nstation N0SEN station\n"
                  "station N0BBS mailbox\nstation N0NOD node\nstation N0FAR chat\n"))
        << sim.Error();
    WriteConfig(dir.path(), sim.SocketPath(),
                "7plPath=" + dir.File("7PLUS") + "\r\nGtxPath=" + dir.File("GTX") +
                    "\r\nAutoBinPath=" + dir.File("AUTOBIN") + "\r\nBoxCallPrefix=N0BBS\r\n");
    fs::create_directories(dir.File("GTX"));
    const auto oldDir = fs::current_path();
    // TNC.INI and QVLK.LOG are opened by bare name further down, so the working directory has to
    // be the test's own folder.
    fs::current_path(dir.path());
    test::EnsureApp();
    gui::GuiStartupHost host;
    ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
    // Stations may call once host mode is up; before that the program is not yet ready to take a
    // connect from the TNC.
    ASSERT_TRUE(WaitFor(
        [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 15000));
    ASSERT_TRUE(sim.StationConnect("N0SEN", "N0AAA").ok);
    ASSERT_TRUE(Connected(1, "N0SEN"));

    // 7PLUS in three parts: byte for byte, stop line included; the window
    // shows banner, bar and summary instead of the parts.
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "7plus", "TEST.ZIP", 5000, 3).ok);
    // Builds the same parts from the same name, size and count that the simulator was given, so
    // nothing has to be copied from the air.
    auto parts = tncsim::SevenPlusParts("TEST.ZIP", 5000, 3);
    for (int n = 1; n <= 3; ++n) {
        const std::string path = In("7PLUS", "TEST.P0" + std::to_string(n));
        const std::string want = OnDisk(parts[static_cast<size_t>(n - 1)]);
        ASSERT_TRUE(FileComplete(path, want.size())) << path;
        EXPECT_EQ(test::ReadFile(path), want);
    }
    std::string shown = BufferText(1);
    EXPECT_TRUE(Contains(shown, "7PLUS reception")) << shown;
    // In code page 850 the byte 0xDB is a full block; 71 of them in a row are the completed bar.
    EXPECT_TRUE(Contains(shown, std::string(71, '\xDB'))) << shown;
    EXPECT_TRUE(Contains(shown, "Duration:")) << shown;
    EXPECT_FALSE(Contains(shown, "stop_7+.")) << shown;
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "7plus", "ONE.ZIP", 1000, 1).ok);
    std::string one = OnDisk(tncsim::SevenPlusParts("ONE.ZIP", 1000, 1)[0]);
    // A file in a single part gets the ending .7PL instead of .P01.
    ASSERT_TRUE(FileComplete(In("7PLUS", "ONE.7PL"), one.size()));
    EXPECT_EQ(test::ReadFile(In("7PLUS", "ONE.7PL")), one);

    // GoText: stored without its stop line; the same name again keeps both.
    std::string text;
    // Adds whole lines until 300 bytes are reached: 7 lines of 44 bytes make 308. On disk that is
    // 315, and 335 with the opening line, which is stored too.
    for (size_t i = 1; text.size() < 300; ++i)
        text += "This is line " + std::to_string(i) + " of the GoText file NEWS.TXT.\r";
    const std::string gotext = OnDisk(" go_text. NEWS.TXT\r" + text);
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "gotext", "NEWS.TXT", 300).ok);
    ASSERT_TRUE(FileComplete(In("GTX", "NEWS.TXT"), gotext.size()));
    EXPECT_EQ(test::ReadFile(In("GTX", "NEWS.TXT")), gotext);
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "gotext", "NEWS.TXT", 300).ok);
    // The renamed file is awaited first. NEWS.TXT already has the right size from the first
    // transfer, so waiting for it alone could succeed before the second one has begun.
    ASSERT_TRUE(FileComplete(In("GTX", "NEWS.TX$"), gotext.size()));
    ASSERT_TRUE(FileComplete(In("GTX", "NEWS.TXT"), gotext.size()));

    // AutoBin of 20 000 bytes: "#OK#", the file, the checksum in the summary.
    const std::string data = tncsim::DemoBinary("DATA.BIN", 20000);
    int64_t since = SimTime(sim);
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "autobin", "DATA.BIN", 20000).ok);
    EXPECT_TRUE(Sent("#OK#\r", since));
    ASSERT_TRUE(FileComplete(In("AUTOBIN", "DATA.BIN"), 20000));
    // Compared inside EXPECT_TRUE so that a failure does not print 20 000 binary bytes.
    EXPECT_TRUE(test::ReadFile(In("AUTOBIN", "DATA.BIN")) == data);
    const std::string sum = "Checksum: " + std::to_string(tncsim::AutoBinChecksum(data));
    EXPECT_TRUE(Sent(sum, since)) << sum;
    // The same name twice keeps the older file.
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "autobin", "DATA.BIN", 3000).ok);
    ASSERT_TRUE(FileComplete(In("AUTOBIN", "DATA.BIN"), 3000));
    // The sizes differ here, which shows who moved: the older file of 20 000 bytes got the $ and
    // the new one of 3000 has the plain name.
    EXPECT_TRUE(test::ReadFile(In("AUTOBIN", "DATA.BI$")) == data);

    // A disconnect in the middle keeps the partial file and sends nothing.
    since = SimTime(sim);
    ASSERT_TRUE(sim.StationSendRaw("N0SEN", "#BIN#1000#|00000#$00000000?#HALF.BIN\r").ok);
    ASSERT_TRUE(Sent("#OK#\r", since));
    ASSERT_TRUE(sim.StationSendRaw("N0SEN", std::string(300, 'h')).ok);
    // The header promised 1000 bytes and 300 were sent. All 300 must be counted before the
    // disconnect, since the exact content of the partial file is compared afterwards.
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].capturedBytes >= 300; }, 10000));
    ASSERT_TRUE(sim.StationDisconnect("N0SEN").ok);
    ASSERT_TRUE(WaitFor([] { return !Channels().slot[1].captureOpen; }, 10000));
    EXPECT_EQ(test::ReadFile(In("AUTOBIN", "HALF.BIN")), std::string(300, 'h'));
    // The condition never holds, so this just spends half a second with the event loop running,
    // time in which a wrongly sent abort would show up.
    WaitFor([] { return false; }, 500);
    for (const sim::SentFrame& f : sim.Transcript("N0AAA")) {
        if (f.ms > since) {
            EXPECT_FALSE(Contains(f.body, "#ABORT#")) << f.body;
        }
    }

    // Hostile names and headers, one table.
    ASSERT_TRUE(sim.StationConnect("N0SEN", "N0AAA").ok);
    ASSERT_TRUE(Connected(1, "N0SEN"));
    test::WriteFile(dir.File("victim"), "keep");
    // Points from the capture folder to a file outside it. A capture that followed the link would
    // overwrite "keep".
    fs::create_symlink(dir.File("victim"), In("AUTOBIN", "LINK.BIN"));
    const std::string tncIni = test::ReadFile("TNC.INI");
    struct Case {
        const char* what;
        std::string sent;
        const char* answer;
        const char* stored;  // the one new path, or ""
    };
    // The table keeps pointers into this string, so it has to live as long as the cases do.
    const std::string no = "#NO#.file creation error.";
    // Rows that are accepted announce one byte and send it as the Z after the header; refused rows
    // send no body. The literal with the control byte is split because \x01b would be read as the
    // single byte 0x1B.
    const Case cases[] = {
        {"parent steps", "#BIN#1#|00000#$00000000?#..\\..\\EVIL.BIN\rZ", "#OK#",
         "AUTOBIN/EVIL.BIN"},
        {"trailing backslash", "#BIN#1#|00000#$00000000?#a\\\r", no.c_str(), ""},
        {"absolute path", "#BIN#1#|00000#$00000000?#/etc/x\rZ", "#OK#", "AUTOBIN/x"},
        {"7PLUS name with /", test::SevenPlusHeaderLine(1, 1, "a/b.zip") + "\r",
         "7PLUS reception not possible", ""},
        {"GoText parent", " go_text. ../x\r", "GoText reception not possible", ""},
        {"control bytes",
         "#BIN#1#|00000#$00000000?#a\x01"
         "b\r",
         no.c_str(), ""},
        {"leading minus", "#BIN#1#|00000#$00000000?#-rf\r", no.c_str(), ""},
        {"symlink at target", "#BIN#1#|00000#$00000000?#LINK.BIN\r", no.c_str(), ""},
        {"size 99999999999", "#BIN#99999999999#|00000#$00000000?#H.BIN\r", no.c_str(), ""},
        {"size 0", "#BIN#0#|00000#$00000000?#Z.BIN\r", no.c_str(), ""},
        {"header of 10 000 bytes", "#BIN#" + std::string(10000, '7') + "\r", no.c_str(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before sending, so that whatever the transfer creates anywhere below the folder
        // shows up as a difference.
        std::set<std::string> before = Tree(dir.path());
        since = SimTime(sim);
        ASSERT_TRUE(sim.StationSendRaw("N0SEN", c.sent).ok);
        EXPECT_TRUE(Sent(c.answer, since));
        if (*c.stored) {
            ASSERT_TRUE(FileComplete(dir.File(c.stored), 1));
        }
        std::set<std::string> added;
        // The program's own QVLK files may appear at any moment and do not count as stored by the
        // transfer.
        for (const auto& p : Tree(dir.path()))
            if (!before.count(p) && p.find("QVLK.") == std::string::npos) added.insert(p);
        if (*c.stored) {
            EXPECT_EQ(added, std::set<std::string>{dir.File(c.stored)});
        } else {
            EXPECT_TRUE(added.empty());
        }
    }
    // The tree comparison sees names only, so the linked file's content and the link itself are
    // checked separately.
    EXPECT_EQ(test::ReadFile(dir.File("victim")), "keep");
    EXPECT_TRUE(fs::is_symlink(In("AUTOBIN", "LINK.BIN")));
    // TNC.INI with an empty capture folder: the working directory is refused.
    Cfg().AutoBinPath = "";
    since = SimTime(sim);
    ASSERT_TRUE(sim.StationSendRaw("N0SEN", "#BIN#4#|00000#$00000000?#TNC.INI\r").ok);
    EXPECT_TRUE(Sent(no, since));
    EXPECT_EQ(test::ReadFile("TNC.INI"), tncIni);
    Cfg().AutoBinPath = dir.File("AUTOBIN");
    // The terminal goes on.
    ASSERT_TRUE(sim.StationSendFile("N0SEN", "autobin", "AFTER.BIN", 500).ok);
    ASSERT_TRUE(FileComplete(In("AUTOBIN", "AFTER.BIN"), 500));

    // A mailbox's BIN: no "#OK#" with AutoBinBox_OK off.
    ASSERT_TRUE(SendHostCmd(2, "C N0BBS", false, AnsLog));
    NoteOutgoingConnect(2, " - ");
    ASSERT_TRUE(Connected(2, "N0BBS"));
    WaitFor([] { return false; }, 1000);
    since = SimTime(sim);
    ASSERT_TRUE(SendHostData(2, "BIN MB.BIN\r", false));
    // The channel is passed along because the capture runs on channel 2; the default would watch
    // channel 1, where nothing is open.
    ASSERT_TRUE(FileComplete(In("AUTOBIN", "MB.BIN"), 1000, 2));
    EXPECT_TRUE(test::ReadFile(In("AUTOBIN", "MB.BIN")) == tncsim::DemoBinary("MB.BIN", 1000));
    for (const sim::SentFrame& f : sim.Transcript("N0AAA")) {
        // Channel 1 had its own "#OK#" answers, so only frames of channel 2 after the mark are
        // looked at.
        if (f.ms > since && f.channel == 2) {
            EXPECT_FALSE(Contains(f.body, "#OK#")) << f.body;
        }
    }

    // A node that writes "*** connected to N0FAR".
    ASSERT_TRUE(SendHostCmd(3, "C N0NOD", false, AnsLog));
    NoteOutgoingConnect(3, " - ");
    ASSERT_TRUE(Connected(3, "N0NOD"));
    // The link stays with the node while the node connects onward, so the new station can be
    // learned only from the text it sends. It has to reach both the status text and the log.
    ASSERT_TRUE(SendHostData(3, "C N0FAR\r", false));
    EXPECT_TRUE(WaitFor(
        [] { return Contains(Channels().slot[3].statusText.str(), "VIACONNECTED to N0FAR"); },
        15000))
        << Channels().slot[3].statusText.str();
    EXPECT_TRUE(WaitFor([] { return Contains(test::ReadFile("QVLK.LOG"), "N0FAR"); }, 10000))
        << test::ReadFile("QVLK.LOG");

    // A capture still running at the end is closed by the shutdown.
    ASSERT_TRUE(sim.StationSendRaw("N0SEN", " go_text. LAST.TXT\rnot ended\r").ok);
    // The text has no stop line, so the capture stays open. Quitting before it has begun would
    // leave nothing for the shutdown to close.
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].goTextActive != 0; }, 10000));
    // The answer has to be set before the quit is requested, as nobody is there to operate the
    // dialog.
    gui::PresetQuitDialog(true, 1);
    EXPECT_TRUE(host.Control()->RequestQuit(false));
    ShutDown(host);
    EXPECT_FALSE(Channels().slot[1].captureOpen);
    // Both lines must be on disk after the shutdown, in the same form as in a finished GoText
    // file.
    EXPECT_EQ(test::ReadFile(In("GTX", "LAST.TXT")), " go_text. LAST.TXT\r\nnot ended\r\n");
    fs::current_path(oldDir);
}

}  // namespace
}  // namespace qv
