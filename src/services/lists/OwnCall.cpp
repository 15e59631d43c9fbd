/*
 * Tests whether a text contains an own call, either the single global one or that of any channel
 * slot, by comparing upper-cased characters at each possible start.
 */
#include "services/lists/OwnCall.h"

#include <cctype>

#include "config/Settings.h"
#include "core/ChannelTable.h"

namespace qv {
namespace {

bool ContainsNoCase(std::string_view text, std::string_view call) {
    // An empty call would otherwise match every text, so a slot without an own call must count as
    // no match.
    if (call.empty() || call.size() > text.size()) return false;
    for (size_t i = 0; i + call.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < call.size() && std::toupper(static_cast<unsigned char>(text[i + k])) ==
                                      std::toupper(static_cast<unsigned char>(call[k])))
            ++k;
        if (k == call.size()) return true;
    }
    return false;
}

}  // namespace

bool ContainsOwnCall(std::string_view text) {
    if (Cfg().MyClGlobal) return ContainsNoCase(text, Cfg().MyCl[0].view());
    for (int ch = 0; ch < SlotCount(); ++ch)
        if (ContainsNoCase(text, Channels().slot[ch].ownCall.view())) return true;
    return false;
}

}  // namespace qv
