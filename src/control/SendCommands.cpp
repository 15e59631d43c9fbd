/*
 * Carries out the send commands of a link channel, from files and phrases to group lists, and
 * builds the texts for a file preview and a list entry. RunSendCommand picks the action and
 * returns true for a command it knows, even when it ignores it because input is barred or a dialog
 * is open. SendDialogChannel is the shared marker for an open dialog: 0 means none, and the send
 * and progress dialogs set it while they run.
 */
#include "control/SendCommands.h"

#include <cstdio>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "link/HostCommands.h"
#include "services/capture/LineInspector.h"
#include "services/send/GroupList.h"
#include "services/send/Phrases.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"

namespace qv {

namespace {

constexpr size_t kPhraseLimit = 1000;
constexpr int kBinaryRows = 51;
constexpr int kTextLines = 151;

bool SendNamedFile(int channel, ISendDialogs& dialogs) {
    SendChoice& choice = SendChoiceOf(channel);
    if (!FileExists(choice.fileName)) {
        Ui().ErrorBox(choice.fileName, ResString(kResFileMissing));
        return true;
    }
    // Set around the call so that file, progress and group commands arriving while the dialog is
    // open are ignored. It must go back to 0, or they stay blocked; this happens before
    // SendAfterDialog runs.
    SendDialogChannel() = channel;
    const bool ok = dialogs.SendDialog(channel, choice);
    SendDialogChannel() = 0;
    if (ok) SendAfterDialog(channel);
    return true;
}

void GroupSend(int channel, ISendDialogs& dialogs) {
    // The send is held while the dialog is open, as the list may change.
    ChannelSlot& slot = Channels().slot[channel];
    const uint8_t savedMode = slot.sendMode;
    slot.sendMode = kSendNone;
    GroupDialogResult r;
    const bool ok = dialogs.GroupDialog(channel, r);
    // Restored before any return, so that cancelling the dialog lifts the hold on the send.
    slot.sendMode = savedMode;
    if (!ok) return;
    WriteGroupList(channel, r.files);
    if (!r.sendList) {
        if (savedMode != kSendNone) StopSendSoon(channel);
        return;
    }
    // Set before the check, so that a send already running goes on with the list; taken back below
    // when no file could be started.
    SendOf(channel).sendList = true;
    if (SendRunning(channel)) return;  // the list follows the running send
    TextSendOptions quiet;
    quiet.quiet = true;
    // A file that fails to start is passed over for the next one. The loop relies on NextListFile
    // giving an empty name in the end.
    for (std::string next; !(next = NextListFile(channel)).empty();)
        if (StartTextSend(next, channel, quiet)) return;
    SendOf(channel).sendList = false;
}

}  // namespace

int& SendDialogChannel() {
    static int channel = 0;
    return channel;
}

void SendPhrase(int channel, int index) {
    const std::string text = ReadPhrase(index, channel, true, kPhraseLimit);
    if (!text.empty()) SendHostDataChunked(channel, text, true);
    // Requested even when the phrase was empty and nothing was sent.
    RequestFlushLine(channel);
}

bool RunSendCommand(int channel, int command, bool inputAllowed, ISendDialogs& dialogs) {
    if (!IsLinkChannel(channel)) return false;
    const bool dialogOpen = SendDialogChannel() != 0;
    if (const int phrase = PhraseOfCommand(command); phrase != kPhraseNone) {
        if (inputAllowed) SendPhrase(channel, phrase);
        return true;
    }
    switch (command) {
        case kCmdSendFile: {
            if (!inputAllowed || dialogOpen) return true;
            std::string path = Cfg().SendPath.c_str();
            const std::string title =
                FormatText("%s %d", {ResString(kResSendFileTitle), long{channel}});
            // Cancelling here leaves the channel's earlier file choice as it was.
            if (!Ui().FileOpenDialog(path, title, "", Cfg().SendPath.c_str())) return true;
            SendChoiceOf(channel).fileName = path;
            return SendNamedFile(channel, dialogs);
        }
        case kCmdSendNamedFile:
            return dialogOpen ? true : SendNamedFile(channel, dialogs);
        case kCmdSendProgress:
            if (dialogOpen) return true;
            SendDialogChannel() = channel;
            if (dialogs.ProgressDialog(channel) == kProgressStop) StopSendSoon(channel);
            SendDialogChannel() = 0;
            return true;
        case kCmdPhraseSelect:
            if (inputAllowed) {
                const int index = dialogs.PhraseSelection(channel);
                if (index >= 0) SendPhrase(channel, index);
            }
            return true;
        case kCmdGroupSend:
            if (!dialogOpen) GroupSend(channel, dialogs);
            return true;
        case kCmdLineLength:
            dialogs.LengthDialog(channel);
            return true;
        default:
            return false;
    }
}

std::string SendPreview(const std::string& path, bool binary) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    std::string out;
    bool more = false;
    if (binary) {
        unsigned char row[16];
        for (int r = 0; r < kBinaryRows; ++r) {
            const size_t n = std::fread(row, 1, sizeof row, f);
            if (n == 0) break;
            std::string hex, chars;
            char b[4];
            for (size_t i = 0; i < n; ++i) {
                std::snprintf(b, sizeof b, "%02X ", row[i]);
                hex += b;
                chars += row[i] < 32 ? '.' : static_cast<char>(row[i]);
            }
            // Each byte takes three characters, so a full row has 48; a last row of 5 bytes has
            // only 15 and is padded to keep the character column in line.
            hex.resize(48, ' ');
            out += hex + " " + chars + "\n";
        }
        more = std::fgetc(f) != EOF;
    } else {
        // c is an int so that EOF stays distinct from the byte 0xFF.
        int lines = 0, c = 0;
        while (lines < kTextLines && (c = std::fgetc(f)) != EOF) {
            if (c == '\r') continue;
            out += static_cast<char>(c);
            if (c == '\n') ++lines;
        }
        // A further byte is looked for only once 151 line ends were read; with fewer, the loop
        // stopped at the end of the file.
        more = lines >= kTextLines && std::fgetc(f) != EOF;
    }
    std::fclose(f);
    if (more) {
        // The catalogue writes the note's line break as "|".
        std::string note = ResString(binary ? kResPreviewMoreBinary : kResPreviewMoreText);
        for (char& c : note)
            if (c == '|') c = '\n';
        out += note;
    }
    return out;
}

// With width 5, "abc" is padded by two spaces and the size 1234 follows, right-aligned in seven
// places. A longer name is cut, a negative width counts as 0, and a size of more than seven digits
// widens the line.
std::string GroupListLine(const std::string& name, long long size, int width) {
    std::string s = name.substr(0, static_cast<size_t>(width < 0 ? 0 : width));
    s.resize(static_cast<size_t>(width < 0 ? 0 : width), ' ');
    char b[32];
    std::snprintf(b, sizeof b, "%7lld", size);
    return s + b;
}

}  // namespace qv
