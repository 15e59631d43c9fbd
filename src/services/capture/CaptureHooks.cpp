#include "services/capture/CaptureHooks.h"

namespace qv {

namespace {
CaptureHooks gHooks;

void FillDefaults(CaptureHooks& h) {
    h.remoteCommand = [](int, std::string_view) {};
    h.uploadRunning = [](int) { return false; };
    h.uploadLine = [](int, std::string_view) { return false; };
    h.binarySendAnswer = [](int, std::string_view) {};
    h.startViewer = [](int, const std::string&, const std::string&, const std::string&) {};
}

struct Init {
    Init() { FillDefaults(gHooks); }
} gInit;
}  // namespace

CaptureHooks& TheCaptureHooks() {
    return gHooks;
}

void ResetCaptureHooks() {
    FillDefaults(gHooks);
}

}  // namespace qv
