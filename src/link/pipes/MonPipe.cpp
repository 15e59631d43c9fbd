#include "link/pipes/MonPipe.h"

#include <atomic>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "link/LinkHooks.h"
#include "link/pipes/MonitorRecord.h"
#include "link/pipes/Servers.h"
#include "platform/PipePath.h"

namespace qv {
namespace {

std::atomic<int> gFormat{kMonFormatWithHead};

}  // namespace

bool StartMonPipeServer() {
    const Settings& s = Cfg();
    PipeOptions options;
    options.path = MapPipeName(s.MonPipeName.view());
    options.blockMode = s.MonPipeBlockMode != 0;
    options.retry = s.MonPipeRetry;
    options.retryWait = s.MonPipeRetryWait;
    options.greeting = kMonGreeting;
    if (!MonServer().Start(options)) return false;
    gFormat = s.MonPipeFormat;
    return true;
}

void PipeWrite(int code, const uint8_t* body, int size) {
    if (!Channels().flags.MonPipeConnected || size <= 0) return;
    uint8_t record[kMonMaxRecord];
    size_t n = BuildMonitorRecord(gFormat, code, body, static_cast<size_t>(size), record);
    if (n) MonServer().Write(record, n);
}

bool MonPipeConnected() { return MonServer().Connected(); }
bool MonPipeBusy() { return MonServer().Busy(); }
void CloseMonPipe() { MonServer().Close(); }

void InstallPipeHooks() { Hooks().pipeWrite = PipeWrite; }

}  // namespace qv
