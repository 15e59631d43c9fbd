// Calls of the capture services into subsystems above them or owned by other
// work: remote commands and uploads, the binary send, the program launcher.
// The composition root fills them once at start-up (core/Hook.h: unset
// slots do nothing). All are called on V24Thread (post, never block).
#pragma once
#include <string>
#include <string_view>

#include "core/Hook.h"

namespace qv {

struct CaptureHooks {
    // A complete "//" line for the remote command server.
    Hook<void(int channel, std::string_view line)> remoteCommand;
    // Every complete line while the remote upload runs; true when the line
    // ended it. Unset: no upload runs.
    Hook<bool(int channel)> uploadRunning;
    Hook<bool(int channel, std::string_view line)> uploadLine;
    // A line beginning with "#OK#", "#NO#" or "#ABORT#" while a binary send
    // waits or runs (the line as received).
    Hook<void(int channel, std::string_view line)> binarySendAnswer;
    // Starts a viewer program with the file; its handle is the launcher's.
    Hook<void(int channel, const std::string& exe, const std::string& params,
              const std::string& path)>
        startViewer;
};

CaptureHooks& TheCaptureHooks();
void ResetCaptureHooks();

}  // namespace qv
