/*
 * Holds the single set of hooks, created on first use and emptied by assignment.
 */
#include "services/remote/RemoteHooks.h"

namespace qv {

RemoteHooks& TheRemoteHooks() {
    static RemoteHooks h;
    return h;
}

void ResetRemoteHooks() {
    TheRemoteHooks() = RemoteHooks{};
}

}  // namespace qv
