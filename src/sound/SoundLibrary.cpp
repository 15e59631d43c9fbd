/*
 * Keeps one process-wide table of the wave library's entry points and routes playing and
 * preloading through it. BindSoundLibrary leaves that table either complete or at its defaults.
 * The other functions therefore test the bound flag before they call through a pointer.
 */
#include "sound/SoundLibrary.h"

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "platform/Module.h"

namespace qv {
namespace {

SoundLibrary gLib;

template <typename Fn>
Fn Lookup(void* handle, const char* name) {
    return reinterpret_cast<Fn>(ModuleSymbol(handle, name));
}

}  // namespace

const SoundLibrary& SoundLib() {
    return gLib;
}

bool BindSoundLibrary(const std::string& dir, const std::string& fileName) {
    gLib = SoundLibrary{};
    const LoadedModule m = LoadModule(dir, fileName);
    int error = m.error;
    if (m.handle) {
        gLib.play = Lookup<MmpmPlayWaveFileFn>(m.handle, "MMPM_PLAYWAVEFILE");
        gLib.preload = Lookup<MmpmPreloadWaveFileFn>(m.handle, "MMPM_PRELOADWAVEFILE");
        gLib.getVersion = Lookup<MmpmGetVersionFn>(m.handle, "MMPM_GETVERSION");
        gLib.bound = gLib.play && gLib.preload && gLib.getVersion;
    }
    if (gLib.bound) {
        // One byte longer than the size constant and terminated by hand, so the conversion to a
        // string stops inside the buffer even if the library fills it without a NUL.
        char buffer[QV_MMPM_VERSION_SIZE + 1] = {};
        gLib.getVersion(buffer);
        buffer[QV_MMPM_VERSION_SIZE] = '\0';
        gLib.version = buffer;
        return true;
    }
    // Drops the pointers of a partial lookup, so none stays set while bound is false.
    gLib = SoundLibrary{};
    Cfg().SoundMultimedia = 0;
    if (error != kModuleNotFound)
        Ui().ErrorBox(ResString(kResSoundLibCaption), FormatRes(kResSoundLibFailed, {long{error}}));
    return false;
}

bool MultimediaInUse() {
    return gLib.bound && Cfg().SoundMultimedia != 0;
}

bool PlayBoundWave(const std::string& file) {
    return gLib.bound && gLib.play(file.c_str()) == 1;
}

void PreloadWaveFiles() {
    if (!MultimediaInUse() || !Cfg().SoundPreload) return;
    gLib.preload(Cfg().WavFileHostmode.c_str());
    gLib.preload(Cfg().WavFileConnect.c_str());
}

void ResetSoundLibrary() {
    gLib = SoundLibrary{};
}

}  // namespace qv
