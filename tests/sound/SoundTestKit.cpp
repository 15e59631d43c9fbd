/*
 * Provides a sound card and a tone player that tests can observe, with helpers to make wave files
 * and run commands. AlsaFileCard turns the default sound device into a file by way of HOME and
 * ALSA's cached configuration, both process-wide, and counts that file's bytes. HeldTones blocks
 * the sound thread in Play until the test calls Release, with one mutex guarding the flag and the
 * record.
 */
#include "SoundTestKit.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace qv::test {

// output_ is built from dir_, which the class must therefore declare first.
AlsaFileCard::AlsaFileCard() : output_(dir_.File("card.raw")) {
    if (const char* h = std::getenv("HOME")) {
        hadHome_ = true;
        oldHome_ = h;
    }
    // The raw format adds no header, so the file's size is the count of sample bytes.
    WriteFile(dir_.File(".asoundrc"),
              "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + output_ +
                  "\"\n  format \"raw\"\n}\n");
    setenv("HOME", dir_.path().c_str(), 1);
    // ALSA keeps its configuration once read: read it again from this home.
    snd_config_update_free_global();
}

AlsaFileCard::~AlsaFileCard() {
    if (hadHome_)
        setenv("HOME", oldHome_.c_str(), 1);
    else
        unsetenv("HOME");
    // Without this, later ALSA calls could go on using the cached device of this card's folder.
    snd_config_update_free_global();
}

size_t AlsaFileCard::Bytes() const {
    std::error_code ec;
    const auto n = std::filesystem::file_size(output_, ec);
    return ec ? 0 : static_cast<size_t>(n);
}

size_t AlsaFileCard::WaitForBytes(size_t bytes, int timeoutMs) const {
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(timeoutMs);
    while (Bytes() < bytes && steady_clock::now() < end) std::this_thread::sleep_for(10ms);
    // Whatever follows the expected frames shows as well.
    std::this_thread::sleep_for(100ms);
    return Bytes();
}

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    int rc = -1;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        // A wait status, not the bare exit code: an exit with 1 gives 256. It stays -1 when popen
        // fails.
        rc = pclose(p);
    }
    if (status) *status = rc;
    return out;
}

void WriteWave(const std::string& path, int frames, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<short> samples(static_cast<size_t>(frames));
    // A sawtooth: frame 885 gives 32745, frame 886 gives 32782, which wraps to -32754.
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<short>(i * 37);
    sf_writef_short(f, samples.data(), frames);
    sf_close(f);
}

void HeldTones::Play(std::span<const Tone> tones) {
    std::unique_lock g(m_);
    std::vector<std::pair<int, int>> melody;
    for (const Tone& t : tones) melody.emplace_back(t.freqHz, t.ms);
    // Recorded before the wait, so WaitStarted can return while this melody is still held.
    played_.push_back(melody);
    cv_.notify_all();
    cv_.wait(g, [this] { return released_; });
}

void HeldTones::Release() {
    std::lock_guard g(m_);
    // Stays set, so later melodies pass straight through.
    released_ = true;
    cv_.notify_all();
}

bool HeldTones::WaitStarted(size_t n) {
    std::unique_lock g(m_);
    return cv_.wait_for(g, std::chrono::seconds(5), [&] { return played_.size() >= n; });
}

std::vector<std::vector<std::pair<int, int>>> HeldTones::Played() {
    std::lock_guard g(m_);
    return played_;
}

}  // namespace qv::test
