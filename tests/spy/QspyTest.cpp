// QSPY as a program: its command line and prompts, and a conversation read
// from the engine's monitor pipe server, or from a server that sends garbage.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "SpyProcess.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/StatusMsg.h"
#include "link/pipes/MonPipe.h"
#include "platform/SocketFile.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

const std::string kBanner = "\033[0;m*** Quorspy/2  Version 24.9.1995\n";

size_t Count(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + what.size())) ++n;
    return n;
}

class QspyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(kDefaultSlots);
        // QSPY and the server meet at the default name, in our own directory.
        setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    }
    void TearDown() override {
        StopPipeServers();
        unsetenv("XDG_RUNTIME_DIR");
    }
    void Frame(int code, const std::string& body) {
        PipeWrite(code, reinterpret_cast<const uint8_t*>(body.data()),
                  static_cast<int>(body.size()));
    }
    void Header(const std::string& text) { Frame(5, text + '\0'); }

    FakeEnv env;
    TempDir dir;
};

TEST_F(QspyTest, QuestionMarkPrintsTheUsageButCapitalHIsACall) {
    SpyProcess help({"?"}, dir.path());
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_EQ(
        help.Output(),
        kBanner +
            "Quorspy/2 ist ein Zusatzprogramm zu Quorvalink/2 für OS/2\n\n"
            "Aufruf: QSPY <fmcall> <tocall> <logfile>\n\n"
            "Passende Quorvalink/2-Parameter:\n  MonPipeFormat=2\n  MonPipeName=\\PIPE\\MON\n");

    // The same answers at the prompt.
    for (const char* answer : {"?\n", "h\n"}) {
        SpyProcess asked({}, dir.path(), answer);
        EXPECT_EQ(asked.Wait(), 0);
        EXPECT_EQ(asked.Output(),
                  kBanner + "Quellrufzeichen: " + help.Output().substr(kBanner.size()))
            << answer;
    }

    SpyProcess call({"H"}, dir.path());  // no answer to the prompt: it gives up
    EXPECT_EQ(call.Wait(), 1);
    EXPECT_EQ(call.Output().find("Aufruf"), std::string::npos);
    EXPECT_NE(call.Output().find("Zielrufzeichen : "), std::string::npos);

    SpyProcess tooLong({"DL1ABCDEFGHIJ", "DL2XYZ", "x.log"}, dir.path());
    EXPECT_EQ(tooLong.Wait(), 1);
    EXPECT_NE(tooLong.Output().find("Call too long"), std::string::npos);

    // "NUL", as older settings name the null device, writes no file of that name.
    SpyProcess nul({"CALLA", "CALLB", "nul"}, dir.path());
    EXPECT_TRUE(nul.WaitForOutput("*** Data is written to </dev/null>\n"));
    EXPECT_TRUE(nul.WaitForOutput("*** Waiting for connection  "));
    EXPECT_NE(access(dir.File("nul").c_str(), F_OK), 0);
}

TEST_F(QspyTest, PromptsForWhatIsMissingAndAnEmptyLogAnswerIsTheNullDevice) {
    SpyProcess spy({}, dir.path(), "calla  more words\ncallb\n\n");
    ASSERT_TRUE(spy.WaitForOutput("*** Waiting for connection  "));
    const std::string out = spy.Output();
    EXPECT_NE(out.find("Quellrufzeichen: Zielrufzeichen : Logfile od. CR : "), std::string::npos);
    EXPECT_NE(out.find("*** Monitoring <fm CALLA to CALLB> & <fm CALLB to CALLA>\n"
                       "*** Data is written to </dev/null>\n"),
              std::string::npos);
    // Waiting: a blank, then the shades of the spinner in their Unicode forms.
    ASSERT_TRUE(spy.WaitForOutput("\b \b░"));
    ASSERT_TRUE(StartMonPipeServer());
    ASSERT_TRUE(spy.WaitForOutput("*** Quorvalink/2 Monitorpipe\r\n"));
    EXPECT_NE(spy.Output().find("\n\r*** Pipe connected to server\a\n\r"), std::string::npos);
    CloseMonPipe();
    EXPECT_EQ(spy.Wait(), 0);
    EXPECT_NE(spy.Output().find("\033[0;m\n\r*** Pipe disconnected\a\n\r"), std::string::npos);
}

TEST_F(QspyTest, FollowsTheConversationOfTheTwoStations) {
    ASSERT_TRUE(StartMonPipeServer());
    SpyProcess spy({"calla", "callb", "QSO.LOG"}, dir.path());
    ASSERT_TRUE(spy.WaitForOutput("*** Quorvalink/2 Monitorpipe\r\n"));
    ASSERT_TRUE(Channels().flags.MonPipeConnected);

    Header("fm CALLA to CALLB-2 ctl I00^ pid F0");  // any SSID of B
    Frame(6, "Hello B\rsecond line\r");
    Header("fm CALLB-2 to CALLA ctl I10v pid F0");  // not B to A: its SSID is not in the pattern
    Frame(6, "HIDDEN ssid source\r");
    Header("fm CALLB to CALLA ctl I12v pid F0");  // first of B, whatever its digit
    Frame(6, "Hi A\r");
    Header("fm CALLA to CALLB ctl I20^ pid F0");  // repeated digit
    Frame(6, "HIDDEN repeat\r");
    Header("fm CALLA to CALLB ctl UI^ pid F0");  // UI frame
    Frame(6, "HIDDEN ui\r");
    Header("fm CALLA-1 to CALLB ctl I21^ pid F0");  // A must match exactly
    Frame(6, "HIDDEN source\r");
    Frame(4, std::string("fm CALLB to CALLA ctl RR1v") + '\0');
    Frame(3, std::string("(0) LINK RESET fm X") + '\0');  // other codes pass by
    Header("fm CALLA to CALLB ctl I21^ pid F0");
    Frame(6, "Bye\r");
    Header("fm CALLB to CALLA ctl I23v pid F0");
    Frame(6, "73\r");
    // What was written before the server closes still arrives.
    CloseMonPipe();
    ASSERT_EQ(spy.Wait(), 0);

    const std::string out = spy.Output();
    const std::string conversation =
        "\033[33;40mHello B\r\nsecond line\r\n"
        "\033[0;mHi A\r\n"
        "\033[33;40mBye\r\n"
        "\033[0;m73\r\n"
        "\033[0;m\n\r*** Pipe disconnected\a\n\r";
    EXPECT_NE(out.find("\n\r*** Pipe connected to server\a\n\r*** Quorvalink/2 Monitorpipe\r\n" +
                       conversation),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("HIDDEN"), std::string::npos);
    EXPECT_EQ(ReadFile(dir.File("QSO.LOG")), "Hello B\r\nsecond line\r\nHi A\r\nBye\r\n73\r\n");
}

// A server of our own that sends what the engine never would.
TEST_F(QspyTest, GarbageFromTheServerNeverCrashesIt) {
    const std::string path = dir.File("qvlk/MON");
    SocketFile listener;
    ASSERT_EQ(OpenSocketFile(path, listener), 0);
    SpyProcess spy({"CALLA", "CALLB", "G.LOG"}, dir.path());
    int fd = accept(listener.fd, nullptr, nullptr);
    ASSERT_GE(fd, 0);
    auto send1 = [&](const std::string& m) {
        ASSERT_EQ(send(fd, m.data(), m.size(), MSG_NOSIGNAL), static_cast<ssize_t>(m.size()));
    };
    send1(std::string(1024, '%'));  // a greeting without a 0 byte
    send1(std::string(1, '\x05'));
    send1("");
    send1(std::string("\x05\x10") + "fm CALLA to CALLB");  // no "ctl"
    send1(std::string("\x05\x10") + "fm CALLA to CALLB ctl I");
    send1(std::string(1, '\x06') + std::string(1023, 'x'));
    send1(std::string(2000, '\x06'));  // longer than a read
    send1(std::string("\x05\x10") + "fm CALLA to CALLB ctl I00" + std::string(1, '\0'));
    send1(std::string(1, '\x06'));  // shown, with no text
    send1(std::string("\x05\x10") + "fm CALLA to CALLB ctl I01");
    send1(std::string("\x06\x03") + "\033[2JOK\r");  // an escape sequence from the air
    ASSERT_TRUE(spy.WaitForOutput("OK\r\n"));
    close(fd);
    CloseSocketFile(listener);
    EXPECT_EQ(spy.Wait(), 0);
    const std::string out = spy.Output();
    EXPECT_EQ(Count(out, "%"), 1024u);
    EXPECT_NE(out.find("\033[33;40m.[2JOK\r\n"), std::string::npos);
    EXPECT_NE(out.find("*** Pipe disconnected"), std::string::npos);
    // The log keeps the bytes as received.
    EXPECT_EQ(ReadFile(dir.File("G.LOG")), "\033[2JOK\r\n");
}

}  // namespace
}  // namespace qv::test
