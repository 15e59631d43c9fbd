// Shared pieces of the parser fuzz targets: a clock that never waits, an
// engine set up once, and a scratch file per process.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"

namespace qv::fuzz {

class NoWaitClock final : public IClock {
  public:
    int64_t MonotonicMs() const override { return now_ += 1; }
    WallTime Now() const override { return {1997, 3, 1, 9, 5, 7, 0}; }
    void SleepMs(int ms) override { now_ += ms; }

  private:
    mutable int64_t now_ = 0;
};

inline void SetUpEngine() {
    static NoWaitClock clock;
    static const bool once = [] {
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        TheEnv().clock = &clock;
        return true;
    }();
    (void)once;
}

// /tmp/qv-fuzz-<pid>-<tag>; the last one asked for is removed at exit.
inline std::string ScratchFile(const char* tag) {
    static std::string last;
    static const bool once = [] {
        std::atexit([] { std::remove(last.c_str()); });
        return true;
    }();
    (void)once;
    last = "/tmp/qv-fuzz-" + std::to_string(getpid()) + "-" + tag;
    return last;
}

inline void WriteScratch(const std::string& path, const uint8_t* data, size_t size) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace qv::fuzz
