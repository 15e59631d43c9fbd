// The sound card is ALSA's file plugin over its null device, set up in the
// test's own home folder: what would have sounded is counted in bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "SoundTestKit.h"
#include "config/Settings.h"
#include "core/ResString.h"
#include "sound/SoundEvents.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundThread.h"
#include "tracking/StatusText.h"

namespace qv::test {
namespace {

constexpr int kWaveFrames = 4000;                // 16-bit mono: 8000 bytes
// At 22050 frames a second, 225 ms come to about 4961 frames, between the bounds of 4410 and
// 11024. Doubled to bytes the lower bound is 8820, above the wave file's 8000, so neither sound
// can pass for the other.
constexpr size_t kConnectMelodyMin = 22050 / 5;  // the connect melody: 225 ms
constexpr size_t kConnectMelodyMax = 22050 / 4 * 2;

std::string LibraryDir() {
    return std::filesystem::path(QV_MMPM_FILE).parent_path().string();
}

TEST(AlsaFileTest, AConnectSoundsTheWaveFileTheMelodyOrNothing) {
    LoadResourceCatalogueFile(LibraryDir() + "/QV_N001.txt");
    enum Expect { Wave, Melody, Nothing };
    struct Case {
        const char* what;
        std::string libDir, libFile;
        int enabled, multimedia;
        Expect expect;
        size_t messages;
    } cases[] = {
        {"library and wave sound", LibraryDir(), kSoundLibraryFile, 1, 1, Wave, 0},
        {"library, beeps chosen", LibraryDir(), kSoundLibraryFile, 1, 0, Melody, 0},
        {"library missing", "/nonexistent", "libQV_MMPM_nowhere.so", 1, 1, Melody, 0},
        {"an export missing", QV_NOPRELOAD_DIR, kSoundLibraryFile, 1, 1, Melody, 1},
        {"sound off", LibraryDir(), kSoundLibraryFile, 0, 1, Nothing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a card of its own, so its byte count starts at nothing.
        AlsaFileCard card;
        FakeEnv env;
        SetDefaults(1024, 768);
        WriteWave(card.Dir().File("connect.wav"), kWaveFrames);
        BindSoundLibrary(c.libDir, c.libFile);  // start-up: then the configuration
        Cfg().SoundEnabled = c.enabled;
        Cfg().SoundMultimedia = c.multimedia;
        Cfg().WavFileConnect = card.Dir().File("connect.wav");
        {
            SoundThread sound(AlsaTones(), PlayBoundWave);
            TheEnv().sound = &sound;
            PlayConnectSound(kEvConnected);
            ASSERT_TRUE(sound.WaitIdle(5000));
            // `sound` is destroyed at the end of this block, so the environment goes back to the
            // fake first.
            TheEnv().sound = &env.sound;
        }
        // Asking for 0 bytes skips the polling and leaves only the fixed pause at the end, in
        // which a stray sound would show. The other cases wait for the first byte.
        const size_t bytes = card.WaitForBytes(c.expect == Nothing ? 0 : 1);
        switch (c.expect) {
            case Wave:
                // The first byte may come well before the last, so this waits again for all 8000;
                // more than that fails too.
                EXPECT_EQ(card.WaitForBytes(2 * kWaveFrames), 2u * kWaveFrames);
                break;
            case Melody:
                EXPECT_GE(bytes, 2 * kConnectMelodyMin);
                EXPECT_LE(bytes, 2 * kConnectMelodyMax);
                break;
            case Nothing:
                EXPECT_EQ(bytes, 0u);
                break;
        }
        EXPECT_EQ(env.ui.calls.size(), c.messages);
        ResetSoundLibrary();
    }
}

TEST(AlsaFileTest, ACProgramBindsTheLibraryWithDlopenAndPlaysAFile) {
    AlsaFileCard card;
    const std::string wave = card.Dir().File("x.wav");
    // The rate does not alter the count: 4000 frames at 11025 Hz are still 8000 bytes.
    WriteWave(wave, kWaveFrames, 11025);
    // The child process inherits HOME and so plays into this card. Its error output is merged in,
    // so a complaint there breaks the comparison with the version line as well.
    const std::string cmd =
        std::string(QV_PLAYWAVE_EXE) + " '" + QV_MMPM_FILE + "' '" + wave + "' 2>&1";
    int rc = -1;
    const std::string out = RunCommand(cmd, &rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_EQ(out, "01.08.1995 (V 0.03)\n");
    // The process ended only after the file had sounded out.
    EXPECT_EQ(card.Bytes(), 2u * kWaveFrames);
}

}  // namespace
}  // namespace qv::test
