#include "services/send/SendHooks.h"

namespace qv {

namespace {
SendHooks Defaults() {
    SendHooks h;
    h.userNameLine = [](int) { return std::string(); };
    h.inUserList = [](int) { return true; };
    h.cursorAtLineStart = [](int) { return true; };
    h.flushPartialLine = [](int) {};
    return h;
}
SendHooks g_hooks = Defaults();
}  // namespace

SendHooks& TheSendHooks() {
    return g_hooks;
}

void ResetSendHooks() {
    g_hooks = Defaults();
}

}  // namespace qv
