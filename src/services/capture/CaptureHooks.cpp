/*
 * Holds the one hook table; a reset replaces it with unset slots.
 */
#include "services/capture/CaptureHooks.h"

namespace qv {

namespace {
CaptureHooks gHooks;
}  // namespace

CaptureHooks& TheCaptureHooks() {
    return gHooks;
}

void ResetCaptureHooks() {
    gHooks = CaptureHooks{};
}

}  // namespace qv
