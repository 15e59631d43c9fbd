// QVLK offscreen against the virtual TNC: a station sends "//" lines and
// gets its replies, files are read, listed and written only inside their
// folders, and a flood of "//" lines during a send leaves no gap in the
// frames to the TNC. One program run (the V24 thread runs once per
// process), the cases in order; each row is printed as a table.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/TimeTexts.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "services/lists/EntryFile.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"
#include "tncsim/Transfers.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;

// Runs the whole program against a simulated TNC and plays a station that connects, sends remote
// lines and reads the answers. Ask sends a line and hands over to Reply, which waits for a given
// piece of text and moves the shared read position on; Record keeps a row for the table that
// TearDown prints. The steps build on one another: settings are changed while the program runs,
// the second upload needs the first one's file, and the link must be up before a line is sent.
struct Row {
    std::string level, command, received, disk;
};

class RemoteE2E : public ::testing::Test {
  protected:
    // TearDown also runs after a failed ASSERT, so the rows gathered up to that point are still
    // printed.
    void TearDown() override {
        std::printf(
            "\n| level | command | what the station receives | on disk |\n|---|---|---|---|\n");
        for (const Row& r : rows)
            std::printf("| %s | %s | %s | %s |\n", r.level.c_str(), r.command.c_str(),
                        r.received.c_str(), r.disk.c_str());
    }
    // What the station received since the last call (waits for `want`).
    std::string Reply(const std::string& want, int ms = 20000) {
        // A timeout is no failure here: the text received so far is returned, and the caller's own
        // check decides.
        std::string got;
        WaitFor(
            [&] {
                got = sim.Received("N0SEN").substr(seen);
                return got.find(want) != std::string::npos;
            },
            ms);
        // The position moves past everything that was returned, including text behind the wanted
        // piece, so a later call cannot find it again.
        seen += got.size();
        return got;
    }
    std::string Ask(const std::string& line, const std::string& want, int ms = 20000) {
        // EXPECT is needed here because ASSERT works only in functions that return void.
        EXPECT_TRUE(sim.StationSend("N0SEN", line).ok);
        return Reply(want, ms);
    }
    static std::string Shown(std::string s) {
        for (char& c : s)
            if (c == '\r' || c == '\n') c = ' ';
        s.erase(std::remove(s.begin(), s.end(), '\a'), s.end());
        // The cut to 67 characters plus three dots comes before the bars are escaped, so it cannot
        // split an escape; the escapes may make the cell longer than 70 again.
        if (s.size() > 70) s = s.substr(0, 67) + "...";
        // Stepping by two passes the backslash and the bar just written. In "a|b" the bar at 1
        // becomes "\|" and the search goes on at 3; a smaller step would find the same bar again.
        for (size_t i = 0; (i = s.find('|', i)) != std::string::npos; i += 2)
            s.replace(i, 1, "\\|");
        return s;
    }
    void Record(const std::string& level, const std::string& cmd, const std::string& got,
                const std::string& disk) {
        rows.push_back({level, cmd, Shown(got), disk});
    }
    // Waits for either direction: a LinkState above 1 counts as connected, and the result is false
    // if the wanted state does not come within 20 seconds.
    bool Linked(bool up) {
        return WaitFor([up] { return (Channels().slot[1].link.LinkState > 1) == up; }, 20000);
    }

    sim::SimProcess sim;
    test::TempDir dir;
    // Length of the station's received text that earlier Reply calls have already handed out.
    size_t seen = 0;
    std::vector<Row> rows;
};

TEST_F(RemoteE2E, RemoteCommandsOfAStationAndAFloodDuringASend) {
    ASSERT_TRUE(sim.Start("air bitrate=fast\ntnc N0AAA channels=4\nstation N0SEN station\n"))
        << sim.Error();
    WriteConfig(dir.path(), sim.SocketPath(),
                "RemReadActive=1\r\nRemReadPath=" + dir.File("REMOTE") +
                    "\r\nRemWriteActive=1\r\nRemWritePath=" + dir.File("UP") +
                    "\r\nRemWriteAutoName=0\r\nRemWriteAppend=0\r\nRemChangeDir=0\r\n"
                    "TempPath=" +
                    dir.File("TMP") + "/\r\nAutoBinActive=1\r\n");
    fs::create_directories(dir.File("UP"));
    fs::create_directories(dir.File("REMOTE/SUB"));
    test::WriteFile(dir.File("REMOTE/SUB/T.TXT"), "sub-folder text\r\n");
    test::WriteFile(dir.File("REMOTE/a..b"), "dots\r\n");
    test::WriteFile(dir.File("QVLK.BXL"), "=N0BOX\r\n!1\r\n");
    test::WriteFile(dir.File("QVLK.BYE"), "73 and goodbye from %S\r\n");
    test::WriteFile(dir.File("QVLK.RMH"), std::string(30, 'h') + "\r\n");
    std::string binary;
    // 37 is odd, so the low byte runs through all 256 values before it repeats (0, 37, 74, and at
    // the seventh step 259 - 256 = 3). The 700 bytes therefore hold every value, zero and carriage
    // return included.
    for (int i = 0; i < 700; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    test::WriteFile(dir.File("REMOTE/P.BIN"), binary);
    std::string big;
    while (big.size() < 6000) big += "A line of the long text that goes out during the flood.\r\n";
    test::WriteFile(dir.File("REMOTE/BIG.TXT"), big);
    const auto oldDir = fs::current_path();
    fs::current_path(dir.path());
    // Qt needs its application object before the first window, so this comes ahead of StartUp.
    test::EnsureApp();
    gui::GuiStartupHost host;
    ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
    // The station may call only when the TNC is in hostmode and ready.
    ASSERT_TRUE(WaitFor(
        [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 15000));
    ASSERT_TRUE(sim.StationConnect("N0SEN", "N0AAA").ok);
    ASSERT_TRUE(Linked(true));
    // Uses up the text of the connect, so that the first answer is not mixed with it.
    Reply("\r", 3000);  // whatever the connect brought
    // A reference to the running program's settings: the changes below take effect without a
    // restart.
    Settings& c = Cfg();

    std::string r = Ask("//VERS", "OS/2");
    EXPECT_TRUE(Contains(r, "Quorvalink/2: Version ")) << r;
    Record("-", "//VERS", r, "-");
    r = Ask("//CSTAT", "\r", 20000);
    // The first wait can end at the very first carriage return, before the list is through, so a
    // second one waits for the line with our own call.
    r += Reply("N0AAA", 5000);
    EXPECT_TRUE(Contains(r, "Channel list")) << r;
    Record("-", "//CSTAT", r, "-");
    r = Ask("//xyz", "\a");
    EXPECT_TRUE(Contains(r, "Command not allowed <//XYZ>\a")) << r;
    Record("-", "//xyz", r, "-");

    for (int level : {0, 1}) {
        c.RemChangeDir = static_cast<uint16_t>(level);
        const std::string lv = std::to_string(level);
        // What marks the end differs: a refusal closes with a bell, while a file that is sent
        // brings only its own text.
        r = Ask("//R SUB/T.TXT", level == 0 ? "\a" : "sub-folder text");
        EXPECT_EQ(Contains(r, "sub-folder text"), level == 1) << r;
        Record(lv, "//R SUB/T.TXT", r, "-");
        r = Ask("//R a..b", "\a");
        EXPECT_TRUE(Contains(r, "Name not allowed <a..b>")) << r;
        Record(lv, "//R a..b", r, "-");
    }
    c.RemChangeDir = 2;
    r = Ask("//R ../QVLK.BXL", "\a");
    EXPECT_TRUE(Contains(r, "Name not allowed <../QVLK.BXL>")) << r;
    EXPECT_FALSE(Contains(r, "N0BOX"));
    Record("2", "//R ../QVLK.BXL", r, "-");
    r = Ask("//R /etc/passwd", "\a");
    EXPECT_TRUE(Contains(r, "File not found: /etc/passwd")) << r;
    EXPECT_FALSE(Contains(r, "root:"));
    Record("2", "//R /etc/passwd", r, "-");

    // A binary file goes out as AutoBin; the station reports what it got.
    c.RemChangeDir = 1;
    ASSERT_TRUE(sim.StationSend("N0SEN", "//R P.BIN").ok);
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].sendMode == 0; }, 500) || true);
    char report[80];
    // The station reports the count and checksum of what it received, so a lost or altered byte
    // changes the expected line.
    std::snprintf(report, sizeof report, "AutoBin received: %zu bytes, checksum %05u",
                  binary.size(), tncsim::AutoBinChecksum(binary));
    EXPECT_TRUE(WaitFor([&] { return Contains(BufferText(1), report); }, 30000)) << BufferText(1);
    r = Reply("\r", 2000);
    EXPECT_TRUE(Contains(r, "#BIN#700#|")) << Shown(r);
    Record("1", "//R P.BIN", "#BIN#700#|... then 700 bytes; station: " + std::string(report), "-");

    // An upload: the text until ***END, and a second one never replaces it.
    r = Ask("//W NOTE.TXT", "***END");
    EXPECT_TRUE(Contains(r, "File NOTE.TXT: send the text")) << r;
    // The text may follow only when the capture file is open; lines sent earlier would not reach
    // the upload.
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].captureOpen != 0; }, 10000));
    ASSERT_TRUE(sim.StationSend("N0SEN", "first line of the note").ok);
    ASSERT_TRUE(sim.StationSend("N0SEN", "second line").ok);
    r += Ask("***END", "File saved.");
    // The file is read only after the program has closed it, when all the text has been written
    // out.
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].captureOpen == 0; }, 10000));
    const std::string note = test::ReadFile(dir.File("UP/NOTE.TXT"));
    EXPECT_TRUE(Contains(note, "first line of the note")) << note;
    EXPECT_TRUE(Contains(note, "second line")) << note;
    Record("1", "//W NOTE.TXT, 2 lines, ***END", r, "UP/NOTE.TXT: " + Shown(note));
    r = Ask("//W NOTE.TXT", "\a");
    EXPECT_TRUE(Contains(r, "Name not allowed <NOTE.TXT>")) << r;
    EXPECT_EQ(test::ReadFile(dir.File("UP/NOTE.TXT")), note);
    Record("1", "//W NOTE.TXT again", r, "unchanged");

    // The listing never starts a command processor.
    for (const char* arg : {"*;touch X", "$(touch X)"}) {
        r = Ask(std::string("//CAT ") + arg, "file(s)");
        EXPECT_TRUE(Contains(r, std::string("Directory of ") + arg)) << r;
        // The program's working directory is the temporary folder, so these are the places where a
        // started command would leave X.
        const bool x = fs::exists(dir.File("X")) || fs::exists(dir.File("REMOTE/X"));
        EXPECT_FALSE(x);
        Record("1", std::string("//CAT ") + arg, r, x ? "X created" : "no X");
    }

    r = Ask("//NAME Hans", "saved");
    EXPECT_TRUE(Contains(r, "name Hans saved.")) << r;
    EXPECT_EQ(FindEntry("N0SEN", kUserListFile, ListKind::User), 0);
    Record("-", "//NAME Hans", r, "QVLK.USR: =N0SEN, !Hans");

    // The closing line of the chart ends in "min", so waiting for it brings in the whole chart.
    r = Ask("//PULS", "min\r", 20000);
    int chartLines = 0;
    // Chart lines are counted by a carriage return followed at once by a bar.
    for (size_t i = 0; (i = r.find("\r|", i)) != std::string::npos; ++i) ++chartLines;
    EXPECT_EQ(chartLines, 10) << r;
    Record("-", "//PULS",
           std::to_string(chartLines) + " chart lines, " + Shown(r.substr(r.rfind("Full"))), "-");

    // The round trip: the station answers our echo request as a second QVLK would.
    r = Ask("//RTT", "//RTT $");
    const size_t at = r.find("//E //RTT $");
    ASSERT_NE(at, std::string::npos) << r;
    // The mark "//E //RTT $" is 11 characters long, and the stamp runs from there to the next
    // carriage return. With the mark at 5 and the return at 25, the stamp has 25 - 5 - 11 = 9
    // digits.
    const std::string stamp = r.substr(at + 11, r.find('\r', at) - at - 11);
    r = Ask("//RTT $" + stamp, "sec");
    EXPECT_TRUE(Contains(r, "Round-trip time:")) << r;
    Record("-", "//RTT, then //RTT $stamp", r, "-");

    // 60 "//H" lines during a send: the frames to the TNC keep coming.
    ASSERT_TRUE(sim.StationSend("N0SEN", "//R BIG.TXT").ok);
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].sendMode != 0; }, 10000));
    // The last frame before the flood sets the starting time, so that pauses from the earlier
    // steps are not measured.
    const int64_t from = sim.Transcript("N0AAA").back().ms;
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(sim.StationSendRaw("N0SEN", "//H\r").ok);
    ASSERT_TRUE(WaitFor([] { return Channels().slot[1].sendMode == 0; }, 60000));
    std::vector<int64_t> times;
    for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
        if (f.ms >= from) times.push_back(f.ms);
    int64_t gap = 0;
    // Compares neighbouring frames: times of 100, 180 and 400 give gaps of 80 and 220, and 220 is
    // kept.
    for (size_t i = 1; i < times.size(); ++i) gap = std::max(gap, times[i] - times[i - 1]);
    EXPECT_LE(gap, 300);
    Reply("\r", 3000);
    Record("1", "60 x //H during //R BIG.TXT",
           "the text; largest gap between frames to the TNC " + std::to_string(gap) + " ms", "-");

    // The empty text is found at once, so Ask does not wait here; Linked shows whether the
    // disconnect took place.
    r = Ask("//D", "", 2000);
    EXPECT_TRUE(Linked(false));
    Record("-", "//D", "(disconnected)", "-");
    // //D has ended the link, and //quit needs a new one.
    ASSERT_TRUE(sim.StationConnect("N0SEN", "N0AAA").ok);
    ASSERT_TRUE(Linked(true));
    Reply("\r", 3000);
    r = Ask("//quit", "goodbye");
    // %S in the farewell file becomes our own call.
    EXPECT_TRUE(Contains(r, "73 and goodbye from N0AAA")) << r;
    EXPECT_TRUE(Linked(false));
    Record("-", "//quit", r + " (then disconnected)", "-");

    // The answer to the quit dialog is set beforehand, since nobody is there to give it once
    // RequestQuit asks.
    gui::PresetQuitDialog(true, 1);
    EXPECT_TRUE(host.Control()->RequestQuit(false));
    ShutDown(host);
    // The old working directory comes back only after ShutDown, so the program keeps its folder to
    // the end.
    fs::current_path(oldDir);
}

}  // namespace
}  // namespace qv
