// Calls of the capture services into subsystems above them or owned by other
// work: remote commands and uploads, the binary send, the program launcher.
// Each slot has a harmless default; the composition root fills it once at
// start-up. All are called on V24Thread (post, never block).
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qv {

struct CaptureHooks {
    // A complete "//" line for the remote command server.
    std::function<void(int channel, std::string_view line)> remoteCommand;
    // Every complete line while the remote upload runs; true when the line
    // ended it. Default: no upload runs (false).
    std::function<bool(int channel)> uploadRunning;
    std::function<bool(int channel, std::string_view line)> uploadLine;
    // A line beginning with "#OK#", "#NO#" or "#ABORT#" while a binary send
    // waits or runs (the line as received).
    std::function<void(int channel, std::string_view line)> binarySendAnswer;
    // Starts a viewer program with the file; its handle is the launcher's.
    std::function<void(int channel, const std::string& exe, const std::string& params,
                       const std::string& path)>
        startViewer;
};

CaptureHooks& TheCaptureHooks();
void ResetCaptureHooks();

}  // namespace qv
