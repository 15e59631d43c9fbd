// The seams of the engine in one place: window messages, user dialogue, time
// and sound. Start-up installs the real ones; tests install fakes. Until then
// posts are dropped, dialogs answer Cancel, the clock is the system clock and
// sound is silent.
#pragma once
#include "core/Ui.h"
#include "core/WindowBus.h"
#include "platform/Clock.h"
#include "platform/Sound.h"

namespace qv {

struct Env {
    IWindowBus* bus = nullptr;
    IUi* ui = nullptr;
    IClock* clock = nullptr;
    ISound* sound = nullptr;
};

// Never returns null members.
Env& TheEnv();
// Puts every member back to its default.
void ResetEnv();

inline IWindowBus& Bus() {
    return *TheEnv().bus;
}
inline IUi& Ui() {
    return *TheEnv().ui;
}
inline IClock& Clock() {
    return *TheEnv().clock;
}
inline ISound& Sound() {
    return *TheEnv().sound;
}

}  // namespace qv
