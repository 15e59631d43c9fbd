// The three exports of QV_MMPM.
#include <cstdio>
#include <cstring>

#include "sound/mmpm/QvMmpm.h"
#include "sound/mmpm/WavePlayer.h"

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Code page 850, as the terminal shows it.
[[gnu::used]] const char kDescription[] = "Library f\x81r Multimedia-Funktionen von Quorvalink/2";
const char kVersion[] = "01.08.1995 (V 0.03)";
static_assert(sizeof kVersion <= QV_MMPM_VERSION_SIZE);

// The open file of a running preload, the library's only state between calls.
FILE* gPreload = nullptr;

}  // namespace

QV_EXPORT char* MMPM_GETVERSION(char* buffer) {
    if (buffer) std::memcpy(buffer, kVersion, sizeof kVersion);
    return buffer;
}

QV_EXPORT int MMPM_PLAYWAVEFILE(const char* fileName) {
    if (!fileName) return 0;
    return qvmmpm::PlayWaveAsync(fileName) ? 1 : 0;
}

QV_EXPORT int MMPM_PRELOADWAVEFILE(const char* fileName) {
    if (!fileName || !*fileName) return 0;
    gPreload = std::fopen(fileName, "rb");
    if (gPreload) {
        for (int n = 0; n < 500 && std::fgetc(gPreload) != EOF; ++n) {
        }
        std::fclose(gPreload);
        gPreload = nullptr;
    }
    return 1;
}
