/*
 * Stands in for the window bus, the user interface, the clock and the sound, and adds helpers for
 * files and sockets. The bus, user interface and sound doubles record calls under a mutex of their
 * own, so calls may come from several threads, and they answer at once from fixed values or from
 * what the test has set. FakeEnv points TheEnv() at its four members and resets it on destruction,
 * so those pointers must not be used once it is gone.
 */
#include "support/Fakes.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::test {

void RecordingBus::Post(WindowId to, uint32_t msg, MParam mp1, MParam mp2) {
    std::lock_guard g(m_);
    log_.push_back({to, msg, mp1, mp2, false});
}
MParam RecordingBus::Send(WindowId to, uint32_t msg, MParam mp1, MParam mp2) {
    std::lock_guard g(m_);
    log_.push_back({to, msg, mp1, mp2, true});
    // No window is there to answer, so the result is 0 for each message.
    return 0;
}
std::vector<PostedMessage> RecordingBus::Take() {
    std::lock_guard g(m_);
    std::vector<PostedMessage> out;
    // The swap empties the log, so a message is handed out once and Count sees only what came
    // since the last Take.
    out.swap(log_);
    return out;
}
size_t RecordingBus::Count(uint32_t msg) const {
    std::lock_guard g(m_);
    size_t n = 0;
    for (auto& p : log_) n += p.msg == msg;
    return n;
}

UiAnswer FakeUi::MessageBox(const std::string& caption, const std::string& text, UiButtons buttons,
                            UiIcon icon) {
    std::lock_guard g(m_);
    calls.push_back({"box", caption, text, buttons, icon});
    if (!answers.empty()) {
        UiAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return buttons == UiButtons::Ok || buttons == UiButtons::OkCancel ? UiAnswer::Ok
                                                                      : UiAnswer::Yes;
}
void FakeUi::TimedInfoBox(const std::string& caption, const std::string& text, int) {
    std::lock_guard g(m_);
    calls.push_back({"timed", caption, text, UiButtons::Ok, UiIcon::Information});
}
bool FakeUi::FileOpenDialog(std::string& path, const std::string& title, const std::string&,
                            const std::string&) {
    std::lock_guard g(m_);
    // Records the path as the caller passed it, before the answer overwrites it; on Cancel it
    // stays unchanged. dialogPath is not used up, so it answers later dialogs too.
    calls.push_back({"open", title, path, UiButtons::OkCancel, UiIcon::Question});
    if (dialogPath.empty()) return false;
    path = dialogPath;
    return true;
}
bool FakeUi::FileSaveDialog(std::string& path, const std::string& title, const std::string&) {
    std::lock_guard g(m_);
    calls.push_back({"save", title, path, UiButtons::OkCancel, UiIcon::Question});
    if (dialogPath.empty()) return false;
    path = dialogPath;
    return true;
}

int64_t FakeClock::MonotonicMs() const {
    std::lock_guard g(m_);
    return ms_;
}
WallTime FakeClock::Now() const {
    std::lock_guard g(m_);
    return wall_;
}
void FakeClock::SleepMs(int ms) {
    // Returns without waiting: from the initial 1000000, SleepMs(50) moves the monotonic time to
    // 1000050. The wall time does not follow.
    Advance(ms);
}
void FakeClock::Advance(int64_t ms) {
    std::lock_guard g(m_);
    ms_ += ms;
}

void RecordingSound::Melody(std::span<const Tone> tones, SoundUrgency urgency) {
    std::lock_guard g(m_);
    // Flattens the tones: a melody of three adds three beeps but only one entry to melodies.
    for (const Tone& t : tones) beeps.emplace_back(t.freqHz, t.ms);
    melodies.push_back(urgency);
}
bool RecordingSound::PlayWave(const std::string& file) {
    std::lock_guard g(m_);
    waves.push_back(file);
    return waveResult;
}

FakeEnv::FakeEnv() {
    TheEnv() = Env{&bus, &ui, &clock, &sound};
}
FakeEnv::~FakeEnv() {
    // This body runs before the members are destroyed, so the environment is reset while its
    // pointers are still valid.
    ResetEnv();
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp replaces the six X in place, which is why tmpl must be writable.
    char* p = mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
}
TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // fails without an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void LeaveStaleSocket(const std::string& path, int type) {
    int fd = socket(AF_UNIX, type, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << path;
    // Closing a Unix socket does not unlink its name, so the file stays with nothing behind it.
    close(fd);
}

}  // namespace qv::test
