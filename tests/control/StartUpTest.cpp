/*
 * Runs the program's start and shutdown without real windows or a TNC, in a temporary working
 * directory. A test typically writes a QVLK.INI, calls StartUp with a command line and a recording
 * host, and then looks at the host's log, StartUpInfo() and Cfg(). StartUp gives -1 when the
 * program is up and 0 when it ended early. A successful start must be followed by ShutDown,
 * because the settings and the V24 thread are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Stands in for the window layer and logs the order of the calls. The fixed screen width of 1280
// is what the ScreenResX values in the configurations are measured against.
struct Host : IStartupHost {
    std::vector<std::string> log;
    bool controlOk = true;
    void ScreenSize(int& w, int& h) override {
        w = 1280;
        h = 1024;
    }
    bool CreateControlWindow() override {
        log.push_back("control");
        return controlOk;
    }
    void CreateEditorWindow() override { log.push_back("editor"); }
    // Plays the user filling in the setup dialogs. Port 0 with a socket path that does not exist
    // makes the later attempt to open the TNC fail.
    void FirstInstallDialogs() override {
        log.push_back("install");
        Cfg().MyCl[0] = "N0AAA";
        Cfg().SerPortNr = 0;  // never a real serial port from a test
        Cfg().TncPipeName = "/nonexistent/qvlk-test-socket";
    }
    void CreateSessionWindows() override { log.push_back("sessions"); }
    void CreateMonitorWindow() override { log.push_back("monitor"); }
    void ShowStartWindows(bool arrange) override {
        log.push_back(arrange ? "show+arrange" : "show");
    }
    void DispatchOnce() override {}
    void CloseWindows() override { log.push_back("close"); }
};

// StartUp uses file names relative to the working directory, so the fixture moves into its own
// directory. TearDown moves back before dir_ is destroyed, so that later tests do not begin in a
// directory that may be gone.
class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    void TearDown() override { std::filesystem::current_path(old_); }
    // The common lines keep the TNC unreachable. The extra text goes last and must bring its own
    // line ends.
    void WriteIni(const std::string& extra) {
        test::WriteFile(
            "QVLK.INI",
            "# Quorvalink/2 Konfigurationsdatei\r\nVersion=x\r\nSerPortNr=0\r\nTncPipeName=" +
                dir_.File("no-such-socket") + "\r\nMyClMon=N0AAA\r\n" + extra);
    }
    test::TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(StartUpTest, MissingConfigurationRunsSetupBeforeTheWindowsAndWithoutTncNothingIsQueued) {
    test::FakeEnv env;
    Host host;
    // No QVLK3.INI: the setup dialogs come before the session and monitor windows.
    ASSERT_EQ(StartUp(ParseCommandLine({"/N001", "/INI3"}), host), -1);
    EXPECT_TRUE(StartUpInfo().firstInstall);
    EXPECT_EQ(host.log, (std::vector<std::string>{"control", "editor", "install", "sessions",
                                                  "monitor", "show+arrange"}));
    // Called after the log is compared, because ShutDown may add to it.
    ShutDown(host);
    EXPECT_FALSE(V24ThreadRunning());
}

TEST_F(StartUpTest, NoTncMeansNoHostmodeStartAndNoV24Report) {
    test::FakeEnv env;
    WriteIni("ChannelAnz=6\r\nScreenResX=1280\r\nSoundEnabled=1\r\n");
    // All nine data files exist, so only the missing directories are left to report.
    for (const char* f : {"QVLK.CON", "QVLK.USR", "QVLK.BXL", "HOSTMODE.HLP", "QVLK.RMI",
                          "QVLK.RMH", "QVLK.BYE", "QVLK.BOX", "QVLK.BTY"})
        test::WriteFile(f, "");
    std::vector<std::string> status;
    Host host;
    ASSERT_EQ(StartUp(ParseCommandLine({"/N001", "/quiet"}), host), -1);
    EXPECT_FALSE(StartUpInfo().firstInstall);
    EXPECT_FALSE(StartUpInfo().tncOpen);
    EXPECT_FALSE(StartUpInfo().placementsReset);
    EXPECT_EQ(ChannelAnz(), 6);
    // The file says 1, so the 0 can only come from the switch, which is also accepted in lower
    // case.
    EXPECT_EQ(Cfg().SoundEnabled, 0);  // /QUIET
    EXPECT_TRUE(TxQueueEmpty());
    // The stored width equals the host's 1280, so the windows are shown without a new arrangement.
    EXPECT_EQ(host.log.back(), "show");
    // The missing transfer directories were offered and created (the fake says Yes).
    EXPECT_TRUE(std::filesystem::is_directory("7PLUS"));
    EXPECT_TRUE(std::filesystem::is_directory("AUTOBIN"));
    ShutDown(host);
    EXPECT_FALSE(V24ThreadRunning());
}

TEST_F(StartUpTest, MissingDataFilesAndFoldersComeInOneBox) {
    test::FakeEnv env;
    const char* src = std::getenv("QV_SOURCE_DIR");
    ASSERT_TRUE(src && LoadResourceCatalogueFile(std::string(src) + "/resources/QV_N001.txt"));
    SetDefaults(1280, 1024);
    Cfg().GtxPath = Cfg().p7plPath;  // one folder named twice is offered once
    test::WriteFile("QVLK.USR", "");
    // Taken before the first call, because answering Yes creates the folders and would change the
    // count.
    const int dirs = static_cast<int>(UnusableDirectories().size());
    ASSERT_GE(dirs, 2);
    // One prepared answer for the first box; the second call is then answered with Yes.
    env.ui.answers = {UiAnswer::No};
    // Nine data files less the QVLK.USR written above make 8. The result counts what was missing
    // when the call began, so it is the same for No and for Yes.
    EXPECT_EQ(ReportMissingFilesAndFolders(), 8 + dirs);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    const std::string text = env.ui.calls[0].text;
    EXPECT_EQ(env.ui.calls[0].buttons, UiButtons::YesNo);
    EXPECT_NE(text.find("QVLK.CON for the connect list"), std::string::npos) << text;
    EXPECT_EQ(text.find("QVLK.USR"), std::string::npos) << text;
    const std::string p7 = UnusableDirectories().front();
    // First and last position agree, so the folder shared by the two settings is not named twice.
    EXPECT_EQ(text.find(p7), text.rfind(p7)) << text;
    EXPECT_FALSE(std::filesystem::exists(p7)) << "No creates nothing";

    // Yes creates them all; the next start names only the files, with OK.
    env.ui.calls.clear();
    EXPECT_EQ(ReportMissingFilesAndFolders(), 8 + dirs);
    EXPECT_TRUE(UnusableDirectories().empty());
    env.ui.calls.clear();
    EXPECT_EQ(ReportMissingFilesAndFolders(), 8);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].buttons, UiButtons::Ok);
    EXPECT_EQ(env.ui.calls[0].text.find(p7), std::string::npos);
}

// The catalogue is loaded before any window is made: the host's log stays empty, and there is
// nothing to shut down.
TEST_F(StartUpTest, MissingCatalogueEndsWithItsMessage) {
    test::FakeEnv env;
    Host host;
    EXPECT_EQ(StartUp(ParseCommandLine({"/N8500"}), host), 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_NE(env.ui.calls[0].text.find("National Resource DLL"), std::string::npos);
    EXPECT_TRUE(host.log.empty());
    // With /MSG the failure is in the status log as well.
    EXPECT_EQ(StartUp(ParseCommandLine({"/MSG", "/N8500"}), host), 0);
    // /MSG turns on a process-wide switch, which would otherwise stay on for the following tests.
    SetStatusMsgEnabled(false);
    EXPECT_NE(test::ReadFile("QVLK.MSG").find("DosLoadModule QV_NATL failed (2)"),
              std::string::npos);
}

TEST_F(StartUpTest, ConfigurationWithoutScreenWidthGetsTheStartArrangement) {
    // A prepared file that stores no screen width and no placements.
    struct {
        // Each case is compared with the host's width of 1280: no entry and 800 both lead to a
        // reset, while 1280 keeps the placements.
        const char* extra;
        bool reset;
    } cases[] = {{"", true}, {"ScreenResX=1280\r\n", false}, {"ScreenResX=800\r\n", true}};
    for (auto c : cases) {
        test::FakeEnv env;
        WriteIni(c.extra);
        Host host;
        ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
        EXPECT_FALSE(StartUpInfo().firstInstall);
        EXPECT_EQ(StartUpInfo().placementsReset, c.reset) << c.extra;
        EXPECT_EQ(host.log.back(), c.reset ? "show+arrange" : "show");
        // Ends this start before the next case writes its own file and starts again.
        ShutDown(host);
    }
}

TEST_F(StartUpTest, AwayModeBecomesPresentWithCtxAutoHere) {
    for (int autoHere : {0, 1}) {
        test::FakeEnv env;
        WriteIni("ScreenResX=1280\r\nCtxActive=2\r\nCtxAutoHere=" + std::to_string(autoHere) +
                 "\r\n");
        Host host;
        ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
        // CtxActive=2 from the file becomes 1 only with CtxAutoHere=1; with 0 it stays 2.
        EXPECT_EQ(Cfg().CtxActive, autoHere ? 1 : 2);
        ShutDown(host);
    }
}

}  // namespace
}  // namespace qv
