// The binding of the wave library QV_MMPM (libQV_MMPM.so). Bound once at
// start-up on the main thread before any other thread runs; read-only after.
#pragma once
#include <string>

#include "sound/mmpm/QvMmpm.h"

namespace qv {

inline constexpr const char* kSoundLibraryFile = "libQV_MMPM.so";

struct SoundLibrary {
    bool bound = false;  // the library and all three entry points were found
    MmpmPlayWaveFileFn play = nullptr;
    MmpmPreloadWaveFileFn preload = nullptr;
    MmpmGetVersionFn getVersion = nullptr;
    std::string version = "----";
};

const SoundLibrary& SoundLib();

// Loads the library from `dir` (else the library path) and looks up its
// entry points. On failure `SoundMultimedia` goes off and, unless the file is
// simply missing, kResSoundLibFailed with the loader's code (0 when only an
// entry point is missing) shows under kResSoundLibCaption.
// (`fileName` other than the library's own only in tests: a process that
// has bound it once finds it by name ever after.)
bool BindSoundLibrary(const std::string& dir, const std::string& fileName = kSoundLibraryFile);

// Bound and `SoundMultimedia` on: wave files rather than beeps.
bool MultimediaInUse();

// Hands a file to the library; false when it is not bound or refuses it.
// Runs on the sound thread.
bool PlayBoundWave(const std::string& file);

// With multimedia in use and `SoundPreload` on, warms the hostmode and the
// connect wave files (main thread, start-up).
void PreloadWaveFiles();

// Back to unbound (tests).
void ResetSoundLibrary();

}  // namespace qv
