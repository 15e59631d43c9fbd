#include "link/pipes/MapPipe.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/Settings.h"
#include "link/pipes/Servers.h"
#include "platform/PipePath.h"

namespace qv {

bool StartMapPipeServer() {
    PipeOptions options;
    options.path = MapPipeName(Cfg().MapPipeName.view());
    options.retry = 1;  // a map command is sent once
    return MapServer().Start(options);
}

bool MapPipeWrite(std::string_view command) {
    if (!Channels().flags.MapPipeConnected || command.empty()) return false;
    return MapServer().Write(command.data(), command.size());
}

bool MapShowAt(const WindowPlacement* window) {
    if (!window) return MapPipeWrite("S");
    auto field = [](long v) { return static_cast<int>(std::clamp(v, 0L, 9999L)); };
    char text[16];
    int n = std::snprintf(text, sizeof text, "S %04d%04d",
                          field(static_cast<long>(window->x) + window->cx), field(window->y));
    return MapPipeWrite(std::string_view(text, static_cast<size_t>(n)));
}

bool MapShowStation(std::string_view text) {
    std::string command = "L ";
    command += text;
    return MapPipeWrite(command);
}

bool MapPipeConnected() {
    return MapServer().Connected();
}
bool MapPipeBusy() {
    return MapServer().Busy();
}
void CloseMapPipe() {
    MapServer().Close();
}

}  // namespace qv
