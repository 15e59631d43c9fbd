/*
 * Turns requests to the TNC into frames on the transmit queue: code 1 for commands, code 0 for
 * data. The send functions here end in WriteFrameBuf, and the answer kind given along tells the
 * receiver where the reply belongs. Echo to the channel's ring happens only after the frame was
 * accepted, so the screen shows nothing that was not queued. The own-call functions build on
 * these, following each setting with a query.
 */
#include "link/HostCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/RBuf.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TimeTexts.h"
#include "link/TextUtil.h"

namespace qv {

namespace {

bool QueueText(int channel, uint8_t code, std::string_view text, int16_t answerKind) {
    // Empty and oversized texts are refused here, so callers get the same false as for a write the
    // queue does not take.
    if (text.empty() || text.size() > static_cast<size_t>(kMaxFramePayload)) return false;
    return WriteFrameBuf(QkFrame, channel, code, static_cast<int>(text.size()),
                         reinterpret_cast<const uint8_t*>(text.data()), answerKind);
}

}  // namespace

bool SendHostCmd(int channel, std::string_view text, bool echo, int16_t answerKind) {
    if (!QueueText(channel, 1, text, answerKind)) {
        StatusMsg("SendHostCmd: TxFrame-Queue full !", 0);
        return false;
    }
    // Done only once the command is queued, and only for links; the bare "c" query is too short to
    // count as a connect.
    if (IsLinkChannel(channel) && IsConnectCommand(text)) ArmConnectTextHold(channel);
    if (echo && IsSlot(channel)) {
        WriteRBufText(channel, "* ", kColTx);
        WriteRBufBytes(channel, text.data(), static_cast<int>(text.size()), kColTx);
        WriteRBuf(channel, '\n', kColTx);
    }
    return true;
}

bool SendHostData(int channel, std::string_view text, bool echo) {
    if (!QueueText(channel, 0, text, AnsLog)) {
        StatusMsg("SendHostData: TxFrame-Queue full !", 0);
        return false;
    }
    if (echo && IsSlot(channel)) {
        WriteRBufBytes(channel, text.data(), static_cast<int>(text.size()), kColTx);
        ChannelSlot& s = Channels().slot[channel];
        s.activity = kBusy;
        s.pollCounter = 999;
    }
    return true;
}

bool SendHostDataChunked(int channel, std::string_view text, bool echo) {
    int pacLen = IsSlot(channel) ? Cfg().PacLen[channel] : kMaxFramePayload;
    // A length of 0 would keep the loop below from advancing, hence the lower bound of 1.
    pacLen = std::clamp(pacLen, 1, kMaxFramePayload);
    bool ok = true;
    // With a length of 100, 250 bytes go out as 100, 100 and 50. The send stands left of the && so
    // that later pieces are still tried after one fails; the result is true only if all were
    // queued. An empty text sends nothing and returns true.
    for (size_t pos = 0; pos < text.size(); pos += static_cast<size_t>(pacLen))
        ok = SendHostData(channel, text.substr(pos, static_cast<size_t>(pacLen)), echo) && ok;
    return ok;
}

bool SendHostDataBin(int channel, const uint8_t* bytes, int length) {
    if (length < 1 || length > kMaxFramePayload ||
        !WriteFrameBuf(QkFrame, channel, 0, length, bytes, AnsLog)) {
        StatusMsg("SendHostData: TxFrame-Queue full !", 0);
        return false;
    }
    return true;
}

bool IsConnectCommand(std::string_view text) {
    // Longer than two characters, so "c" alone, which asks for the connection, is not taken for a
    // connect.
    return text.size() > 2 && (text[0] == 'C' || text[0] == 'c');
}

void ArmConnectTextHold(int channel) {
    if (IsSlot(channel)) Channels().slot[channel].ctextHold = Cfg().CntNoCTEXT;
}

bool SendGeneralPoll() {
    // Channel 255 is no slot; the receiver accepts it solely for the answer to this poll.
    return SendHostCmd(255, "G", false, AnsGeneralPoll);
}
bool SendLinkQuery(int channel) {
    return SendHostCmd(channel, "l", false, AnsLink);
}
bool SendConnectQuery(int channel) {
    return SendHostCmd(channel, "c", false, AnsConnect);
}
bool SendOwnCallQuery(int channel) {
    return SendHostCmd(channel, "i", false, AnsOwnCall);
}

void SetTncClock() {
    // Read once for both commands, so midnight passing in between cannot pair the old time with
    // the new date.
    WallTime t = Clock().Now();
    bool echo = Cfg().DispCmd != 0;
    SendHostCmd(0, "K " + TimeText(t), echo, AnsLog);
    SendHostCmd(0, "K " + DateText(t), echo, AnsLog);
}

void SetOwnCall(std::string_view call, int channel) {
    // "I" without a call would ask the TNC instead of setting one: the
    // operator is asked for the call.
    if (call.find_first_not_of(" ") == std::string_view::npos) {
        StatusMsg("No own call", channel);
        Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, kCmdOwnCalls, 0);
        return;
    }
    std::string cmd = "I " + std::string(call);
    SendHostCmd(channel, cmd, false, AnsLog);
    // Queued behind the setting, so the reply reports the call the TNC then holds.
    SendOwnCallQuery(channel);
}

void SetOwnCallsOnFreeChannels() {
    ChannelTable& t = Channels();
    for (int ch = 0; ch < SlotCount(); ++ch) {
        uint16_t state = t.slot[ch].link.LinkState;
        if (state == 0 || state == 16) SetOwnCall(t.slot[ch].ownCall.view(), ch);
    }
}

// Brings a connect path into a comparable form: "2:n0call via n0node-2" becomes "N0CALL N0NODE-2".
// Port prefixes go, and so do words of up to three characters such as "via"; the result is cut at
// 80 characters.
std::string NormalisePartner(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != ',') ++i;
        std::string_view tok = text.substr(start, i - start);
        if (tok.size() >= 2 && tok[1] == ':') tok.remove_prefix(2);
        if (tok.size() <= 3) continue;
        if (!out.empty()) out += ' ';
        for (char c : tok) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (out.size() > 80) out.resize(80);
    return out;
}

void SetOwnCallWithSSID(int channel, bool ssidMode, std::string_view partner) {
    if (!IsLinkChannel(channel)) return;
    ChannelTable& t = Channels();
    std::string_view own = t.slot[channel].ownCall.view();
    bool shared = false;
    for (int ch = 1; ch < SlotCount() && !shared; ++ch) {
        if (ch == channel) continue;
        std::string_view other = t.slot[ch].ownCall.view();
        // An empty call on another channel does not count as shared.
        shared = !other.empty() && FindTextNoCase(own, other) != std::string_view::npos;
    }
    bool elsewhere = false;
    if (ssidMode && shared) {
        std::string wanted = NormalisePartner(partner);
        for (int ch = 1; ch < SlotCount() && !elsewhere; ++ch) {
            if (ch == channel || t.slot[ch].link.LinkState == 0) continue;
            elsewhere =
                !wanted.empty() && NormalisePartner(t.slot[ch].connectPath.view()) == wanted;
        }
    }
    // The suffix is added only if SSID mode is on, another channel's call occurs in this one, and
    // another channel in use has the same partner path. Then N0CALL on channel 3 is sent as "I
    // N0CALL-3".
    if (!ssidMode || !shared || !elsewhere) {
        SetOwnCall(own, channel);
        return;
    }
    StatusMsg("SetSSID", channel);
    std::string cmd = "I " + std::string(own) + "-" + std::to_string(channel);
    SendHostCmd(channel, cmd, false, AnsLog);
    SendOwnCallQuery(channel);
}

}  // namespace qv
