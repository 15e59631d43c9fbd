/*
 * Runs one background thread that empties the remote command ring, executing lines one at a time
 * and sleeping while there are none. gRun tells the thread to go on; RemoteAlive tells the others
 * whether it is still in its loop.
 */
#include "services/remote/RemoteThread.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core/ChannelTable.h"
#include "core/StatusMsg.h"
#include "services/remote/RemoteExec.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteRing.h"

namespace qv {

namespace {

std::atomic<bool> gRun{false};
std::thread gThread;

void Loop() {
    Channels().flags.RemoteAlive = 1;
    while (gRun.load()) {
        // Asleep until a line comes or the thread is stopped.
        if (!RunOneRemoteLine()) WaitForRemoteLine(-1);
    }
    StatusMsg("RemoteThread exit", 0);
    Channels().flags.RemoteAlive = 0;
}

}  // namespace

bool RunOneRemoteLine() {
    int channel = 0;
    std::string line;
    if (!TakeRemoteLine(channel, line)) return false;
    // An empty line is one that ClrRemoteBuf blanked. It is skipped but still counts as taken, so
    // the loop goes straight on to the next.
    if (!line.empty() && RemoteFactsOf(channel).linkState > 1) ExecuteRemoteCommand(channel, line);
    return true;
}

bool StartRemoteThread() {
    if (gThread.joinable()) return true;
    gRun = true;
    // Set here as well as in Loop, so that a stop right after the start waits for the thread
    // instead of taking it for ended.
    Channels().flags.RemoteAlive = 1;
    gThread = std::thread(Loop);
    return true;
}

bool StopRemoteThread(int ms) {
    if (!gThread.joinable()) return true;
    gRun = false;
    // The flag must be cleared before the wake-up, or the reader could see it still set and go
    // back to sleep.
    WakeRemoteReader();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (Channels().flags.RemoteAlive.load() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Channels().flags.RemoteAlive.load()) {
        gThread.detach();  // busy in a command; the process ends without it
        return false;
    }
    // The thread has left its loop by now, so this join is short.
    gThread.join();
    return true;
}

bool RemoteThreadRunning() {
    return gThread.joinable() && Channels().flags.RemoteAlive.load();
}

}  // namespace qv
