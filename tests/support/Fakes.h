// Test doubles for the engine's seams, and a guard that installs them.
#pragma once
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/Env.h"

namespace qv::test {

struct PostedMessage {
    WindowId to;
    uint32_t msg;
    MParam mp1, mp2;
    bool sent;  // Send rather than Post
};

class RecordingBus final : public IWindowBus {
  public:
    void Post(WindowId to, uint32_t msg, MParam mp1, MParam mp2) override;
    MParam Send(WindowId to, uint32_t msg, MParam mp1, MParam mp2) override;
    std::vector<PostedMessage> Take();
    size_t Count(uint32_t msg) const;

  private:
    mutable std::mutex m_;
    std::vector<PostedMessage> log_;
};

struct UiCall {
    std::string kind;  // "box", "timed", "open", "save"
    std::string caption, text;
    UiButtons buttons = UiButtons::Ok;
    UiIcon icon = UiIcon::Information;
};

class FakeUi final : public IUi {
  public:
    UiAnswer MessageBox(const std::string& caption, const std::string& text, UiButtons buttons,
                        UiIcon icon) override;
    void TimedInfoBox(const std::string& caption, const std::string& text, int seconds) override;
    bool FileOpenDialog(std::string& path, const std::string& title, const std::string& initialDir,
                        const std::string& mask) override;
    bool FileSaveDialog(std::string& path, const std::string& title,
                        const std::string& initialDir) override;

    // Answers given in order; when empty, Ok/Yes.
    std::deque<UiAnswer> answers;
    // Path returned by the file dialogs; empty means Cancel.
    std::string dialogPath;
    std::vector<UiCall> calls;

  private:
    std::mutex m_;
};

class FakeClock final : public IClock {
  public:
    int64_t MonotonicMs() const override;
    WallTime Now() const override;
    void SleepMs(int ms) override;  // advances time
    void Advance(int64_t ms);
    void Set(const WallTime& t) { wall_ = t; }

  private:
    mutable std::mutex m_;
    int64_t ms_ = 1000000;
    WallTime wall_{1997, 3, 1, 12, 0, 0, 0};
};

class RecordingSound final : public ISound {
  public:
    void Melody(std::span<const Tone> tones, SoundUrgency urgency) override;
    bool PlayWave(const std::string& file) override;
    std::vector<std::pair<int, int>> beeps;  // every tone
    std::vector<SoundUrgency> melodies;      // one per melody
    std::vector<std::string> waves;
    bool waveResult = true;

  private:
    std::mutex m_;
};

// Installs the fakes for the lifetime of the object, then restores defaults.
struct FakeEnv {
    RecordingBus bus;
    FakeUi ui;
    FakeClock clock;
    RecordingSound sound;
    FakeEnv();
    ~FakeEnv();
};

// A fresh empty directory under the system temp dir, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
// A socket file at path whose program has gone: bound, then closed.
void LeaveStaleSocket(const std::string& path, int type);

}  // namespace qv::test
