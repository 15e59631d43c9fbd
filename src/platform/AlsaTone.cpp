#include "platform/AlsaTone.h"

#include <alsa/asoundlib.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace qv {
namespace {

constexpr unsigned kRate = 22050;
constexpr unsigned kLatencyUs = 100000;
constexpr double kAmplitude = 0.3 * 32767;
// Ramps at both ends of a tone keep it from clicking.
constexpr int kRampSamples = 64;

// One tone's samples: a sine with short ramps; a frequency of 0 is a rest.
void AppendTone(std::vector<int16_t>& out, const Tone& t) {
    if (t.ms <= 0) return;
    const int n = static_cast<int>(static_cast<int64_t>(kRate) * t.ms / 1000);
    const int ramp = std::min(kRampSamples, n / 2);
    const double step = 2 * std::numbers::pi * t.freqHz / kRate;
    for (int i = 0; i < n; ++i) {
        double gain = 1.0;
        if (i < ramp) gain = static_cast<double>(i) / ramp;
        if (n - 1 - i < ramp) gain = static_cast<double>(n - 1 - i) / ramp;
        const double v = t.freqHz > 0 ? std::sin(step * i) * kAmplitude * gain : 0.0;
        out.push_back(static_cast<int16_t>(v));
    }
}

int TotalMs(std::span<const Tone> tones) {
    int ms = 0;
    for (const Tone& t : tones) ms += std::max(0, t.ms);
    return ms;
}

bool WriteAll(snd_pcm_t* pcm, const std::vector<int16_t>& samples) {
    size_t done = 0;
    while (done < samples.size()) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + done, samples.size() - done);
        if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

class Alsa final : public ITonePlayer {
  public:
    void Play(std::span<const Tone> tones) override {
        std::vector<int16_t> samples;
        for (const Tone& t : tones) AppendTone(samples, t);
        if (samples.empty()) return;
        snd_pcm_t* pcm = nullptr;
        // Opened without waiting: a device held by another program must not
        // stall the melodies behind this one.
        bool played = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0;
        if (played) {
            played = snd_pcm_nonblock(pcm, 0) == 0 &&
                     snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                                        1, kRate, 1, kLatencyUs) == 0 &&
                     WriteAll(pcm, samples);
            if (played) snd_pcm_drain(pcm);
            snd_pcm_close(pcm);
        }
        if (!played) std::this_thread::sleep_for(std::chrono::milliseconds(TotalMs(tones)));
    }
};

}  // namespace

ITonePlayer& AlsaTones() {
    static Alsa a;
    return a;
}

}  // namespace qv
