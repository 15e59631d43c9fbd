#include "sound/mmpm/WavePlayer.h"

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace qvmmpm {
namespace {

constexpr unsigned kLatencyUs = 100000;
constexpr sf_count_t kChunkFrames = 1024;
// A quit sound at the end of the program sounds out, but never holds the
// end for longer than this.
constexpr auto kExitWait = std::chrono::seconds(5);

struct Player {
    std::mutex m;
    std::condition_variable wake, done;
    SNDFILE* next = nullptr;  // waiting to sound
    SF_INFO nextInfo{};
    bool sounding = false;
    bool quit = false;
    std::atomic<bool> cut{false};  // stop what sounds now
    std::thread thread;

    ~Player() {
        {
            std::unique_lock g(m);
            if (!thread.joinable()) return;
            done.wait_for(g, kExitWait, [this] { return !sounding && !next; });
            quit = true;
            cut = true;
        }
        wake.notify_all();
        thread.join();
        if (next) sf_close(next);
    }

    void Start() {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
    }

    void Run() {
        std::unique_lock g(m);
        for (;;) {
            wake.wait(g, [this] { return quit || next; });
            if (quit) return;
            SNDFILE* f = next;
            SF_INFO info = nextInfo;
            next = nullptr;
            sounding = true;
            cut = false;
            g.unlock();
            Sound(f, info);
            sf_close(f);
            g.lock();
            sounding = false;
            if (!next) done.notify_all();
        }
    }

    void Sound(SNDFILE* f, const SF_INFO& info) {
        snd_pcm_t* pcm = nullptr;
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) != 0) return;
        const int channels = info.channels;
        if (snd_pcm_nonblock(pcm, 0) == 0 &&
            snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               static_cast<unsigned>(channels),
                               static_cast<unsigned>(info.samplerate), 1, kLatencyUs) == 0) {
            std::vector<short> chunk(static_cast<size_t>(kChunkFrames * channels));
            bool ok = true;
            while (ok && !cut) {
                const sf_count_t got = sf_readf_short(f, chunk.data(), kChunkFrames);
                if (got <= 0) break;
                sf_count_t done = 0;
                while (done < got && !cut) {
                    snd_pcm_sframes_t n =
                        snd_pcm_writei(pcm, chunk.data() + done * channels,
                                       static_cast<snd_pcm_uframes_t>(got - done));
                    if (n < 0) n = snd_pcm_recover(pcm, static_cast<int>(n), 1);
                    if (n < 0) {
                        ok = false;
                        break;
                    }
                    done += n;
                }
            }
            if (ok && !cut) snd_pcm_drain(pcm);
        }
        snd_pcm_close(pcm);
    }
};

Player& ThePlayer() {
    static Player p;
    return p;
}

}  // namespace

bool PlayWaveAsync(const char* fileName) {
    SF_INFO info{};
    SNDFILE* f = sf_open(fileName, SFM_READ, &info);
    if (!f) return false;
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 ||
        info.samplerate > 192000) {
        sf_close(f);
        return false;
    }
    Player& p = ThePlayer();
    {
        std::lock_guard g(p.m);
        if (p.quit) {
            sf_close(f);
            return false;
        }
        if (p.next) sf_close(p.next);
        p.next = f;
        p.nextInfo = info;
        p.cut = true;
        p.Start();
    }
    p.wake.notify_one();
    return true;
}

}  // namespace qvmmpm
