/*
 * Keeps the chosen radio button and the selected event for the sound dialog and works out from
 * them what is enabled. The button choice stays in the object until Ok writes it to the settings,
 * while Browse writes a file name straight through. The multimedia choice gates the rest: without
 * it neither Browse nor Test does anything.
 */
#include "sound/SoundDialog.h"

#include "config/Settings.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "sound/SoundLibrary.h"

namespace qv {

SoundDialog::SoundDialog() {
    // Written to the settings themselves, so it holds even if Ok is never called.
    if (!SoundLib().bound) Cfg().SoundMultimedia = 0;
    checked_ = !Cfg().SoundEnabled ? SoundChoice::Off
               : MultimediaInUse() ? SoundChoice::Multimedia
                                   : SoundChoice::Beeps;
}

bool SoundDialog::MultimediaSelectable() const {
    return SoundLib().bound;
}

bool SoundDialog::TestEnabled() const {
    return BrowseEnabled() && FileExists(FileText());
}

std::string SoundDialog::FileText() const {
    if (selected_ < 0) return {};
    return WaveFileOf(Cfg(), static_cast<SoundEvent>(selected_)).str();
}

void SoundDialog::Check(SoundChoice c) {
    if (c == SoundChoice::Multimedia && !MultimediaSelectable()) return;
    checked_ = c;
}

void SoundDialog::Select(int event) {
    // Any number outside 0 to 6 becomes -1, no selection, which keeps FileText from indexing the
    // event table with it.
    selected_ = event >= 0 && event < kSoundEventCount ? event : -1;
}

void SoundDialog::Test() {
    if (TestEnabled()) Sound().PlayWave(FileText());
}

bool SoundDialog::Browse() {
    if (!BrowseEnabled()) return false;
    std::string path = FileText();
    if (!Ui().FileOpenDialog(path, ResString(kResSoundChooseWave), "", "*.WAV")) return false;
    // A longer name would be stored cut: it would name another file.
    if (path.size() > decltype(Settings::WavFileConnect)::kCapacity) return false;
    WaveFileOf(Cfg(), static_cast<SoundEvent>(selected_)) = path;
    return true;
}

void SoundDialog::Ok() {
    Settings& s = Cfg();
    s.SoundEnabled = checked_ != SoundChoice::Off;
    // With Off chosen the multimedia flag keeps its value, so switching sound off does not lose
    // that preference.
    if (checked_ != SoundChoice::Off) s.SoundMultimedia = checked_ == SoundChoice::Multimedia;
}

}  // namespace qv
