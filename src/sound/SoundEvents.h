// The terminal's sound events: a wave file when multimedia sound is in use
// and the event has one, else a short melody of beeps. Callers test
// `SoundEnabled` and their own switch first. Nothing here waits for a sound.
#pragma once
#include <span>

#include "config/Settings.h"
#include "core/WindowBus.h"
#include "platform/Sound.h"

namespace qv {

// In the order of the wave-file table and of the sound dialog's list.
enum class SoundEvent : int {
    Hostmode,
    Connect,
    Disconnect,
    LinkFailure,
    NewMail,
    Ring,
    Quit,
};
inline constexpr int kSoundEventCount = 7;

// The event's wave-file setting (`WavFileHostmode` … `WavFileQuitPrg`).
FixedText<80>& WaveFileOf(Settings& s, SoundEvent e);
// Empty for the quit event: it has no melody.
std::span<const Tone> EventMelody(SoundEvent e);

// Main thread: plays the wave file itself (or the melody).
void PlayEventSound(SoundEvent e);
// Worker threads: the wave file is left to the control window (WM_PLAY_WAVE
// carrying the event's number, so no settings text is read off the main
// thread); the melody sounds at once.
void PostEventSound(SoundEvent e);
// WM_PLAY_WAVE on the control window; numbers that name no event are ignored.
void OnPlayWaveMessage(MParam event);

void PlayHostmodeSound();
// For the connection events of the status parser: Connected and
// ViaConnected the connect sound, Disconnected and Reconnected the
// disconnect sound, LinkFailure the link-failure sound, others none.
void PlayConnectSound(int connectionEvent);
void PlayNewMailSound();  // V24Thread
void PlayRingSound();     // RemoteThread
void PlayQuitSound();

void BeepQrvAlarm();
void BeepTncNoSync();
void BeepDataClick();  // dropped when something else sounds
void BeepPopup();

}  // namespace qv
