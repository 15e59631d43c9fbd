/*
 * Holds the single set of hooks, which callers fill in place.
 */
#include "services/send/SendHooks.h"

namespace qv {

namespace {
SendHooks g_hooks;
}  // namespace

SendHooks& TheSendHooks() {
    return g_hooks;
}

void ResetSendHooks() {
    g_hooks = SendHooks{};
}

}  // namespace qv
