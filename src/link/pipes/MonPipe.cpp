#include "link/pipes/MonPipe.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "link/pipes/Servers.h"
#include "platform/MonitorRecord.h"
#include "platform/PipePath.h"

namespace qv {

bool StartMonPipeServer() {
    const Settings& s = Cfg();
    PipeOptions options;
    options.path = MapPipeName(s.MonPipeName.view());
    options.blockMode = s.MonPipeBlockMode != 0;
    options.retry = s.MonPipeRetry;
    options.retryWait = s.MonPipeRetryWait;
    options.greeting = kMonGreeting;
    options.format = s.MonPipeFormat;
    return MonServer().Start(options);
}

void PipeWrite(int code, const uint8_t* body, int size) {
    if (!Channels().flags.MonPipeConnected || size <= 0) return;
    uint8_t record[kMonMaxRecord];
    size_t n =
        BuildMonitorRecord(MonServer().Format(), code, body, static_cast<size_t>(size), record);
    if (n) MonServer().Write(record, n);
}

bool MonPipeConnected() {
    return MonServer().Connected();
}
bool MonPipeBusy() {
    return MonServer().Busy();
}
void CloseMonPipe() {
    MonServer().Close();
}

}  // namespace qv
