// What RemoteThread may know of the channels. The channel table's texts
// belong to the main thread, so the main timer publishes a copy each tick
// (PublishRemoteFacts) and RemoteThread reads that copy under its mutex.
// Fixed texts: publishing allocates nothing.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/ChannelTable.h"
#include "core/FixedText.h"

namespace qv {

struct RemoteChannelFacts {
    int linkState = 16;
    FixedText<15> call;
    FixedText<13> ownCall;
    FixedText<13> reportedOwnCall;  // of the last "i" reply
    FixedText<131> statusText;
    FixedText<131> connectPath;
};

struct RemoteFacts {
    int slotCount = kDefaultSlots;
    std::array<RemoteChannelFacts, kMaxSlots> channel;
    // The text charts of the throughput graphs of ports 1 and 2.
    std::array<FixedText<560>, 2> pulsChart;
};

// Main thread.
void PublishRemoteFacts();
void SetRemotePulsChart(int port, std::string_view chart);

// Any thread: a copy.
RemoteChannelFacts RemoteFactsOf(int channel);
RemoteFacts RemoteFactsAll();

}  // namespace qv
