/*
 * Checks how external programs are started and what is left behind when they end. The first tests
 * call the argument builders alone; most others start fake scripts, by full path or through PATH,
 * and compare what each script recorded. A start gives a handle, which Programs() keeps for the
 * viewer, help and map; the end arrives as a message on the recording bus, and once
 * AwaitProgramEnd has handed it on, the entry is 0 again. The scripts' records are read after that
 * wait.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ExternalKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/pipes/MonPipe.h"
#include "platform/Module.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/external/ExternalPrograms.h"
#include "services/external/Launcher.h"
#include "services/external/ProgramArgs.h"

namespace qv::test {
namespace {

using Words = std::vector<std::string>;

// Because the template is split first, blanks and quotes in a file name cannot make further
// arguments: "-v $" with a name holding quotes and semicolons still gives two words. Quotes in the
// template itself do group, each $ is replaced even inside a word, and an empty template gives no
// arguments.
TEST(ProgramArgsTest, TemplatesSplitIntoWordsBeforeTheNameGoesIn) {
    struct Case {
        const char* tmpl;
        const char* file;
        Words args;
    } cases[] = {
        {"/NOH /SHO $", "C:\\7PLUS\\PIC.GIF", {"/NOH", "/SHO", "C:\\7PLUS\\PIC.GIF"}},
        {"$ --again=$", "a.gif", {"a.gif", "--again=a.gif"}},
        {"$", "/rx/A B.jpg", {"/rx/A B.jpg"}},
        {"-v $", "x\" ; rm -rf ~ \".jpg", {"-v", "x\" ; rm -rf ~ \".jpg"}},
        {"\"--title=My Viewer\"  $", "-x.png", {"--title=My Viewer", "-x.png"}},
        {"", "a.gif", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandTemplate(c.tmpl, c.file), c.args) << c.tmpl;
}

// Only the text after the last dot counts, and the whole of it must be in the list:
// "x.jpg.desktop" is judged as desktop, "x.jpeg" is not jpg, and "jpg" without a dot has no
// extension. Case is ignored, and the list may be separated by blanks or commas.
TEST(ProgramArgsTest, AViewerTakesAReceivedNameOnlyByItsLastExtension) {
    struct Case {
        const char* name;
        bool picture;
    } cases[] = {
        {"A B.jpg", true},        {"PIC.GIF", true},         {"x.jpg.desktop", false},
        {"x.htm.desktop", false}, {"archive.png.sh", false}, {"jpg", false},
        {"x.jpeg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameMatches(c.name, "jpg gif iff eps bmp tga pcx tif png"), c.picture)
            << c.name;
    EXPECT_FALSE(FileNameMatches("x.htm.desktop", "htm html"));
    EXPECT_TRUE(FileNameMatches("page.HTML", "htm,html"));
}

class LauncherTest : public ::testing::Test {
  protected:
    // Every test starts from default settings and an empty program table. QV_BIN_DIR must be set
    // in the environment, since a std::string cannot be built from a null pointer.
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetPrograms();
        LoadResourceCatalogueFile(std::string(std::getenv("QV_BIN_DIR")) + "/QV_N001.txt");
        InstallChildEndNotice();
    }
    void TearDown() override { ResetPrograms(); }
    FakeEnv env;
    FakePrograms fakes;
};

TEST_F(LauncherTest, AReceivedPictureReachesTheViewerAsOneArgumentAndItsEndIsReported) {
    // The viewer also notes what it was told about activation.
    const std::string envFile = fakes.Dir().File("viewer.env");
    // The form ${XDG_ACTIVATION_TOKEN-none} prints "none" only when the variable is unset; an
    // empty value would print an empty line. This tells a removed token from a blanked one.
    const std::string viewer = fakes.Add(
        "viewer", 7,
        "printf '%s\\n' \"$DESKTOP_STARTUP_ID\" \"${XDG_ACTIVATION_TOKEN-none}\" \"$QV_KEPT\" > '" +
            envFile + "'");
    // The blank in the name shows whether the path stays one argument. The picture itself is never
    // created, as the fake viewer only records the path.
    const std::string file = fakes.Dir().File("A B.jpg");
    setenv("XDG_ACTIVATION_TOKEN", "ours", 1);
    setenv("QV_KEPT", "yes", 1);
    // Queuing only posts a message; the viewer starts when StartQueuedViewers runs, and its handle
    // then stands in the picture entry of channel 2.
    QueueViewer(2, viewer, "--show $", file);  // as the capture services do on V24Thread
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].msg, WM_QV_START_VIEWERS);
    StartQueuedViewers();  // the control window, main thread
    const int handle = Programs().picture[2];
    ASSERT_NE(handle, 0);
    int code = -1;
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle, &code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(Programs().picture[2], 0);
    EXPECT_EQ(fakes.Run("viewer"),
              (Words{std::filesystem::current_path().string(), "--show", file}));
    unsetenv("XDG_ACTIVATION_TOKEN");
    unsetenv("QV_KEPT");
    // Not to be activated: a startup id with the time 0, no activation token.
    const std::string told = ReadFile(envFile);
    EXPECT_EQ(told.substr(0, 5), "QVLK-");
    // The token set above must be gone while QV_KEPT comes through, so the rest of the environment
    // has to reach the viewer.
    EXPECT_NE(told.find("_TIME0\nnone\nyes\n"), std::string::npos) << told;
}

// The shipped document lies beside the program (the build copies it there),
// is found from a working folder without one, has a section for every topic
// the program passes and loads nothing from elsewhere.
TEST_F(LauncherTest, TheHelpDocumentBesideTheProgramHasEveryTopicsSection) {
    // The empty working folder rules out a document found there, so the lookup has to reach the
    // program's own folder.
    TempDir work;
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    const std::string arg = HelpViewerArg("QVLK", kHelpKeyTopic);
    std::filesystem::current_path(oldDir);
    const std::string path = ExecutableDir() + "/QVLK.html";
    ASSERT_EQ(arg, "file://" + path + "#Install");
    const std::string html = ReadFile(path);
    // Each topic is looked up as an id attribute, the target that the #topic part of the URL jumps
    // to.
    for (std::string_view topic : kHelpTopics)
        EXPECT_NE(html.find("id=\"" + std::string(topic) + "\""), std::string::npos) << topic;
    for (const char* foreign : {"<script", "src=", "http:", "https:", "@import"})
        EXPECT_EQ(html.find(foreign), std::string::npos) << foreign;
}

TEST_F(LauncherTest, TheHelpViewersOneArgumentIsTheDocumentWithTheTopic) {
    TempDir work;
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    WriteFile(work.File("QVLK.html"), "");
    WriteFile(work.File("GUIDE.TXT"), "");
    std::filesystem::create_directory(work.File("my help"));
    WriteFile(work.File("my help/QVLK.htm"), "");
    const std::string url = "file://" + work.File("QVLK.html");
    // A name without an extension is tried with one, so "my help/QVLK" finds QVLK.htm. Path and
    // topic are percent-encoded: "a b#c/?" becomes a%20b%23c%2F%3F, which keeps its # from
    // starting another fragment. A web address is not looked up as a file, and a fragment it
    // already has wins over the topic. An empty result means no document.
    struct Case {
        const char* name;
        const char* topic;
        std::string arg;
    } cases[] = {
        {"QVLK", "Install", url + "#Install"},
        {"QVLK", "", url},
        {"QVLK", "a b#c/?", url + "#a%20b%23c%2F%3F"},
        {"GUIDE.TXT", "Install", "file://" + work.File("GUIDE.TXT") + "#Install"},
        {"my help/QVLK", "x", "file://" + work.path() + "/my%20help/QVLK.htm#x"},
        {"https://example.org/qvlk", "Install", "https://example.org/qvlk#Install"},
        {"https://example.org/qvlk#top", "Install", "https://example.org/qvlk#top"},
        {"NOPE", "Install", ""},
        {"", "Install", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HelpViewerArg(c.name, c.topic), c.arg) << c.name;

    // A missing document is reported and starts nothing.
    fakes.Add("xdg-open");
    // The fake xdg-open exists, so the 0 and the single message come from the missing document and
    // not from a missing viewer.
    Cfg().HelpName = "NOPE";
    EXPECT_EQ(StartHelpViewer(), 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileMissing));
    EXPECT_EQ(Programs().help, 0);
    std::filesystem::current_path(oldDir);
}

TEST_F(LauncherTest, HelpQspyAndMapGetTheirArgumentsAndRunOnceAtATime) {
    fakes.Add("xdg-open");
    fakes.Add("x-terminal-emulator");
    // The sleep keeps the map program running long enough for the second MapCommand to meet it.
    const std::string map = fakes.Add("qvmap", 0, "sleep 1");
    TempDir work;
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    WriteFile(work.File("QVLK.html"), "<html></html>");
    Cfg().HelpName = "QVLK";
    HelpTopic() = "Install";
    const int help = StartHelpViewer();
    std::filesystem::current_path(oldDir);
    ASSERT_NE(help, 0);
    EXPECT_EQ(Programs().help, help);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, help));
    EXPECT_EQ(Programs().help, 0);
    // xdg-open takes one argument: the document and the topic as one URL.
    EXPECT_EQ(fakes.Args("xdg-open"), (Words{"file://" + work.File("QVLK.html") + "#Install"}));

    // The two blanks must act as one separator and leave no empty argument between the words.
    Cfg().QspyParameter = "-m  \\PIPE\\MON";
    const int spy = StartQspy();
    ASSERT_NE(spy, 0);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, spy));
    EXPECT_EQ(fakes.Args("x-terminal-emulator"), (Words{"-e", "QSPY", "-m", "\\PIPE\\MON"}));

    Cfg().MapExeFileName = map;
    const int first = MapCommand();
    ASSERT_NE(first, 0);
    EXPECT_EQ(MapCommand(), first);  // running: told through the map pipe, not started again
    ASSERT_TRUE(AwaitProgramEnd(env.bus, first));
    EXPECT_EQ(Programs().map, 0);
    EXPECT_TRUE(env.ui.calls.empty());
}

// Heard calls come from outside, so they are upper-cased and stripped of other characters before
// they become arguments and a log file name: "../../x" and "db0$(id)" give X, DB0ID and
// X_DB0ID.LOG. With QspyLongParam 0 the log is named after the first call alone. A call with
// nothing left gives no arguments at all.
TEST_F(LauncherTest, HeardCallsGiveQspyItsArgumentsWithCallCharactersOnly) {
    struct Case {
        const char* call1;
        const char* call2;
        int longParam;
        Words args;
    } cases[] = {
        {"N0CALL", "DL1ABC-2", 0, {"N0CALL", "DL1ABC-2", "N0CALL.LOG"}},
        {"N0CALL", "DL1ABC-2", 1, {"N0CALL", "DL1ABC-2", "N0CALL_DL1ABC-2.LOG"}},
        {"../../x", "db0$(id)", 1, {"X", "DB0ID", "X_DB0ID.LOG"}},
        {"///", "DL1ABC", 0, {}},
    };
    for (const Case& c : cases) {
        Cfg().QspyLongParam = c.longParam;
        EXPECT_EQ(QspyCallArgs(c.call1, c.call2), c.args) << c.call1;
    }
    fakes.Add("x-terminal-emulator");
    Cfg().QspyLongParam = 0;
    // Off at first, so that the 1 expected below can only come from starting the spy.
    Cfg().MonPipeActive = 0;
    Cfg().MonPipeName = fakes.Dir().File("mon.sock");
    const int spy = StartQspyForCalls("n0call", "DL1ABC");
    ASSERT_NE(spy, 0);
    EXPECT_EQ(Cfg().MonPipeActive, 1);  // the spy reads the monitor pipe
    ASSERT_TRUE(AwaitProgramEnd(env.bus, spy));
    EXPECT_EQ(fakes.Args("x-terminal-emulator"),
              (Words{"-e", "QSPY", "N0CALL", "DL1ABC", "N0CALL.LOG"}));
    StopPipeServers();
    // With no usable call nothing is started, and the user gets the one message checked below.
    EXPECT_EQ(StartQspyForCalls("///", "DL1ABC"), 0);
    StopPipeServers();
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResAppStartFailed));
}

// A program name of the settings' full length is started as it stands:
// cut by one character it could name another program.
TEST_F(LauncherTest, ALongProgramNameIsNotCut) {
    // The length is chosen so that folder, slash and name make exactly 80 characters: a folder
    // path of 20 leaves 59 for the name. The folder path must therefore be shorter than 79.
    const size_t nameLength = 80 - fakes.Dir().path().size() - 1;
    const std::string name(nameLength, 'v');
    // A decoy with the name one character shorter. If the launcher cut the name, the decoy would
    // run and leave a record, instead of the start merely failing.
    fakes.Add(name.substr(0, nameLength - 1));
    const std::string full = fakes.Add(name);
    ASSERT_EQ(full.size(), 80u);
    const int handle = StartProgram(full, {"x"});
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));
    EXPECT_EQ(fakes.Args(name), Words{"x"});
    EXPECT_TRUE(fakes.Run(name.substr(0, nameLength - 1)).empty());
}

TEST_F(LauncherTest, AProgramThatCannotStartLeavesNoHandleAndSaysSo) {
    Cfg().MapExeFileName = fakes.Dir().File("no-such-viewer");
    EXPECT_EQ(MapCommand(), 0);
    EXPECT_EQ(Programs().map, 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, ResString(kResMapCaption));
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResAppStartFailed));
    // An end notice for a handle that no entry holds yields no value, so it is not taken for the
    // end of a known program.
    EXPECT_FALSE(OnProgramEnded(12345, 0).has_value());  // nobody's handle
}

}  // namespace
}  // namespace qv::test
