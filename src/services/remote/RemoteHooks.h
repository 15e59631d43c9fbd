// Calls of the remote command server into folders it does not stand on (the
// sound events); the composition root fills them (core/Hook.h: unset slots
// do nothing). Called on RemoteThread.
#pragma once
#include <string>

#include "core/Hook.h"

namespace qv {

struct RemoteHooks {
    Hook<void()> playRingSound;
    // The version the sound library reports ("----" without it).
    Hook<std::string()> soundLibraryVersion;
};

RemoteHooks& TheRemoteHooks();
void ResetRemoteHooks();

}  // namespace qv
