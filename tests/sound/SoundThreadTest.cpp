#include <gtest/gtest.h>

#include "SoundTestKit.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "display/SessionNotice.h"
#include "sound/SoundThread.h"

namespace qv::test {
namespace {

using Melodies = std::vector<std::vector<std::pair<int, int>>>;

constexpr Tone kA[] = {{440, 100}, {880, 100}};
constexpr Tone kB[] = {{300, 50}};
constexpr Tone kBell[] = {{1000, 80}};
constexpr Tone kClick[] = {{50, 10}};

TEST(SoundThreadTest, CallersNeverWaitBellBurstsSoundOnceAndLateClicksAreDropped) {
    HeldTones tones;
    std::vector<std::string> waves;
    SoundThread s(tones, [&](const std::string& f) {
        waves.push_back(f);
        return true;
    });
    s.Melody(kA, SoundUrgency::Queue);
    ASSERT_TRUE(tones.WaitStarted(1));  // held: the sound thread is busy from here
    for (int i = 0; i < 100; ++i) s.Melody(kBell, SoundUrgency::Bell);
    s.Melody(kClick, SoundUrgency::Click);
    s.Melody(kB, SoundUrgency::Queue);
    std::string name = "CONNECT.WAV";
    EXPECT_TRUE(s.PlayWave(name));
    name = "changed";  // the request holds its own copy
    tones.Release();
    ASSERT_TRUE(s.WaitIdle(5000));
    EXPECT_EQ(tones.Played(), (Melodies{{{440, 100}, {880, 100}}, {{1000, 80}}, {{300, 50}}}));
    EXPECT_EQ(waves, std::vector<std::string>{"CONNECT.WAV"});
    // Once idle, a click plays and a new bell sounds again.
    s.Melody(kClick, SoundUrgency::Click);
    ASSERT_TRUE(s.WaitIdle(5000));
    s.Melody(kBell, SoundUrgency::Bell);
    ASSERT_TRUE(s.WaitIdle(5000));
    EXPECT_EQ(tones.Played().size(), 5u);
}

TEST(SoundThreadTest, AFullQueueDropsRatherThanWaits) {
    HeldTones tones;
    SoundThread s(tones, nullptr);
    s.Melody(kA, SoundUrgency::Queue);
    ASSERT_TRUE(tones.WaitStarted(1));
    for (size_t i = 0; i < SoundThread::kMaxWaiting + 10; ++i) s.Melody(kB, SoundUrgency::Queue);
    EXPECT_FALSE(s.PlayWave("X.WAV"));  // no wave player
    tones.Release();
    ASSERT_TRUE(s.WaitIdle(5000));
    EXPECT_EQ(tones.Played().size(), 1 + SoundThread::kMaxWaiting);
}

// 100 BEL bytes in a channel window: the main thread reads the ring at once
// while the sound thread still sounds, and the burst rings one bell.
TEST(SoundThreadTest, HundredBellsInAWindowNeitherBlockNorRepeat) {
    struct Window : ISessionWindowOps {
        std::string fed;
        bool IsVisible() override { return true; }
        void PopUp() override {}
        void Feed(std::string_view run, int) override { fed.append(run); }
        void MarkButtonNew() override {}
        void AppendToLog(std::string_view) override {}
    } w;
    FakeEnv env;
    ResetChannelTable(5);
    SetDefaults(1024, 768);
    ResetRBufs();
    Cfg().SoundEnabled = 1;
    Cfg().BellTime[1] = 80;
    HeldTones tones;
    SoundThread s(tones, nullptr);
    TheEnv().sound = &s;
    s.Melody(kA, SoundUrgency::Queue);
    ASSERT_TRUE(tones.WaitStarted(1));
    WriteRBufText(1, std::string(100, '\a').c_str(), kColRx);
    EXPECT_EQ(ReadRBufNotice(1, w), 100);  // returns while the sound is held
    EXPECT_EQ(w.fed.size(), 100u);
    tones.Release();
    ASSERT_TRUE(s.WaitIdle(5000));
    EXPECT_EQ(tones.Played().size(), 2u);
    EXPECT_EQ(tones.Played()[1], (std::vector<std::pair<int, int>>{{1000, 80}}));
    TheEnv().sound = &env.sound;
}

}  // namespace
}  // namespace qv::test
