// Saves stopped at every step, files that are not configurations, links
// planted at the names written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "IniTestSupport.h"
#include "config/IniFile.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Set only in the child process, so the probe never ends the test program itself.
int gStopAt = 0;
void StopHere(int step) {
    if (step == gStopAt) _exit(0);  // as a kill would: no clean-up
}

struct SaveFaults : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    std::string ini;
    void SetUp() override {
        test::LoadGermanCatalogue();
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        ini = dir.File("QVLK.INI");
    }
    // WriteIni in a child process that ends at the given step.
    void SaveStoppedAt(int step) {
        // The child works on its own copy of Cfg() and of the probe, but on the same files. It can
        // therefore die in the middle of a save while the parent goes on and looks at what is
        // left.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            gStopAt = step;
            SetReplaceStepProbe(StopHere);
            WriteIni(ini);
            // Reached when the save ends before the given step. Without it the child would return
            // into the test and run the remaining checks a second time.
            _exit(0);
        }
        int status = 0;
        // The files may be looked at only once the child is gone.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }
    int StoredCtrlPosX() {
        // Puts CtrlPosX back to 0, so the value returned can only come from the file.
        SetDefaults(1280, 1024);
        EXPECT_TRUE(ReadIni(ini));
        return Cfg().CtrlPosX;
    }
};

TEST_F(SaveFaults, AStopAtAnyStepLeavesACompleteFile) {
    for (int backup : {1, 0}) {
        for (int step = 1; step <= 4; ++step) {  // 4: the save ends normally
            SCOPED_TRACE("backup " + std::to_string(backup) + " step " + std::to_string(step));
            Cfg().BackupIni = backup;
            Cfg().CtrlPosX = 1;
            ASSERT_TRUE(WriteIni(ini));
            Cfg().CtrlPosX = 2;
            SaveStoppedAt(step);
            ASSERT_TRUE(IniComplete(ini));
            // From step 3 on the new file stands under the real name; a stop at 1 or 2 still finds
            // the old one with CtrlPosX=1.
            EXPECT_EQ(StoredCtrlPosX(), step >= 3 ? 2 : 1);
            // By step 2 the backup has been made, so it must be complete as well.
            if (backup && step >= 2) {
                EXPECT_TRUE(IniComplete(IniBackupName(ini)));
            }
            // The next save goes through whatever the stop left.
            Cfg().CtrlPosX = 3;
            ASSERT_TRUE(WriteIni(ini));
            EXPECT_EQ(StoredCtrlPosX(), 3);
            EXPECT_FALSE(fs::exists(ini + ".new"));
        }
    }
}

TEST_F(SaveFaults, AStartWithoutTheFileRecoversFromTheNewFileOrTheBackup) {
    struct Case {
        const char* name;
        bool newComplete, backupComplete;
        int expected;  // CtrlPosX recovered, 0: nothing recovered
    };
    const Case cases[] = {
        {"new file complete", true, true, 7},
        {"new file cut short, backup complete", false, true, 6},
        {"only the backup", false, true, 6},
        {"neither complete", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(ini);
        // Keeps the two saves below from making a backup of their own; both side files are planted
        // by hand further down.
        Cfg().BackupIni = 0;
        Cfg().CtrlPosX = 6;
        ASSERT_TRUE(WriteIni(ini));
        // The backup carries 6 and the new file 7, so the value recovered tells which of the two
        // was used.
        std::string backupText = ReadFile(ini);
        Cfg().CtrlPosX = 7;
        ASSERT_TRUE(WriteIni(ini));
        std::string newText = ReadFile(ini);
        fs::remove(ini);
        if (!c.backupComplete) backupText.resize(backupText.size() / 2);
        // Ten bytes missing at the end are enough: the completeness test must notice even a file
        // that was nearly finished.
        if (!c.newComplete) newText.resize(newText.size() - 10);
        WriteFile(IniBackupName(ini), backupText);
        WriteFile(ini + ".new", newText);
        env.ui.calls.clear();

        EXPECT_EQ(RecoverIni(ini), c.expected != 0);
        // With nothing usable, recovery creates no file and shows no message.
        if (c.expected == 0) {
            EXPECT_FALSE(fs::exists(ini));
            EXPECT_TRUE(env.ui.calls.empty());
            continue;
        }
        EXPECT_EQ(StoredCtrlPosX(), c.expected);
        ASSERT_EQ(env.ui.calls.size(), 1u);
        EXPECT_EQ(env.ui.calls[0].kind, "timed");
        // The message must name the file the settings were taken from.
        EXPECT_NE(env.ui.calls[0].text.find(c.expected == 7 ? "QVLK.INI.new" : "QVLK.IN$"),
                  std::string::npos);
        EXPECT_TRUE(IniComplete(IniBackupName(ini)));  // a backup stays one
    }
    // A file that is there is never replaced by a recovery.
    WriteFile(ini, "mine");
    // Even a file that is no configuration counts as present and blocks the recovery.
    EXPECT_FALSE(RecoverIni(ini));
    EXPECT_EQ(ReadFile(ini), "mine");
}

TEST_F(SaveFaults, EveryLineEndIsRead) {
    for (const char* eol : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(eol)));
        SetDefaults(1280, 1024);
        const std::string e(eol);
        WriteFile(ini, std::string(kIniHeader) + e + "CtrlPosX=5" + e + "ChannelAnz=3" + e +
                           "CtrlFntMenu=9.Helv" + e);
        ASSERT_TRUE(ReadIni(ini));
        EXPECT_EQ(Cfg().CtrlPosX, 5);
        EXPECT_EQ(Cfg().ChannelAnz, 3);
        EXPECT_EQ(Cfg().CtrlFntMenu.str(), "9.Helv");
        int slots = 0;
        EXPECT_TRUE(ReadIniChannelAnz(ini, slots));
        // Three channels plus the monitor slot.
        EXPECT_EQ(slots, 4);
        EXPECT_TRUE(env.ui.calls.empty());
    }
}

TEST_F(SaveFaults, AFileThatIsNoConfigurationIsReplacedOnlyOnYes) {
    // Ends its lines with CR alone and lacks the header, so it cannot pass for a configuration.
    const std::string foreign = "some notes\rof another program\r";
    WriteFile(ini, foreign);
    EXPECT_FALSE(ReadIni(ini));
    env.ui.answers = {UiAnswer::No};
    EXPECT_FALSE(WriteIni(ini));
    EXPECT_EQ(ReadFile(ini), foreign);
    // The single box is the question from WriteIni; the refused ReadIni before it stays silent.
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].buttons, UiButtons::YesNo);

    env.ui.answers = {UiAnswer::Yes};
    Cfg().BackupIni = 1;
    EXPECT_TRUE(WriteIni(ini));
    EXPECT_TRUE(IniComplete(ini));
    EXPECT_EQ(ReadFile(IniBackupName(ini)), foreign);  // still there as the backup
    // A configuration or an empty file is replaced without a question.
    env.ui.calls.clear();
    EXPECT_TRUE(WriteIni(ini));
    // An empty file holds nothing to lose, so it too is overwritten without asking.
    WriteFile(ini, "");
    EXPECT_TRUE(WriteIni(ini));
    EXPECT_TRUE(env.ui.calls.empty());
}

TEST_F(SaveFaults, ALinkAtAWrittenNameLeavesItsTargetAlone) {
    const std::string target = dir.File("victim");
    for (const std::string& name : {ini + ".new", IniBackupName(ini) + ".lnk"}) {
        SCOPED_TRACE(name);
        WriteFile(target, "precious");
        // Removes a link left at this name, not the file it points to; create_symlink fails if the
        // name is taken.
        fs::remove(name);
        fs::create_symlink(target, name);
        Cfg().BackupIni = 1;
        EXPECT_TRUE(WriteIni(ini));
        // In the first round the first save finds no file to back up, so only this second one goes
        // through the backup steps.
        EXPECT_TRUE(WriteIni(ini));
        // Writing through the link would have changed this text; the save has to replace or avoid
        // the link instead.
        EXPECT_EQ(ReadFile(target), "precious");
        EXPECT_TRUE(IniComplete(ini));
    }
}

}  // namespace
}  // namespace qv
