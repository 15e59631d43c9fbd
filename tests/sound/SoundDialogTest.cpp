/*
 * Drives the sound settings dialog by method calls: a test sets the configuration, constructs
 * SoundDialog, which takes its opening state from it, then makes the calls that stand for a user's
 * clicks. Results are read back from Cfg(), and played files from the fake sound. The choice is
 * stored by Ok, a browsed file name at once. Multimedia can be chosen only while the library is
 * bound.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/Settings.h"
#include "sound/SoundDialog.h"
#include "sound/SoundLibrary.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

class SoundDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDefaults(1024, 768); }
    void TearDown() override { ResetSoundLibrary(); }
    void Bind() {
        // A failure here leaves only Bind, not the test that called it.
        ASSERT_TRUE(BindSoundLibrary(std::filesystem::path(QV_MMPM_FILE).parent_path().string()));
    }
    FakeEnv env;
    TempDir dir;
};

TEST_F(SoundDialogTest, OpensOnTheChoiceInUseAndStoresWhatIsChecked) {
    struct Case {
        bool bound;
        int enabled, multimedia;
        SoundChoice opened;
        SoundChoice checked;
        int enabledAfter, multimediaAfter;
    } cases[] = {
        {true, 1, 1, SoundChoice::Multimedia, SoundChoice::Beeps, 1, 0},
        {true, 0, 1, SoundChoice::Off, SoundChoice::Multimedia, 1, 1},
        {true, 1, 0, SoundChoice::Beeps, SoundChoice::Off, 0, 0},  // off keeps the other flag
        // Without the library the configuration's multimedia goes off at once.
        {false, 1, 1, SoundChoice::Beeps, SoundChoice::Multimedia, 1, 0},
    };
    for (const Case& c : cases) {
        // The binding outlives a row, so it is dropped before each one.
        ResetSoundLibrary();
        if (c.bound) Bind();
        Cfg().SoundEnabled = c.enabled;
        Cfg().SoundMultimedia = c.multimedia;
        SoundDialog d;
        EXPECT_EQ(d.Checked(), c.opened);
        EXPECT_EQ(d.MultimediaSelectable(), c.bound);
        d.Check(c.checked);  // refused without the library
        d.Ok();
        EXPECT_EQ(Cfg().SoundEnabled, c.enabledAfter);
        EXPECT_EQ(Cfg().SoundMultimedia, c.multimediaAfter);
    }
}

TEST_F(SoundDialogTest, ListTestAndBrowseFollowTheChoiceAndTheSelection) {
    Bind();
    Cfg().SoundMultimedia = 1;
    // Four bytes are no playable wave file, yet Test is offered for it: the file only has to
    // exist.
    WriteFile(dir.File("ring.wav"), "RIFF");
    Cfg().WavFileRing = dir.File("ring.wav");
    Cfg().WavFileQuitPrg = dir.File("missing.wav");
    SoundDialog d;
    EXPECT_TRUE(d.ListEnabled());
    EXPECT_FALSE(d.BrowseEnabled());  // nothing selected
    d.Select(static_cast<int>(SoundEvent::Ring));
    EXPECT_EQ(d.FileText(), dir.File("ring.wav"));
    EXPECT_TRUE(d.TestEnabled());
    d.Test();
    EXPECT_EQ(env.sound.waves, std::vector<std::string>{dir.File("ring.wav")});
    d.Select(static_cast<int>(SoundEvent::Quit));
    EXPECT_TRUE(d.BrowseEnabled());
    EXPECT_FALSE(d.TestEnabled());  // its file does not exist

    // A chosen file is the event's at once, even when the dialog is cancelled.
    env.ui.dialogPath = dir.File("bye.wav");
    EXPECT_TRUE(d.Browse());
    EXPECT_EQ(Cfg().WavFileQuitPrg.str(), dir.File("bye.wav"));
    // 105 characters in all; Browse refuses the name and the earlier one stays.
    env.ui.dialogPath = "/" + std::string(100, 'x') + ".wav";  // would be stored cut
    EXPECT_FALSE(d.Browse());
    EXPECT_EQ(Cfg().WavFileQuitPrg.str(), dir.File("bye.wav"));

    // The quit event is still selected, so it is the choice of beeps alone that closes Browse.
    d.Check(SoundChoice::Beeps);
    EXPECT_FALSE(d.ListEnabled());
    EXPECT_FALSE(d.BrowseEnabled());
    EXPECT_FALSE(d.TestEnabled());
}

}  // namespace
}  // namespace qv::test
