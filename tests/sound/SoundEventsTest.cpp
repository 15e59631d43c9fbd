/*
 * Checks which sound an event makes and by which path. Most sounds go straight to the fake sound,
 * which records beeps and wave names; new mail and ring with multimedia in use are only posted to
 * the fake bus, and OnPlayWaveMessage plays them later. Two configuration flags, the binding of
 * the library and the event's file name decide between wave, melody and silence. The fake sound
 * keeps what it recorded, so a test clears it before counting afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "config/Settings.h"
#include "core/MessageIds.h"
#include "sound/SoundEvents.h"
#include "sound/SoundLibrary.h"
#include "support/Fakes.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

using Beeps = std::vector<std::pair<int, int>>;

// Pairs of hertz and milliseconds, 225 ms in all. The disconnect melody differs only in its last
// tone, 250 Hz instead of 2000.
const Beeps kConnectBeeps = {{500, 30}, {1000, 30}, {500, 30}, {1000, 30},
                             {500, 30}, {1000, 30}, {2000, 45}};
const Beeps kDisconnectBeeps = {{500, 30}, {1000, 30}, {500, 30}, {1000, 30},
                                {500, 30}, {1000, 30}, {250, 45}};
const Beeps kRingBeeps = {{2000, 70}, {1600, 70}, {2000, 70}, {1600, 70}, {2000, 70}, {1600, 70}};

std::string LibraryDir() {
    return std::filesystem::path(QV_MMPM_FILE).parent_path().string();
}

class SoundEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        Cfg().SoundEnabled = 1;
    }
    void TearDown() override { ResetSoundLibrary(); }
    // With false it neither unbinds nor clears the flag, it only skips the binding; a test that
    // needs the library gone calls ResetSoundLibrary first.
    void Multimedia(bool on) {
        if (on) {
            ASSERT_TRUE(BindSoundLibrary(LibraryDir()));
        }
        Cfg().SoundMultimedia = 1;  // as a configuration file may set it without the library
    }
    FakeEnv env;
};

TEST_F(SoundEventsTest, WaveFileOrMelodyByLibraryNameAndEvent) {
    struct Case {
        bool bound;
        int event;  // a connection event of the status parser
        const char* wave;
        Beeps beeps;
        std::vector<std::string> waves;
    } cases[] = {
        {true, kEvConnected, "C.WAV", {}, {"C.WAV"}},
        {true, kEvViaConnected, "C.WAV", {}, {"C.WAV"}},
        {true, kEvConnected, "", kConnectBeeps, {}},  // empty name: the beeps
        {false, kEvConnected, "C.WAV", kConnectBeeps, {}},
        {false, kEvReconnected, "C.WAV", kDisconnectBeeps, {}},
        {false, kEvOtherStatus, "C.WAV", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ResetSoundLibrary();
        Multimedia(c.bound);
        env.sound.beeps.clear();
        env.sound.waves.clear();
        Cfg().WavFileConnect = c.wave;
        PlayConnectSound(c.event);
        EXPECT_EQ(env.sound.beeps, c.beeps);
        EXPECT_EQ(env.sound.waves, c.waves);
    }
    // Link failure and disconnect have wave files of their own.
    Cfg().WavFileDiscon = "D.WAV";
    Cfg().WavFileLinkfail = "L.WAV";
    // The last row ran without the library, so it is bound again here.
    Multimedia(true);
    PlayConnectSound(kEvDisconnected);
    PlayConnectSound(kEvLinkFailure);
    EXPECT_EQ(env.sound.waves, (std::vector<std::string>{"D.WAV", "L.WAV"}));
}

TEST_F(SoundEventsTest, WorkerEventsPostTheEventAndTheControlWindowPlaysIt) {
    Multimedia(true);
    Cfg().WavFileNewMail = "MAIL.WAV";
    Cfg().WavFileRing = "";
    PlayNewMailSound();
    // The empty file name does not matter yet: the ring is posted too, and turns into beeps only
    // when the message is handled.
    PlayRingSound();
    EXPECT_TRUE(env.sound.waves.empty());  // nothing read or played off the main thread
    auto posts = env.bus.Take();
    ASSERT_EQ(posts.size(), 2u);
    for (const auto& p : posts) {
        EXPECT_EQ(p.msg, WM_PLAY_WAVE);
        EXPECT_TRUE(p.to == WindowId{WinRole::Control});
        OnPlayWaveMessage(p.mp1);
    }
    // Valid events run from 0 to kSoundEventCount - 1; a number on either side must be ignored.
    OnPlayWaveMessage(kSoundEventCount);  // no such event
    OnPlayWaveMessage(-1);
    EXPECT_EQ(env.sound.waves, std::vector<std::string>{"MAIL.WAV"});
    EXPECT_EQ(env.sound.beeps, kRingBeeps);  // the ring has no file: its beeps

    // Without multimedia the melody sounds at once, nothing is posted.
    Cfg().SoundMultimedia = 0;
    env.sound.beeps.clear();
    PlayRingSound();
    EXPECT_EQ(env.bus.Take().size(), 0u);
    EXPECT_EQ(env.sound.beeps, kRingBeeps);
}

TEST_F(SoundEventsTest, QuitIsSilentWithoutMultimediaAndSoundOffSilencesEverything) {
    // No library is bound yet, and quit does not fall back to a melody as connect does.
    PlayQuitSound();
    EXPECT_TRUE(env.sound.beeps.empty());
    Multimedia(true);
    PlayQuitSound();
    EXPECT_EQ(env.sound.waves, std::vector<std::string>{Cfg().WavFileQuitPrg.str()});

    env.sound.waves.clear();
    // The library stays bound and multimedia on, so it is this flag alone that silences the rest.
    Cfg().SoundEnabled = 0;
    for (int e = 0; e < kSoundEventCount; ++e) {
        PlayEventSound(static_cast<SoundEvent>(e));
        PostEventSound(static_cast<SoundEvent>(e));
    }
    OnPlayWaveMessage(static_cast<MParam>(SoundEvent::NewMail));  // switched off meanwhile
    BeepQrvAlarm();
    BeepTncNoSync();
    BeepDataClick();
    BeepPopup();
    EXPECT_TRUE(env.sound.beeps.empty());
    EXPECT_TRUE(env.sound.waves.empty());
    EXPECT_TRUE(env.bus.Take().empty());
}

TEST_F(SoundEventsTest, BeepOnlyEventsAndTheClickMayBeDropped) {
    BeepQrvAlarm();
    BeepTncNoSync();
    BeepPopup();
    BeepDataClick();
    // The tones of all four calls in one row, in call order; the click, called last, is the 50 Hz
    // for 10 ms.
    EXPECT_EQ(
        env.sound.beeps,
        (Beeps{{1200, 40}, {2400, 40}, {400, 50}, {200, 50}, {2000, 60}, {2100, 60}, {50, 10}}));
    // Click is the urgency that SoundThread drops while it is busy.
    EXPECT_EQ(env.sound.melodies.back(), SoundUrgency::Click);
}

}  // namespace
}  // namespace qv::test
