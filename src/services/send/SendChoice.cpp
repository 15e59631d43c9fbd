/*
 * Remembers per channel what the send dialog chose and turns it into a start: a binary choice is
 * announced to the station, any other type goes out as a text send.
 */
#include "services/send/SendChoice.h"

#include <array>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/send/BinarySend.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"

namespace qv {

namespace {
std::array<SendChoice, kMaxSlots + 1> g_choices;
}

SendChoice& SendChoiceOf(int channel) {
    // Numbers that are no link channel share the last entry, so the reference is always valid.
    return IsLinkChannel(channel) ? g_choices[static_cast<size_t>(channel)] : g_choices[kMaxSlots];
}

bool SendAfterDialog(int channel) {
    if (!IsLinkChannel(channel)) return false;
    const SendChoice& c = SendChoiceOf(channel);
    if (c.type == kTypeBinary) return AnnounceBinarySend(channel, c.fileName, Cfg().AutoBinSendCR);
    TextSendOptions options;
    options.goText = c.type == kTypeGoText;
    // Must come before StartTextSend, which puts the title into the opening line it sends.
    if (options.goText) SendOf(channel).goTextTitle = c.goTextTitle;
    return StartTextSend(c.fileName, channel, options);
}

std::string DefaultGoTextTitle(const std::string& path) {
    return FatName83(path);
}

}  // namespace qv
