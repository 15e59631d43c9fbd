/*
 * Compares the caller's thread id with a stored one, whose initial value matches no running
 * thread.
 */
#include "core/MainThread.h"

#include <atomic>
#include <thread>

namespace qv {
namespace {

std::atomic<std::thread::id> gMain{};

}  // namespace

void MarkMainThread() {
    gMain.store(std::this_thread::get_id());
}

bool OnMainThread() {
    return gMain.load() == std::this_thread::get_id();
}

}  // namespace qv
