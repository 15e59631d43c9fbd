// Plays wave files through ALSA on a thread of the library's own.
#pragma once

namespace qvmmpm {

// Opens the file with libsndfile (false when it is no sound file) and hands
// it to the player thread. A file that still sounds is stopped; the process
// waits at its end for a file that sounds, at most a few seconds.
bool PlayWaveAsync(const char* fileName);

}  // namespace qvmmpm
