/*
 * Opens a capture from a header line, then adds data bytes to it until the announced length is
 * reached. StartAutoBinReceive has to succeed first, because WriteAutoBinByte ignores bytes until
 * autoBinActive is set. Both work on the channel's slot, where OpenCaptureFile has cleared the
 * byte count and checksum. The end runs through CloseCapture, which clears the flag again, so a
 * later byte is not written.
 */
#include "services/capture/AutoBinReceive.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ColourIndex.h"
#include "core/RBuf.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"
#include "services/capture/ReceivedName.h"

namespace qv {

bool StartAutoBinReceive(int channel, std::string_view line, std::string& storedName) {
    if (!IsLinkChannel(channel)) return false;
    ChannelSlot& s = Channels().slot[channel];
    if (s.captureOpen || line.size() < kAutoBinHeaderMin) return false;
    ParsedAutoBinHeader h = ParseAutoBinHeader(line, channel);
    StatusMsg("Bin TargetSize", h.length);
    if (h.result == AutoBinParse::kBadLength || h.result == AutoBinParse::kNotHeader) return false;
    if (h.result == AutoBinParse::kBadName || !IsPlainFileName(h.name)) {
        StatusMsg("AutoBin name violation", channel);
        return false;
    }
    const Settings& c = Cfg();
    // With AutoBinBackup on, an existing TEST.BIN moves to TEST.BI$; with it off the backup name
    // stays empty and an existing file refuses the reception.
    CaptureTarget t{c.AutoBinPath.str(), h.name,
                    c.AutoBinBackup ? WithLastChar(h.name, '$') : std::string()};
    CaptureOpen r = OpenCaptureFile(channel, t, kKindAutoBin);
    if (r == CaptureOpen::kNameError) StatusMsg("AutoBin name error", channel);
    if (r != CaptureOpen::kOk) return false;
    s.expectedSize = h.length;
    // Set last, once the file is open, since this flag lets data bytes into the file.
    s.autoBinActive = 1;
    storedName = h.name;
    return true;
}

void WriteAutoBinByte(int channel, uint8_t byte) {
    if (!IsLinkChannel(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    if (!s.autoBinActive) return;
    const char c = static_cast<char>(byte);
    WriteCaptureBytes(channel, &c, 1);
    ++s.capturedBytes;
    s.checksum = AutoBinChecksumStep(s.checksum, byte);
    // The byte just written is already counted: with expectedSize 3, the third byte closes the
    // file.
    if (s.capturedBytes >= s.expectedSize) {
        CloseCapture(channel);
        StatusMsg("BinSave Ende", channel);
        // The file's last partial line is no line of the conversation.
        DiscardPartialLine(channel);
    }
}

void AbortTransferNote(int channel, bool send) {
    if (send) SendHostData(channel, kAutoBinAbortLine, true);
    std::string note = std::string("\r*** ") + ResString(kResXferAborted) + "\r";
    WriteRBufBytes(channel, note.data(), static_cast<int>(note.size()), kColInfo);
}

}  // namespace qv
