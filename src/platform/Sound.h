// Beeps and wave playback. Nothing here ever blocks its caller: the real one
// plays on a sound thread of its own, the silent one plays nothing, tests record.
#pragma once
#include <span>
#include <string>

namespace qv {

struct Tone {
    int freqHz;
    int ms;
};

// How a melody waits for the sound thread when something else is sounding.
enum class SoundUrgency {
    Queue,  // plays after what is queued (dropped only when the queue is full)
    Bell,   // dropped while another bell waits or sounds: a burst sounds once
    Click,  // dropped unless nothing sounds: a click that cannot play at once is late
};

class ISound {
  public:
    virtual ~ISound() = default;
    // Returns at once; the tones sound one after the other.
    virtual void Melody(std::span<const Tone> tones, SoundUrgency urgency) = 0;
    // Returns at once; false when the request could not be taken.
    virtual bool PlayWave(const std::string& file) = 0;
};

// Plays nothing and returns at once: the fallback without audio.
ISound& SilentSound();

}  // namespace qv
