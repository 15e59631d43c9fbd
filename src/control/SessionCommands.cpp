/*
 * Carries out the commands of the channel windows and the monitor, and decides which popup items
 * may be chosen. RunSessionCommand is the way in: it passes some ids to the control window, then
 * tries the colour items, then switches to a helper, and returns false for an id it does not know.
 * The helpers work on the channel's slot, its text buffer and the settings, and reach the GUI
 * through ISessionHost or Ui(). For the popup, CurrentPopupState first gathers a record, which
 * PopupItemEnabled then tests. Read lists and log-opening flags are kept per channel in plain
 * arrays without a lock, so one thread must run it all.
 */
#include "control/SessionCommands.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "config/Settings.h"
#include "control/ControlLayout.h"
#include "control/EditorCommands.h"
#include "control/MailManager.h"
#include "control/SendCommands.h"
#include "control/SessionPassword.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileDialogs.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TextFormat.h"
#include "display/BoxRead.h"
#include "display/CodeTable.h"
#include "display/ConnectList.h"
#include "display/CopyBuffer.h"
#include "display/InputLine.h"
#include "display/SaveText.h"
#include "display/Selection.h"
#include "display/SessionInput.h"
#include "display/TextBuffer.h"
#include "display/TextBufferSettings.h"
#include "link/FrameReceiver.h"
#include "link/HostCommands.h"
#include "link/TxQueue.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"
#include "services/send/SendState.h"
#include "tracking/ChannelLog.h"
#include "tracking/ChannelNotice.h"
#include "tracking/StatusChange.h"

namespace qv {

namespace {

using S = PopupState;
// One row ties an item id to a test on PopupState alone, so a rule can be tried with a hand-filled
// record. The first row with a matching id decides; a second row for the same id would not be
// reached.
struct PopupRule {
    int id;
    bool (*enabled)(const S&);
};

// Link states 2 to 15 pass. State 1 fails here although NoLink counts it as a link, so such a
// channel can be disconnected but not given these sends. An open send dialog of another channel
// blocks the items too.
bool SendItems(const S& s) {
    return s.hostmode && !s.sendDialogOpen && s.linkState >= 2 && s.linkState <= 15;
}

// When each item of the popup may be chosen.
constexpr PopupRule kPopupRules[] = {
    {kCmdStartLog, [](const S& s) { return s.slotFree && !s.logOpening; }},
    {kCmdLogFromSelection, [](const S& s) { return s.selection && s.slotFree && !s.logOpening; }},
    {kCmdCloseLog, [](const S& s) { return s.logOpen; }},
    {kCmdConnectToggle,
     [](const S& s) { return s.link ? s.hostmode : s.hostmode && !s.connectDialogOpen; }},
    {kCmdSessMonitorOn, [](const S& s) { return s.hostmode; }},
    {kCmdSessMonitorOff, [](const S& s) { return s.hostmode; }},
    {kCmdCommandLine, [](const S& s) { return s.hostmode && !s.inputOpening; }},
    {kCmdInputLine, [](const S& s) { return s.inputAllowed; }},
    {kCmdPhraseSelect, [](const S& s) { return s.inputAllowed; }},
    {943, [](const S& s) { return s.inputAllowed; }},
    {kCmdPasswordSystem, [](const S& s) { return s.inputAllowed && s.sysPassword; }},
    {kCmdPasswordUser, [](const S& s) { return s.inputAllowed && s.userPassword; }},
    {215, SendItems},
    {kCmdGroupSend, SendItems},
    {kCmdSendFile, [](const S& s) { return s.inputAllowed && !s.sendDialogOpen; }},
    {kCmdSendEditor,
     [](const S& s) { return s.inputAllowed && !s.sendDialogOpen && !s.editorEmpty; }},
    {kCmdSendProgress, [](const S& s) { return s.sendDialogOpen; }},
    {kCmdMailboxMenu, [](const S& s) { return !s.readListEmpty || s.selection; }},
    {kCmdCopy, [](const S& s) { return s.selection; }},
    {kCmdToEditor, [](const S& s) { return s.selection; }},
    {kCmdSaveBlock, [](const S& s) { return s.selection; }},
    {kCmdSaveSelection, [](const S& s) { return s.selection; }},
    {kCmdLookUpCall, [](const S& s) { return s.selection; }},
    {kCmdBoxAdd, [](const S& s) { return s.selection; }},
    {kCmdCopyQuote, [](const S& s) { return s.selection; }},
    {kCmdMailManager, [](const S& s) { return !s.mailManagerOpen; }},
    {kCmdBoxRead, [](const S& s) { return s.selection && s.inputAllowed; }},
    {kCmdBoxClear, [](const S& s) { return !s.readListEmpty; }},
    {kCmdBoxSend, [](const S& s) { return !s.readListEmpty && s.inputAllowed; }},
    {kCmdChannelBells, [](const S& s) { return !s.bellDialogOpen; }},
    {kCmdFont, [](const S& s) { return !s.fontDialogOpen; }},
    {kCmdColourDialogs, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdColTx, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdColRx, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdColStatus, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdColLogInfo, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdColReadMsg, [](const S& s) { return !s.colourDialogOpen; }},
    {kCmdChannelStatusKey, [](const S& s) { return !s.statusDialogOpen; }},
    {kCmdSplitText, [](const S& s) { return s.monActSplit != 100; }},
    {kCmdSplitDefault, [](const S& s) { return s.monActSplit == 100; }},
};

// The colour items: buffer index, the setting, the title (monitor title).
struct ColourItem {
    int command;
    int index;
    // Member pointer to the colour array the item edits, indexed by channel; it lets ColourCommand
    // serve all rows with the same code.
    std::array<int32_t, kWindowSlots> Settings::*field;
    // ColourCommand takes monitorTitle for channel 0 and title otherwise. The two differ only for
    // kCmdColLogInfo.
    int title, monitorTitle;
};
constexpr ColourItem kColourItems[] = {
    {kCmdColTx, kColTx, &Settings::ColTxFore, kResColTx, kResColTx},
    {kCmdColRx, kColRx, &Settings::ColRxFore, kResColRx, kResColRx},
    {kCmdColStatus, kColStatus, &Settings::ColStatus, kResColStatus, kResColStatus},
    {kCmdColLogInfo, kColInfo, &Settings::ColLogInfo, kResColLogInfo, kResColMonHeader},
    {kCmdColReadMsg, kColReadMsg, &Settings::ColReadMsg, kResColReadMsg, kResColReadMsg},
};

// Commands the control window carries out for the session windows.
constexpr int kToControl[] = {110,
                              111,
                              kCmdOwnCallItem,
                              188,
                              189,
                              199,
                              212,
                              213,
                              223,
                              kCmdSessMonitorOn,
                              kCmdSessMonitorOff,
                              kCmdEditorFocus,
                              kCmdShowControl,
                              126,
                              129,
                              131,
                              133,
                              135,
                              2107,
                              2110,
                              2113,
                              2116,
                              2119};

// The read command being collected per channel: kCmdBoxAdd extends it, and it is emptied once
// sent, by kCmdBoxClear, or by kCmdBoxRead, which uses the same string.
std::array<std::string, kMaxSlots> gReadList;
// Goes to BuildReadCommand with the list. The places here that empty a list leave its counter
// alone.
std::array<int, kMaxSlots> gReadCounter{};
// True while StartLog runs for the channel, so a second start command arriving during its dialogs
// returns at once.
std::array<bool, kMaxSlots> gLogOpening{};

// LinkState 0 and 16 both mean no link; every other value counts as one. The channel is used as an
// index unchecked, so callers must have a valid slot.
bool NoLink(int channel) {
    const int ls = Channels().slot[channel].link.LinkState;
    return ls == 0 || ls == 16;
}

// Logs and transfer captures share the channel's one file, so an open file is a log only when no
// transfer capture is running.
bool LogOpen(int channel) {
    return ChannelFile(channel) != nullptr && !TransferCaptureRunning(channel);
}

std::string ChannelTitle(int res, int channel) {
    return FormatText("%s %d", {std::string_view(ResString(res)), static_cast<long>(channel)});
}

// Empty text is treated like a clipboard failure and gets the same error box, without the host
// being asked. The info flag governs only the success box; errors are shown regardless.
void CopyToClipboard(ISessionHost& host, std::string_view text, bool info) {
    if (text.empty() || !host.PutOnClipboard(text)) {
        Ui().ErrorBox(ResString(kResClipCaption), ResString(kResClipFailed));
        return;
    }
    if (info)
        Ui().TimedInfoBox(ResString(kResClipCopied1),
                          std::string(ResString(kResClipCopied2)) + "\r" +
                              FormatRes(kResClipCopiedLength, {static_cast<long>(text.size())}),
                          Cfg().DlgTimeOut);
}

// Copy all works by selecting the whole buffer for a moment and then taking the same path as an
// ordinary copy. The other two commands need an existing selection and do nothing without one.
void CopyCommand(int channel, int command, ISessionHost& host) {
    TextBuffer& b = ChannelBuffer(channel);
    const Settings& s = Cfg();
    if (command == kCmdCopyAll) {
        b.anchorColumn = 0;
        b.anchorLine = 0;
        b.endColumn = b.lineLen;
        b.endLine = b.capacity;
        b.selectionActive = 1;
    } else if (!SelectionActive(b)) {
        return;
    }
    {
        // The view given to CopyToClipboard points into this buffer, so the clipboard call has to
        // stay inside the block.
        CopyBufferAccess copy;
        size_t n = 0;
        if (command == kCmdCopyQuote) {
            n = QuoteSelection(b, copy.data(), copy.size(), QuotePrefix(channel), s.QuoteLen,
                               s.QuoteFloat != 0);
        } else {
            n = CopySelection(b, copy.data(), copy.size(), true);
        }
        CopyToClipboard(host, std::string_view(copy.data(), n), s.InfClipbrd != 0);
    }
    if (command == kCmdCopyAll) {
        // Takes back the temporary selection. One the user had made before Copy all is lost with
        // it.
        b.anchorColumn = b.anchorLine = b.endColumn = b.endLine = 0;
        b.selectionActive = 0;
        b.selecting = 0;
        host.Repaint(channel);
    }
}

// Returns a string of its own because the access to the shared copy buffer ends with the function.
std::string SelectionText(TextBuffer& b) {
    CopyBufferAccess copy;
    const size_t n = CopySelection(b, copy.data(), copy.size(), false);
    return std::string(copy.data(), n);
}

// The buffer from the selection's start line to the cursor line, each line
// as shown and ended; the characters written.
long WriteBufToLog(int channel) {
    std::FILE* f = ChannelFile(channel);
    TextBuffer& b = ChannelBuffer(channel);
    if (!f) return 0;
    const SelRange r = NormSelection(b);
    long written = 0;
    BufLine l;
    // The selection supplies only the first line. Its end is ignored and the loop runs up to and
    // including the cursor line.
    for (int line = std::max(0, r.startLine); line <= b.cursorLine; ++line) {
        if (!GetBufLine(b, line, l)) break;
        if (std::fwrite(l.text, 1, static_cast<size_t>(l.length), f) !=
                static_cast<size_t>(l.length) ||
            std::fwrite("\r\n", 1, 2, f) != 2)
            break;
        // Only lines written in full are counted, with 2 for the line end: lines of 10 and 5
        // characters give 12 + 7 = 19. A short write ends the loop without counting that line.
        written += l.length + 2;
    }
    std::fflush(f);
    return written;
}

// Asks for a file, then for what to do if it exists, and opens it as the channel's log. It does
// nothing when the channel's file is already in use, be it by a log or a capture.
void StartLog(int channel, bool fromSelection) {
    if (gLogOpening[channel] || ChannelFile(channel)) return;
    gLogOpening[channel] = true;
    Settings& s = Cfg();
    std::string path;
    std::string initial = s.LogPath.str();
    bool go = FileSaveDialog(path, ChannelTitle(kResLogFileTitle, channel), initial, 0);
    // The path is kept as soon as the file dialog is confirmed, even if the user then cancels at
    // the question about an existing file.
    if (go) s.LogPath = initial;
    bool append = false;
    if (go && FileExists(path)) {
        const ExistsChoice c = Ui().ExistsDialog(path, ExistsQuestion(path));
        // Cancel opens nothing, Append opens for appending, and any other answer opens without
        // appending.
        go = c != ExistsChoice::Cancel;
        append = c == ExistsChoice::Append;
    }
    if (go) {
        // The buffer is written only after the log has opened. Its length becomes capturedBytes,
        // so the figure CloseLog reports covers the lines copied from the buffer.
        if (OpenLogFile(channel, append, path) && fromSelection)
            Channels().slot[channel].capturedBytes = static_cast<int32_t>(WriteBufToLog(channel));
    }
    // Every path after the flag was set must come through here. An early return above would leave
    // it set and keep the channel from starting another log.
    gLogOpening[channel] = false;
}

// Does nothing when the file belongs to a running transfer capture; ending that is left to
// FileSlotItem.
void CloseLog(int channel) {
    if (!LogOpen(channel)) return;
    ChannelSlot& slot = Channels().slot[channel];
    // Name and byte count are taken before CloseCapture, so the box does not depend on what
    // closing leaves in the slot.
    const std::string name = slot.xferFileName.str();
    const std::string summary =
        FormatRes(kResLogClosedChannel, {static_cast<long>(channel)}) + "\r" +
        FormatRes(kResLogClosedBytes, {static_cast<long>(slot.capturedBytes)});
    CloseCapture(channel);
    if (Cfg().InfFilSave) Ui().TimedInfoBox(name, summary, Cfg().DlgTimeOut);
}

// Deals with whatever holds the channel's file: an active 7plus reception goes to the control
// window, anything else is closed or aborted after a question. Then, separately, it brings up the
// progress of a running send.
void FileSlotItem(int channel, ISessionHost& host) {
    ChannelSlot& slot = Channels().slot[channel];
    if (slot.captureOpen) {
        if (slot.sevenPlusActive) {
            host.PassToControl(kCmdSevenPlusItem);
        } else if (Ui().MessageBox(slot.xferFileName.str(), ResString(kResAbortReception),
                                   UiButtons::YesNo, UiIcon::Question) == UiAnswer::Yes) {
            // A running capture is V24Thread's: it closes it there. The
            // station sending AutoBin is told to stop. A log is the windows'.
            if (TransferCaptureRunning(channel)) {
                if (slot.autoBinActive) AbortTransferNote(channel, true);
                // This is only a request. The capture may still be open when the function returns,
                // so nothing after it may count on a free slot.
                RequestCaptureAbort(channel);
            } else if (slot.captureOpen) {
                // captureOpen is tested again because the file may have been closed while the
                // question was on the screen.
                CloseCapture(channel);
            }
        }
    }
    // Reached whatever was answered above, also with no capture at all. The progress command is
    // posted to the channel's window only when no channel has a send dialog open.
    if (SendRunning(channel) && SendDialogChannel() == 0)
        Bus().Post(ChannelWindow(channel), WM_COMMAND, kCmdSendProgress, 0);
}

void SaveSelection(int channel, ISessionHost& host) {
    TextBuffer& b = ChannelBuffer(channel);
    if (!SelectionActive(b)) return;
    // One name for all channels, offered again at the next save while the program runs. Cancelling
    // or an empty name leaves it unchanged.
    static std::string lastName;
    std::string name = lastName;
    if (!host.FileNameDialog(ResString(kResFileNameTitle), ResString(kResFileNamePrompt), name) ||
        name.empty())
        return;
    lastName = name;
    SaveTextToFile(SelectionText(b), name, true);
}

// The selection replaces the editor's text, after its save question.
void ToEditor(int channel) {
    TextBuffer& b = ChannelBuffer(channel);
    IEditorHost* ed = TheEditor();
    // The save question comes last in the test, so the user is not asked when there is no editor
    // or nothing to put into it.
    if (!ed || !SelectionActive(b) || !EditorAskSave(*ed)) return;
    ed->SetText(SelectionText(b));
    // The text just put in counts as unsaved.
    ed->SetChanged(true);
}

void ClearBufferAsked(int channel, ISessionHost& host) {
    if (Ui().MessageBox(ResString(kResClearBufferCaption),
                        FormatRes(kResAskClearBuffer, {static_cast<long>(channel)}),
                        UiButtons::YesNo, UiIcon::Question) != UiAnswer::Yes)
        return;
    TextBuffer& b = ChannelBuffer(channel);
    ClearBuffer(b);
    b.modified = 1;
    host.Repaint(channel);
}

// Offers the read list and sends it on confirmation; false when declined.
bool OfferReadList(int channel, ISessionHost& host) {
    const Settings& s = Cfg();
    std::string text;
    // A copy of the channel's setting. The dialog may change it for this one send, and the choice
    // is not stored back.
    bool echo = s.TextEcho[channel] != 0;
    if (s.BoxReadInfo) {
        // With BoxReadInfo the dialog receives the raw list and hands back the text to send.
        // Without it the template is expanded here, nobody is asked, and the function cannot
        // return false.
        text = gReadList[channel];
        if (!host.ReadConfirmDialog(channel, text, echo)) return false;
    } else {
        text = ExpandReadTemplate(gReadList[channel], s.BoxCmdRead.view(), "", true);
    }
    // Reading the mail answers the announcement.
    if (s.MailBakeRstRd) ClearNewMail();
    // The carriage return ends the last command line; without it the far station would wait for
    // the rest.
    SendHostDataChunked(channel, text + "\r", echo);
    ChannelBuffer(channel).modified = 1;
    return true;
}

// The caller passes the message, so in spite of its name this also reports a full list.
void ReadListEmptyBox(int text) {
    Ui().MessageBox(ResString(kResBoxReadCaption), ResString(text), UiButtons::Ok,
                    UiIcon::Information);
}

void NothingRecognisedBox() {
    Ui().MessageBox(ResString(kResBoxReadCaption), ResString(kResBoxNothingFound), UiButtons::Ok,
                    UiIcon::Information);
}

// Read builds a list from the selection and offers it at once. Add collects from several
// selections, Send offers what was collected, and Clear drops it. With BoxReadExpand, Read and Add
// first widen the selection to whole lines.
void BoxReadCommand(int channel, int command, bool inputAllowed, ISessionHost& host) {
    TextBuffer& b = ChannelBuffer(channel);
    const Settings& s = Cfg();
    std::string& list = gReadList[channel];
    switch (command) {
        case kCmdBoxRead: {
            if (!inputAllowed || !SelectionActive(b)) return;
            if (s.BoxReadExpand) SelectLines(b);
            // Starting afresh means that anything collected with kCmdBoxAdd is dropped, and the
            // list is empty again when this command ends, sent or not.
            list.clear();
            BuildReadCommand(list, b, kReadListMax, gReadCounter[channel], TheBoxTemplates(),
                             s.BoxReadLen);
            if (list.empty()) {
                NothingRecognisedBox();
            } else if (!OfferReadList(channel, host)) {
                // The user declined, so the read marks in the selection are taken back; those
                // mails were not requested.
                ClearSelectedReadMarks(b);
            }
            list.clear();
            host.Repaint(channel);
            return;
        }
        case kCmdBoxAdd: {
            if (!SelectionActive(b)) return;
            if (s.BoxReadExpand) SelectLines(b);
            if (BuildReadCommand(list, b, kReadListMax, gReadCounter[channel], TheBoxTemplates(),
                                 s.BoxReadLen)) {
                b.modified = 1;
            } else if (list.size() < kReadListMax - kReadListReserve + 3) {
                // BuildReadCommand gives the same false for two cases, and the list's length tells
                // them apart: below the limit nothing in the selection was recognised, at or above
                // it there was no room left.
                NothingRecognisedBox();
            } else {
                ReadListEmptyBox(kResReadListFull);
            }
            host.Repaint(channel);
            return;
        }
        case kCmdBoxSend:
            if (!inputAllowed) return;
            if (list.empty()) return ReadListEmptyBox(kResReadListEmpty);
            // A declined list is kept, so it can be added to or offered again.
            if (OfferReadList(channel, host)) list.clear();
            return;
        case kCmdBoxClear:
            list.clear();
            return;
        default:
            return;
    }
}

// Brings the buffer in line with the settings before the host draws it; host.Repaint alone would
// leave the buffer's own settings as they were.
void Repaint(int channel, ISessionHost& host) {
    ApplyBufferSettings(ChannelBuffer(channel), channel, Cfg());
    host.Repaint(channel);
}

// The dialog works on copies of the colours, so a cancel changes nothing. The open flag blocks a
// second colour dialog for any channel and greys the colour items meanwhile.
void ColourCommand(int channel, const ColourItem& item, ISessionHost& host) {
    SessionDialogFlags& open = SessionDialogs();
    if (open.colour) return;
    Settings& s = Cfg();
    int32_t fore = (s.*item.field)[channel];
    int32_t back = s.ColBack[channel];
    // Only the read-message item lets the background be chosen as well. ColBack holds one
    // background per channel, so changing it there affects the channel's other colours too.
    const bool withBack = item.command == kCmdColReadMsg;
    open.colour = true;
    const bool ok = host.ColourDialog(ResString(channel == 0 ? item.monitorTitle : item.title),
                                      fore, withBack ? &back : nullptr);
    open.colour = false;
    if (!ok) return;
    // With GlobalSessColor a change made on a link channel goes to channels 1 to ChannelAnz(). On
    // any other channel, or without the setting, it stays with that channel.
    const bool global = s.GlobalSessColor && IsLinkChannel(channel);
    const int first = global ? 1 : channel, last = global ? ChannelAnz() : channel;
    for (int ch = first; ch <= last; ++ch) {
        (s.*item.field)[ch] = fore;
        if (withBack) s.ColBack[ch] = back;
        Repaint(ch, host);
    }
}

void FontCommand(int channel, ISessionHost& host) {
    SessionDialogFlags& open = SessionDialogs();
    if (open.font) return;
    Settings& s = Cfg();
    std::string font = ChannelBuffer(channel).font.str();
    // A buffer without a font of its own falls back to the channel's setting as the dialog's
    // preset.
    if (font.empty()) font = s.Fnt[channel].str();
    const std::string title = channel == 0 ? std::string(ResString(kResMonitor))
                                           : FormatRes(kResChannelN, {static_cast<long>(channel)});
    open.font = true;
    const bool ok = host.FontDialog(title, font, s.ColRxFore[channel], s.ColBack[channel]);
    open.font = false;
    if (!ok) return;
    // Setting, buffer and window each hold the font, so the three must be changed together.
    auto give = [&](int ch) {
        s.Fnt[ch] = font;
        ChannelBuffer(ch).font = font;
        host.SetWindowFont(ch, font);
    };
    give(channel);
    // The channel itself has its font already and is skipped, so its window is not set twice.
    if (s.GlobalSessFont && IsLinkChannel(channel))
        for (int ch = 1; ch <= ChannelAnz(); ++ch)
            if (ch != channel) give(ch);
}

void CodeTableCommand(int channel, ISessionHost& host) {
    Settings& s = Cfg();
    // The dialog edits a copy; the setting and the buffer's table change only after it is
    // confirmed.
    int nr = s.CodeNr[channel];
    if (!host.CodeTableDialog(channel, nr)) return;
    s.CodeNr[channel] = nr;
    UseCodeTable(ChannelBuffer(channel), nr);
    host.Repaint(channel);
}

void Disconnect(int channel) {
    ChannelSlot& slot = Channels().slot[channel];
    if (Ui().MessageBox(
            ResString(kResDisconnectCaption),
            FormatRes(kResAskDisconnect, {static_cast<long>(channel), slot.call.view()}),
            UiButtons::YesNo, UiIcon::Question) == UiAnswer::Yes)
        SendHostCmd(channel, "D", false, AnsLog);
    // Set after either answer, so the counter changes even when the user says no.
    slot.linkQueryCounter = kLinkQueryNow;
}

// Checks the conditions, reads the connect list, works out the ports, runs the dialog, then builds
// and sends the command. It returns quietly when a connect dialog is open, outside hostmode or on
// an existing link, and shows a box for a short own call or a missing list.
void Connect(int channel, ISessionHost& host) {
    ChannelTable& t = Channels();
    ChannelSlot& slot = t.slot[channel];
    SessionDialogFlags& open = SessionDialogs();
    if (open.connect || !t.flags.InHostmode || !NoLink(channel)) return;
    // An own call under 3 characters counts as not set. The user is sent to the control window's
    // item for it and has to start the connect again afterwards.
    if (slot.ownCall.size() < 3) {
        Ui().ErrorBox(ResString(kResConnectCaption), ResString(kResConnectNoOwnCall));
        host.PassToControl(kCmdOwnCallItem);
        return;
    }
    ConnectList list;
    if (!FileExists(kConnectListFile) || !ReadConnectList(kConnectListFile, list)) {
        Ui().ErrorBox(kConnectListFile, ResString(kResConnectListMissing));
        return;
    }
    Settings& s = Cfg();
    const std::vector<std::string> heard = HeardHeadersNewestFirst();
    if (s.AQDactive) {
        StorePortNodes(heard, s.AQDnoSSID != 0);
        // Both nodes must be settled before IsMultiPort below, which judges by AQDdigi2. The
        // aliases come from the list, so this must also precede the move of its entries into the
        // request.
        s.AQDdigi1 = ApplyAlias(list, s.AQDdigi1.str());
        s.AQDdigi2 = ApplyAlias(list, s.AQDdigi2.str());
    }
    const bool multi = IsMultiPort(heard, s.AQDdigi2.view());
    StatusMsg("TNC3-Check", multi ? 1 : 0);
    // Without several ports an old choice is forgotten, so the channel does not reopen with port 2
    // later.
    if (!multi) s.LastPortNr[channel] = 0;
    ConnectDialogRequest r;
    r.channel = channel;
    r.entries = std::move(list.entries);
    r.target = s.LastConPath[channel].str();
    r.multiPort = multi;
    // Only a stored 2 selects port 2; 0, meaning no port was chosen, becomes 1.
    r.port = s.LastPortNr[channel] == 2 ? 2 : 1;
    r.echo = s.CmdEcho[channel] != 0;
    r.filter = s.AQDfilter != 0;
    open.connect = true;
    const bool ok = host.ConnectDialog(r);
    open.connect = false;
    // Done for a cancelled dialog as well, before the result is looked at.
    slot.linkQueryCounter = kLinkQueryNow;
    if (!ok) return;
    s.AQDfilter = r.filter;
    // Filter and port are stored once the dialog is confirmed, even if building the command then
    // fails. 0 stands for a connect without a choice of port.
    s.LastPortNr[channel] = static_cast<uint8_t>(multi ? r.port : 0);
    ConnectCommand cc;
    if (!BuildConnectCommand(r.chosen, multi, r.port, s.TNC3CreatePNr != 0, cc)) {
        Ui().ErrorBox(ResString(kResConnectCaption), ResString(kResConnectFailed));
        return;
    }
    // Drops the two leading characters and keeps at most 78 of the rest: "C NODE1" is stored as
    // "NODE1". ReconnectChannel puts "c " in front again, so the stored path must not contain it.
    // substr throws on a command shorter than 2.
    s.LastConPath[channel] = cc.command.substr(2, 78);
    NoteOutgoingConnect(channel, cc.portText);
    TheCommandHistory().Push(cc.command);
    SendHostCmd(channel, cc.command, r.echo, AnsLog);
}

// Any non-zero value becomes 0, and 0 becomes 1. It returns true so that a switch case can return
// it directly as "command handled".
bool Toggle(int32_t& flag) {
    flag = flag ? 0 : 1;
    return true;
}

}  // namespace

// One record for all windows, so a dialog opened from one channel blocks the same dialog for the
// others.
SessionDialogFlags& SessionDialogs() {
    static SessionDialogFlags f;
    return f;
}

// Clamps the number so that there is a valid string to refer to: -1 gives the list of channel 0.
// ClearReadList, by contrast, ignores a bad number, so it cannot empty another channel's list.
std::string& ReadListOf(int channel) {
    return gReadList[static_cast<size_t>(std::clamp(channel, 0, kMaxSlots - 1))];
}
int& ReadListCounter(int channel) {
    return gReadCounter[static_cast<size_t>(std::clamp(channel, 0, kMaxSlots - 1))];
}
void ClearReadList(int channel) {
    if (IsSlot(channel)) gReadList[channel].clear();
}
void ClearChannelReadMarks(int channel) {
    if (!IsSlot(channel)) return;
    ClearReadMarks(ChannelBuffer(channel));
    // There is no host to repaint through here, so the channel's window is told by a message.
    Bus().Post(ChannelWindow(channel), WM_QV_CHANNEL_STATE, channel, 0);
}

// Takes a snapshot for the rules; it must be taken anew each time the popup opens. The channel is
// used as an index unchecked and has to be a valid slot.
PopupState CurrentPopupState(int channel, bool inputAllowed) {
    PopupState s;
    const ChannelTable& t = Channels();
    const ChannelSlot& slot = t.slot[channel];
    const SessionDialogFlags& open = SessionDialogs();
    s.hostmode = t.flags.InHostmode != 0;
    s.inputAllowed = inputAllowed;
    s.selection = SelectionActive(ChannelBuffer(channel));
    s.slotFree = ChannelFile(channel) == nullptr;
    s.logOpen = LogOpen(channel);
    s.logOpening = gLogOpening[channel];
    s.linkState = slot.link.LinkState;
    s.link = !NoLink(channel);
    s.connectDialogOpen = open.connect;
    // True when any channel has its send dialog open, not just this one.
    s.sendDialogOpen = SendDialogChannel() != 0;
    s.readListEmpty = gReadList[channel].empty();
    s.editorEmpty = !TheEditor() || TheEditor()->Text().empty();
    s.bellDialogOpen = open.bells;
    s.fontDialogOpen = open.font;
    s.colourDialogOpen = open.colour;
    s.statusDialogOpen = open.status;
    s.monActSplit = Cfg().MonActSplit;
    // Other channels keep the false defaults, which leaves both password items disabled there.
    if (IsLinkChannel(channel)) {
        s.sysPassword = PasswordCommandEnabled(channel, true);
        s.userPassword = PasswordCommandEnabled(channel, false);
    }
    return s;
}

bool ConnectEntryListed(std::string_view entry, int port) {
    const Settings& s = Cfg();
    if (!s.AQDfilter) return true;
    return MatchPortNode(entry, port, PortNodeName(port), s.AQDnoSSID != 0,
                         s.ShowPort0Connect != 0);
}

// Any port other than 2 gets the first node's name.
std::string PortNodeName(int port) {
    return port == 2 ? Cfg().AQDdigi2.str() : Cfg().AQDdigi1.str();
}

bool ReconnectPossible(int channel) {
    return IsLinkChannel(channel) && ChannelIsFree(Channels().slot[channel].link.LinkState) &&
           !Cfg().LastConPath[channel].empty();
}

// Repeats the last connect without a dialog, provided the program is in hostmode, the channel is
// free and a path is stored. LastConPath is left as it is, so the call can be repeated.
bool ReconnectChannel(int channel) {
    if (!Channels().flags.InHostmode || !ReconnectPossible(channel)) return false;
    // The own call is set before the connect command goes out, so the link is made under it.
    SetOwnCall(Channels().slot[channel].ownCall.view(), channel);
    NoteOutgoingConnect(channel, " - ");
    SendHostCmd(channel, "c " + Cfg().LastConPath[channel].str(), false, AnsLog);
    Channels().slot[channel].linkQueryCounter = kLinkQueryNow;
    return true;
}

void ConnectFromList(int channel, const std::string& command) {
    // At least 3 characters guarantee that something follows the two leading ones, so the path
    // stored below is not empty: "C NODE1" leaves "NODE1", while "C " is ignored.
    if (!IsLinkChannel(channel) || command.size() < 3) return;
    NoteOutgoingConnect(channel, " - ");
    Cfg().LastConPath[channel] = command.substr(2, 78);
    SendHostCmd(channel, command, Cfg().UserListCEcho != 0, AnsLog);
    Channels().slot[channel].linkQueryCounter = kLinkQueryNow;
}

bool PopupItemEnabled(int id, const PopupState& s) {
    for (const PopupRule& r : kPopupRules)
        if (r.id == id) return r.enabled(s);
    return true;
}

// The first three items belong to the channel; the two monitor items are single settings and read
// the same whichever channel is given.
bool PopupItemChecked(int id, int channel) {
    const Settings& s = Cfg();
    switch (id) {
        case kCmdRemoteToggle:
            return s.Remote[channel] != 0;
        case kCmdAutoCloseToggle:
            return s.AutoClose[channel] != 0;
        case kCmdAutoPopupToggle:
            return s.AutoPopup[channel] != 0;
        case kCmdMonNewLine:
            return s.MonNewLine != 0;
        case kCmdMonHideBin:
            return s.MonHideBinFrame != 0;
        default:
            return false;
    }
}

int ConnectItemText(bool link) {
    return link ? kResPopupDisconnect : kResPopupConnect;
}

// With a selection the mailbox menu is the default, except on a channel without a link, where
// connecting comes first. With nothing selected, the monitor opens on the command line and a
// linked channel on its status.
int PopupDefaultItem(int channel, bool selection, bool link) {
    if (channel == 0) return selection ? kCmdMailboxMenu : kCmdCommandLine;
    if (!link) return kCmdConnectToggle;
    return selection ? kCmdMailboxMenu : kCmdChannelStatusKey;
}

int Button3Command(int channel, TextBuffer& b, int column, int line) {
    const Settings& s = Cfg();
    // The monitor knows only actions 0 and 1, so higher settings are capped: a 3 there acts as 1.
    const int action = channel == 0 ? std::min<int>(s.Button3MonAction, 1) : s.Button3Action;
    // Start and end are put on the same cell, which marks a place without selecting text.
    auto anchor = [&] {
        b.anchorColumn = b.endColumn = column;
        b.anchorLine = b.endLine = line;
    };
    switch (action) {
        case 1:
            anchor();
            return kCmdLookUpCall;
        case 2:
        case 3:
            // An existing selection is used as it stands and the clicked cell is ignored.
            // Otherwise the word under the pointer is selected, and a cell without a word gives no
            // command.
            if (!SelectionActive(b)) {
                anchor();
                if (SelectWord(b, true).empty()) return 0;
            }
            return action == 2 ? kCmdBoxRead : kCmdBoxAdd;
        case 4:
            if (SelectionActive(b)) SelectLines(b);
            return 0;
        case 5:
            return kCmdPhraseSelect;
        default:
            return 0;
    }
}

// True means the id is known here, not that something was done: a forbidden or cancelled command
// also returns true, which keeps the caller from passing it on. The IsSlot test protects the
// helpers, which index by channel unchecked.
bool RunSessionCommand(int channel, int command, bool inputAllowed, ISessionHost& host) {
    if (!IsSlot(channel)) return false;
    Settings& s = Cfg();
    // Tested first, so an id listed there goes to the control window and a case for it below would
    // not be reached.
    if (std::find(std::begin(kToControl), std::end(kToControl), command) != std::end(kToControl)) {
        host.PassToControl(command);
        return true;
    }
    for (const ColourItem& item : kColourItems)
        if (item.command == command) {
            ColourCommand(channel, item, host);
            return true;
        }
    switch (command) {
        case kCmdCopy:
        case kCmdCopyAll:
        case kCmdCopyQuote:
            CopyCommand(channel, command, host);
            return true;
        case kCmdSaveSelection:
            SaveSelection(channel, host);
            return true;
        case kCmdToEditor:
            ToEditor(channel);
            return true;
        case kCmdSendEditor:
            // The channel travels inside the command id: for channel 3 the editor receives
            // kEdCmdSendTextBase + 3.
            Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, kEdCmdSendTextBase + channel, 0);
            return true;
        case kCmdStartLog:
        case kCmdLogFromSelection:
            StartLog(channel, command == kCmdLogFromSelection);
            return true;
        case kCmdCloseLog:
            CloseLog(channel);
            return true;
        case kCmdFileSlotItem:
        case kCmdSevenPlusItem:
            FileSlotItem(channel, host);
            return true;
        case kCmdClearBuffer:
            ClearBufferAsked(channel, host);
            return true;
        case kCmdRemoteToggle:
        case kCmdRemoteItem:
            Toggle(s.Remote[channel]);
            // Unlike the other switches, a change of Remote is announced to the channel.
            NotifyChannel(channel, kNoticeRemote);
            return true;
        case kCmdAutoCloseToggle:
            return Toggle(s.AutoClose[channel]);
        case kCmdAutoPopupToggle:
            return Toggle(s.AutoPopup[channel]);
        case kCmdMonNewLine:
            return Toggle(s.MonNewLine);
        case kCmdMonHideBin:
            return Toggle(s.MonHideBinFrame);
        case kCmdCommandLine:
            host.OpenInput(27);
            return true;
        case kCmdInputLine:
            if (inputAllowed) host.OpenInput(0);
            return true;
        case kCmdBoxRead:
        case kCmdBoxAdd:
        case kCmdBoxSend:
        case kCmdBoxClear:
            BoxReadCommand(channel, command, inputAllowed, host);
            return true;
        case kCmdFont:
            FontCommand(channel, host);
            return true;
        case kCmdCodeTable:
            CodeTableCommand(channel, host);
            return true;
        case kCmdDisconnectRequest:
            if (IsLinkChannel(channel) && !NoLink(channel) && Channels().flags.InHostmode)
                Disconnect(channel);
            return true;
        case kCmdConnectRequest:
            // Connect tests hostmode, the link and the open dialog itself, so this needs to keep
            // out only what is not a link channel.
            if (IsLinkChannel(channel) && NoLink(channel)) Connect(channel, host);
            return true;
        case kCmdConnectToggle:
            if (!IsLinkChannel(channel) || !Channels().flags.InHostmode) return true;
            // The link is looked at now, not when the menu was drawn, so if it changed in between
            // the command follows the present state and not the item's text.
            if (NoLink(channel)) {
                Connect(channel, host);
            } else {
                Disconnect(channel);
            }
            return true;
        default:
            return false;
    }
}

}  // namespace qv
