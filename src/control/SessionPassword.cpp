/*
 * Answers a password prompt by gathering the channel's received text and passing it to
 * SendPassword, and tells from the station's box type whether the command can be offered.
 */
#include "control/SessionPassword.h"

#include "control/BufferLines.h"
#include "core/ChannelTable.h"
#include "services/lists/BoxTypes.h"
#include "services/lists/StationRecord.h"
#include "services/passwords/SendPassword.h"

namespace qv {
namespace {

// The prompt that has no line end yet: the capture scanner's line, else the
// received text of the cursor line.
std::string PartialLine(const TextBuffer& b) {
    // The length is passed along because the scanner's line is measured by rxLineLen, not by an
    // end mark.
    if (b.rxLineLen > 0) return std::string(b.rxLine, b.rxLineLen);
    std::string text;
    bool received = false;
    if (BufferLines(b).Line(b.cursorLine, text, received) && received) return text;
    return "";
}

}  // namespace

bool PasswordCommandEnabled(int channel, bool system) {
    if (!IsLinkChannel(channel)) return false;
    const StationRecord& r = ChannelRecord(channel);
    const BoxType* t = r.kind == ListKind::Box ? TheBoxTypes().Find(r.boxType) : nullptr;
    // A station that is no box, or whose box type is not found, leaves t null and the command off.
    return t && (system ? t->systemScheme : t->userScheme) != kSchemeNone;
}

bool SessionSendPassword(int channel, bool system) {
    if (!IsLinkChannel(channel)) return false;
    const TextBuffer& b = ChannelBuffer(channel);
    // The buffer must have slots before its lines are read.
    if (!b.HasSlots()) return false;
    std::string last;
    LastRxLine(b, last);
    return SendPassword(channel, system, BufferLines(b), b.cursorLine, last, PartialLine(b));
}

}  // namespace qv
