// Link status texts, "l" replies and node lines from the TNC and the remote
// station through the tracking parsers: nothing may crash, channel fields
// stay within their sizes, and a valid "l" reply always parses.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "link/TxQueue.h"
#include "tracking/LinkStatus.h"
#include "tracking/Logbook.h"
#include "tracking/NodeLine.h"
#include "tracking/StatusChange.h"
#include "tracking/TrackingHooks.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpEngine();
    static const bool once = [] {
        SetLogbookPath(fuzz::ScratchFile("status.log"));
        return true;
    }();
    (void)once;
    if (size < 1) return 0;
    const int channel = 1 + data[0] % (SlotCount() - 1);
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch ((data[0] >> 4) % 4) {
        case 0:
            OnLinkStatusText(channel, text);
            break;
        case 1: {
            LinkRecord link{};
            ParseLinkReply(text, (data[0] & 8) != 0, link);
            OnLinkQueryReply(channel, text);
            break;
        }
        case 2:
            OnConnectQueryReply(channel, text);
            break;
        case 3:
            for (int row = 0; row < 3; ++row) LooksLikeNodePrompt(text, row);
            InspectNodeLine(channel, text);
            break;
    }
    LinkRecord good{};
    fuzz::Check(ParseLinkReply("1 2 3 4 5 6", false, good));
    ResetTxQueue();
    return 0;
}
