#include "sound/SoundThread.h"

#include <chrono>

namespace qv {

SoundThread::SoundThread(ITonePlayer& tones, WavePlayer wave)
    : tones_(tones), wave_(std::move(wave)), thread_([this] { Run(); }) {}

SoundThread::~SoundThread() {
    // The quit sound is queued last thing before the end: give it its turn.
    WaitIdle(kEndWaitMs);
    {
        std::lock_guard g(m_);
        stop_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

bool SoundThread::Take(Job job) {
    {
        std::lock_guard g(m_);
        if (stop_ || waiting_.size() >= kMaxWaiting) return false;
        if (job.urgency == SoundUrgency::Click && (sounding_ || !waiting_.empty())) return false;
        if (job.urgency == SoundUrgency::Bell) {
            if (bellActive_) return false;
            bellActive_ = true;
        }
        waiting_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void SoundThread::Melody(std::span<const Tone> tones, SoundUrgency urgency) {
    if (tones.empty()) return;
    Take(Job{{tones.begin(), tones.end()}, {}, urgency});
}

bool SoundThread::PlayWave(const std::string& file) {
    if (file.empty() || !wave_) return false;
    return Take(Job{{}, file, SoundUrgency::Queue});
}

bool SoundThread::WaitIdle(int ms) {
    std::unique_lock g(m_);
    return idle_.wait_for(g, std::chrono::milliseconds(ms),
                          [this] { return !sounding_ && waiting_.empty(); });
}

void SoundThread::Run() {
    std::unique_lock g(m_);
    for (;;) {
        wake_.wait(g, [this] { return stop_ || !waiting_.empty(); });
        if (stop_) break;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        sounding_ = true;
        g.unlock();
        if (job.wave.empty())
            tones_.Play(job.tones);
        else
            wave_(job.wave);
        g.lock();
        sounding_ = false;
        if (job.urgency == SoundUrgency::Bell) bellActive_ = false;
        if (waiting_.empty()) idle_.notify_all();
    }
    sounding_ = false;
    idle_.notify_all();
}

}  // namespace qv
