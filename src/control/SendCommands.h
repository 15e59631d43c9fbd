// The session-window commands that start or watch a send: 107 (file dialog,
// then 830), 830 (send dialog for the channel's send-file name), 108 (send
// progress), 314 (phrase selection), 900..909 (phrase n), 978 (group send),
// and what the dialogs show that is not layout (previews, list lines).
// The dialogs themselves are the GUI's (ISendDialogs). Main thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "services/send/SendChoice.h"

namespace qv {

inline constexpr int kCmdSendFile = 107;
inline constexpr int kCmdSendProgress = 108;
inline constexpr int kCmdPhraseSelect = 314;
inline constexpr int kCmdSendNamedFile = 830;
inline constexpr int kCmdGroupSend = 978;
inline constexpr int kCmdLineLength = 949;
// Results of the send-progress dialog.
inline constexpr int kProgressOk = 501;
inline constexpr int kProgressStop = 526;
inline constexpr int kProgressCancel = 678;

struct GroupDialogResult {
    std::vector<std::string> files;
    bool sendList = false;  // choice 781; else 526: stop a send that was running
};

class ISendDialogs {
  public:
    virtual ~ISendDialogs() = default;
    // Template 576 for choice.fileName; fills type, title; SendRate stored.
    virtual bool SendDialog(int channel, SendChoice& choice) = 0;
    // Template 601: kProgressOk, kProgressStop or kProgressCancel.
    virtual int ProgressDialog(int channel) = 0;
    // Template 979 with the channel's list; false on Cancel.
    virtual bool GroupDialog(int channel, GroupDialogResult& result) = 0;
    // Template 880: the phrase pressed, or -1.
    virtual int PhraseSelection(int channel) = 0;
    // Template 834: LineLen and PacLen stored.
    virtual void LengthDialog(int channel) = 0;
};

// The channel whose send or send-progress dialog is open (0 when none).
int& SendDialogChannel();

// Runs one of the commands above; false when it is not one of them.
// inputAllowed: ChannelAcceptsInput of the channel.
bool RunSendCommand(int channel, int command, bool inputAllowed, ISendDialogs& dialogs);

// Sends phrase 0..9 on the channel (echoed) and lets the line inspector see
// the line as complete.
void SendPhrase(int channel, int index);

// Preview of the send dialog: binary as up to 51 rows of 16 bytes in hex and
// as characters, text as up to 151 lines; the more-data note appended when
// the file is longer.
std::string SendPreview(const std::string& path, bool binary);

// One line of the group-send list: the name padded or cut to width, then the
// size right-aligned in 7 characters.
std::string GroupListLine(const std::string& name, long long size, int width);

}  // namespace qv
