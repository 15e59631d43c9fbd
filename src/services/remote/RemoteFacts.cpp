/*
 * Keeps a copy of the channel texts behind one mutex: the publishing functions write into it and
 * the readers get copies back, never references.
 */
#include "services/remote/RemoteFacts.h"

#include <mutex>

namespace qv {

namespace {

std::mutex gMutex;
RemoteFacts gFacts;

}  // namespace

void PublishRemoteFacts() {
    const ChannelTable& t = Channels();
    // Held over the whole loop, so a reader cannot see some channels from this tick and others
    // from the last.
    std::lock_guard<std::mutex> g(gMutex);
    gFacts.slotCount = t.slotCount;
    for (int ch = 0; ch < kMaxSlots; ++ch) {
        const ChannelSlot& s = t.slot[static_cast<size_t>(ch)];
        RemoteChannelFacts& f = gFacts.channel[static_cast<size_t>(ch)];
        f.linkState = s.link.LinkState;
        f.call = s.call.view();
        f.ownCall = s.ownCall.view();
        f.reportedOwnCall = s.reportedOwnCall.view();
        f.statusText = s.statusText.view();
        f.connectPath = s.connectPath.view();
    }
}

void SetRemotePulsChart(int port, std::string_view chart) {
    // Ports count from 0 here; other values are ignored.
    if (port < 0 || port > 1) return;
    std::lock_guard<std::mutex> g(gMutex);
    gFacts.pulsChart[static_cast<size_t>(port)] = chart;
}

RemoteChannelFacts RemoteFactsOf(int channel) {
    std::lock_guard<std::mutex> g(gMutex);
    // A channel out of range gets default facts with empty texts.
    if (channel < 0 || channel >= kMaxSlots) return {};
    return gFacts.channel[static_cast<size_t>(channel)];
}

RemoteFacts RemoteFactsAll() {
    std::lock_guard<std::mutex> g(gMutex);
    // The copy is finished before the lock is released.
    return gFacts;
}

}  // namespace qv
