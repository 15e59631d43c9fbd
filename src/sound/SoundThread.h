// The sound thread: plays melodies and wave files one after the other, so
// that no caller (the main thread, V24Thread) ever waits for a sound.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/AlsaTone.h"
#include "platform/Sound.h"

namespace qv {

class SoundThread final : public ISound {
  public:
    // Hands a wave file to the player; runs on the sound thread.
    using WavePlayer = std::function<bool(const std::string& file)>;

    SoundThread(ITonePlayer& tones, WavePlayer wave);
    // Waits up to kEndWaitMs for what is queued, then drops what still waits.
    ~SoundThread() override;

    void Melody(std::span<const Tone> tones, SoundUrgency urgency) override;
    bool PlayWave(const std::string& file) override;

    // True once nothing waits or sounds (false after `ms`).
    bool WaitIdle(int ms);

    static constexpr size_t kMaxWaiting = 16;
    static constexpr int kEndWaitMs = 1000;

  private:
    struct Job {
        std::vector<Tone> tones;
        std::string wave;  // a copy: the caller's text may change meanwhile
        SoundUrgency urgency = SoundUrgency::Queue;
    };
    bool Take(Job job);
    void Run();

    ITonePlayer& tones_;
    WavePlayer wave_;
    std::mutex m_;
    std::condition_variable wake_, idle_;
    std::deque<Job> waiting_;
    bool sounding_ = false;
    bool bellActive_ = false;  // a bell waits or sounds
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace qv
