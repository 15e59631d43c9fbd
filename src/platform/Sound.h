// Beeps and wave playback. The real one plays through ALSA; tests record.
#pragma once
#include <string>

namespace qv {

class ISound {
  public:
    virtual ~ISound() = default;
    // Blocks for its length, like the system beep it replaces.
    virtual void Beep(int freqHz, int ms) = 0;
    // Asynchronous playback of a wave file; false when it cannot be played.
    virtual bool PlayWave(const std::string& file) = 0;
};

// Sleeps for the length of a beep and plays nothing: the fallback without audio.
ISound& SilentSound();

}  // namespace qv
