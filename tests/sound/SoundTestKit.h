// Test kit of the sound suites: ALSA's file plugin over its null device as
// the sound card, wave files to play, and a tone player the test holds up.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AlsaTone.h"
#include "support/Fakes.h"

namespace qv::test {

// A home folder of the test's own whose ~/.asoundrc makes ALSA's default
// device write raw frames to a file; HOME comes back afterwards.
class AlsaFileCard {
  public:
    AlsaFileCard();
    ~AlsaFileCard();
    const std::string& Output() const { return output_; }
    // Bytes written so far (0 when the device was never opened).
    size_t Bytes() const;
    // Waits until `bytes` have been written and nothing more comes for a
    // moment; returns the count.
    size_t WaitForBytes(size_t bytes, int timeoutMs = 5000) const;
    const TempDir& Dir() const { return dir_; }

  private:
    TempDir dir_;
    std::string output_, oldHome_;
    bool hadHome_ = false;
};

// Runs a command through popen and returns its output; `status` gets
// pclose's result.
std::string RunCommand(const std::string& command, int* status = nullptr);

// A mono 16-bit wave file of `frames` frames.
void WriteWave(const std::string& path, int frames, int rate = 8000);

// Records the melodies it is given and blocks each one until released.
class HeldTones final : public ITonePlayer {
  public:
    void Play(std::span<const Tone> tones) override;
    void Release();
    // Waits until `n` melodies have started.
    bool WaitStarted(size_t n);
    std::vector<std::vector<std::pair<int, int>>> Played();

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    std::vector<std::vector<std::pair<int, int>>> played_;
};

}  // namespace qv::test
