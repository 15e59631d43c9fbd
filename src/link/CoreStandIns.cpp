/*
 * Passes link status texts to one replaceable observer. The observer runs with the mutex held, so
 * it must not call LinkStatusMsg or SetLinkStatusObserver itself.
 */
#include "link/CoreStandIns.h"

#include <mutex>

namespace qv {
namespace {
std::mutex gObserverMutex;
std::function<void(std::string_view, int)> gObserver;
}  // namespace

void LinkStatusMsg(std::string_view text, int code) {
    std::lock_guard<std::mutex> g(gObserverMutex);
    if (gObserver) gObserver(text, code);
}

std::string LinkResString(int id) { return "#" + std::to_string(id); }

void SetLinkStatusObserver(std::function<void(std::string_view, int)> observer) {
    std::lock_guard<std::mutex> g(gObserverMutex);
    gObserver = std::move(observer);
}

}  // namespace qv
