// Tones through ALSA's default device: the beeps of the PC speaker that the
// terminal's melodies were written for.
#pragma once
#include <span>

#include "platform/Sound.h"

namespace qv {

class ITonePlayer {
  public:
    virtual ~ITonePlayer() = default;
    // Blocks for the length of the tones; only a sound thread calls it.
    virtual void Play(std::span<const Tone> tones) = 0;
};

// Without an audio device it waits for the length, so that melodies keep
// their pace after one another.
ITonePlayer& AlsaTones();

}  // namespace qv
