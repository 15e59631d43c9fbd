/*
 * Turns program events into sounds through one table that pairs each event with its wave-file
 * setting and its melody. An event played directly picks the wave or the melody on the spot; a
 * posted one sends its number to the control window when multimedia is in use, and that message
 * comes back into the direct path. The separate beeps skip the table and depend only on whether
 * sound is enabled.
 */
#include "sound/SoundEvents.h"

#include <optional>

#include "core/Env.h"
#include "core/MessageIds.h"
#include "sound/SoundLibrary.h"

namespace qv {
namespace {

constexpr Tone kHostmode[] = {{400, 50}, {800, 50}, {1200, 50}, {1600, 50}};
constexpr Tone kConnect[] = {{500, 30}, {1000, 30}, {500, 30}, {1000, 30},
                             {500, 30}, {1000, 30}, {2000, 45}};
constexpr Tone kDisconnect[] = {{500, 30}, {1000, 30}, {500, 30}, {1000, 30},
                                {500, 30}, {1000, 30}, {250, 45}};
constexpr Tone kLinkFailure[] = {{500, 30}, {1000, 30}, {500, 30}, {1000, 30},
                                 {500, 30}, {1000, 30}, {250, 45}, {250, 20}};
constexpr Tone kNewMail[] = {{400, 50}, {488, 50}, {596, 50}, {800, 150}};
constexpr Tone kRing[] = {{2000, 70}, {1600, 70}, {2000, 70}, {1600, 70}, {2000, 70}, {1600, 70}};

constexpr Tone kQrvAlarm[] = {{1200, 40}, {2400, 40}};
constexpr Tone kTncNoSync[] = {{400, 50}, {200, 50}};
constexpr Tone kDataClick[] = {{50, 10}};
constexpr Tone kPopup[] = {{2000, 60}, {2100, 60}};

// A pointer to member, not to a string, so the table works with whichever Settings object is
// passed in.
struct EventSound {
    FixedText<80> Settings::*wave;
    std::span<const Tone> melody;
};
// Indexed by the numeric value of SoundEvent: a new event must go into the enum, this table and
// kSoundEventCount at the same place.
const EventSound kEvents[kSoundEventCount] = {
    {&Settings::WavFileHostmode, kHostmode}, {&Settings::WavFileConnect, kConnect},
    {&Settings::WavFileDiscon, kDisconnect}, {&Settings::WavFileLinkfail, kLinkFailure},
    {&Settings::WavFileNewMail, kNewMail},   {&Settings::WavFileRing, kRing},
    {&Settings::WavFileQuitPrg, {}},
};

// No range check here; raw numbers must be tested before the cast, as OnPlayWaveMessage and
// SoundDialog::Select do.
const EventSound& Of(SoundEvent e) {
    return kEvents[static_cast<int>(e)];
}

// Callers test SoundEnabled too; this also silences a posted event that the
// user switched off before the control window took it.
bool SoundOn() {
    return Cfg().SoundEnabled != 0;
}

void PlayMelody(std::span<const Tone> tones, SoundUrgency urgency = SoundUrgency::Queue) {
    if (SoundOn() && !tones.empty()) Sound().Melody(tones, urgency);
}

// The connection events of the status parser, by number.
std::optional<SoundEvent> ConnectionSound(int event) {
    switch (event) {
        case 0:  // Connected
        case 4:  // ViaConnected
            return SoundEvent::Connect;
        case 1:  // Disconnected
        case 2:  // Reconnected
            return SoundEvent::Disconnect;
        case 5:  // LinkFailure
            return SoundEvent::LinkFailure;
        // Number 3, for example, falls here and stays silent.
        default:
            return std::nullopt;
    }
}

}  // namespace

// Returns a reference into s, so assigning to the result changes the setting itself, as
// SoundDialog::Browse does.
FixedText<80>& WaveFileOf(Settings& s, SoundEvent e) {
    return s.*(Of(e).wave);
}

std::span<const Tone> EventMelody(SoundEvent e) {
    return Of(e).melody;
}

void PlayEventSound(SoundEvent e) {
    if (!SoundOn()) return;
    const FixedText<80>& wave = WaveFileOf(Cfg(), e);
    // A missing or unplayable file plays nothing; only an empty name beeps.
    if (MultimediaInUse() && !wave.empty())
        Sound().PlayWave(wave.str());
    else
        PlayMelody(EventMelody(e));
}

void PostEventSound(SoundEvent e) {
    if (!SoundOn()) return;
    // An empty wave name is not looked at here: the message is posted all the same, and
    // PlayEventSound falls back to the melody when it arrives.
    if (MultimediaInUse())
        Bus().Post(WindowId{WinRole::Control}, WM_PLAY_WAVE, static_cast<MParam>(e), 0);
    else
        PlayMelody(EventMelody(e));
}

void OnPlayWaveMessage(MParam event) {
    // The number indexes the table after the cast, so it must be 0 to 6: 5 plays the ring sound, 7
    // is dropped.
    if (event < 0 || event >= kSoundEventCount) return;
    PlayEventSound(static_cast<SoundEvent>(event));
}

void PlayHostmodeSound() {
    PlayEventSound(SoundEvent::Hostmode);
}
// Event 4 gives the connect sound and 2 the disconnect sound; an empty optional plays nothing.
void PlayConnectSound(int connectionEvent) {
    if (auto e = ConnectionSound(connectionEvent)) PlayEventSound(*e);
}
void PlayNewMailSound() {
    PostEventSound(SoundEvent::NewMail);
}
void PlayRingSound() {
    PostEventSound(SoundEvent::Ring);
}
// Silent unless multimedia is in use and a wave file is set, since PlayMelody skips an empty
// melody.
void PlayQuitSound() {
    PlayEventSound(SoundEvent::Quit);
}

void BeepQrvAlarm() {
    PlayMelody(kQrvAlarm);
}
void BeepTncNoSync() {
    PlayMelody(kTncNoSync);
}
// The one beep here that does not use the default Queue urgency.
void BeepDataClick() {
    PlayMelody(kDataClick, SoundUrgency::Click);
}
void BeepPopup() {
    PlayMelody(kPopup);
}

}  // namespace qv
