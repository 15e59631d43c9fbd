#include "link/pipes/Servers.h"

#include "core/ChannelTable.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"

namespace qv {
namespace {

constexpr PipeTexts kMonTexts = {
    "MON NPipeCon wait", nullptr,           "MonPipe connect error", "MonPipe connected",
    "MON NPipeCon exit", "PipeWrite error", "MonPipe reader gone",
};

constexpr PipeTexts kMapTexts = {
    "MAP NPipeCon wait", "MAP PipeCreate failed.", "MAP Pipe connect error", "MAP Pipe connected",
    "MAP NPipeCon exit", "MapPipeWrite error",     "MAP Pipe reader gone",
};

}  // namespace

PipeServer& MonServer() {
    static PipeServer server(kMonTexts, Channels().flags.MonPipeConnected);
    return server;
}

PipeServer& MapServer() {
    static PipeServer server(kMapTexts, Channels().flags.MapPipeConnected);
    return server;
}

void StopPipeServers() {
    MonServer().Stop();
    MapServer().Stop();
}

}  // namespace qv
