/*
 * Opens a binary transfer by sending the header and putting the channel into the wait for an
 * answer. The file's bytes follow only when TakeBinaryAnswer finds "#OK#".
 */
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/LineInspector.h"
#include "services/send/BinarySend.h"
#include "services/send/SendState.h"

namespace qv {

bool AnnounceBinarySend(int channel, const std::string& path, bool leadingCr) {
    if (!IsLinkChannel(channel)) return false;
    std::string header;
    // Built before anything is sent, so a failure leaves the channel and its send state as they
    // were.
    if (!BuildAutoBinHeader(path, Cfg().AutoBinFATname != 0, header)) {
        StatusMsg("BinFile not found", channel);
        return false;
    }
    if (leadingCr) SendHostData(channel, "\r", false);
    SendHostDataChunked(channel, header, true);
    RequestFlushLine(channel);
    SendState& st = SendOf(channel);
    if (st.file) std::fclose(st.file);
    st.file = nullptr;
    st.abortRequest = false;
    st.aborted = false;
    st.answer = kAnswerNone;
    // Kept for StartBinarySend, which opens the file once the answer has come.
    st.binaryPath = path;
    st.path = path;
    st.sent = 0;
    st.total = 0;
    st.paceInterval = kStartInterval;
    st.paceCounter = 0;
    // From here on OnBinarySendAnswer records replies, so the old answer has to be cleared before
    // this.
    Channels().slot[channel].sendMode = kSendBinaryWait;
    Bus().Post(ChannelWindow(channel), WM_XFER_CHANGED, channel, 0);
    return true;
}

}  // namespace qv
