/*
 * Takes keyboard input from a channel's window to the link. OpenInputFor checks whether the
 * channel may take input, runs a modal dialog where one is needed, and hands the result to
 * ApplyCommandLine or ApplyInputLine. Both work through the SessionOps() object, whose methods
 * forward to the link, tracking and settings code. One flag shared by all channels marks an input
 * in progress.
 */
#include "gui/EngineOps.h"

#include <QPointer>
#include <QWidget>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/ControlWindow.h"
#include "gui/InputDialogs.h"
#include "gui/ModalDialog.h"
#include "link/HostCommands.h"
#include "link/TxQueue.h"
#include "services/lists/StationLoad.h"
#include "tracking/StatusChange.h"
#include "tracking/TrackingHooks.h"

namespace qv::gui {

namespace {
bool gInputOpen = false;
}

GuiSessionOps& SessionOps() {
    static GuiSessionOps ops;
    return ops;
}

// IsSlot has to come first, since the channel then indexes the slot array. LogKeybdInput only
// lifts the capture test; the other three conditions hold regardless.
bool ChannelAcceptsInput(int channel) {
    if (!IsSlot(channel)) return false;
    const ChannelSlot& s = Channels().slot[channel];
    const bool capture = s.sevenPlusActive || s.goTextActive || s.autoBinActive;
    return Channels().flags.InHostmode && s.sendMode == 0 && s.link.LinkState > 1 &&
           (Cfg().LogKeybdInput || !capture);
}

bool GuiSessionOps::InHostmode() {
    return Channels().flags.InHostmode != 0;
}
bool GuiSessionOps::AcceptsInput(int channel) {
    return ChannelAcceptsInput(channel);
}
void GuiSessionOps::SendCommand(int channel, const std::string& cmd, bool echo) {
    SendHostCmd(channel, cmd, echo, AnsLog);
}
void GuiSessionOps::SendText(int channel, const std::string& text, bool echo) {
    SendHostDataChunked(channel, text, echo);
}
void GuiSessionOps::QueryOwnCall(int channel) {
    SendOwnCallQuery(channel);
}
void GuiSessionOps::NoteOutgoingConnect(int channel) {
    qv::NoteOutgoingConnect(channel, " - ");
}
void GuiSessionOps::FlushPartialLine(int channel) {
    TheTrackingHooks().flushPartialLine(channel);
}
void GuiSessionOps::SetConnectTextMode(int mode) {
    Cfg().CtxActive = static_cast<uint16_t>(mode);
    if (ControlWindow* w = TheControlWindow()) w->update();
}

bool InputOpen() {
    return gInputOpen;
}

// An empty current line makes the search fall back to the line before it. On the buffer's first
// line there is none, so an empty string is tested.
bool EchoDefault(int channel) {
    if (channel == 0) return true;
    BufLine l = CurBufLine(ChannelBuffer(channel));
    std::string_view line = l.view();
    if (line.empty()) {
        std::string last;
        TextBuffer& b = ChannelBuffer(channel);
        BufLine prev;
        if (b.cursorLine > 0 && GetBufLine(b, b.cursorLine - 1, prev)) last.assign(prev.view());
        return PromptAtEnd(last, StationPrompt(channel));
    }
    return PromptAtEnd(line, StationPrompt(channel));
}

void OpenInputFor(int channel, int firstChar, QWidget* asking) {
    // The dialog runs its own event loop, in which the asking window can be destroyed; this
    // pointer then turns null.
    QPointer<QWidget> window(asking);
    Settings& s = Cfg();
    const bool esc = firstChar == 27;
    OpenRefusal r = CheckOpenInput(SessionOps(), channel, esc, false, gInputOpen);
    // Returns before gInputOpen is touched, so a refused second request leaves the first one's
    // flag set.
    if (r != OpenRefusal::None) {
        auto [cap, text] = RefusalBox(r);
        if (cap) Ui().MessageBox(ResString(cap), ResString(text), UiButtons::Ok, UiIcon::Warning);
        return;
    }
    // Stays set until the text is applied. A return added below must clear it, or CheckOpenInput
    // sees an open input for every channel.
    gInputOpen = true;
    if (esc) {
        const bool keep = s.CmdKpEcho[channel] != 0;
        ModalDialog<CommandLineDialog> d(channel, keep && s.CmdEcho[channel], asking);
        const bool ok = d.Exec() == QDialog::Accepted;
        // A kept echo choice is stored even after a cancel; only the text depends on acceptance.
        if (d && keep) s.CmdEcho[channel] = d->Result().echo;
        if (d && ok) ApplyCommandLine(SessionOps(), channel, d->Result().text, d->Result().echo);
    } else if (firstChar == 13 && s.TxIImmediateCR) {
        ApplyInputLine(SessionOps(), channel, "", s.TextEcho[channel] != 0);
    } else {
        const bool keep = s.TxtKpEcho[channel] != 0;
        // Without a kept choice the echo follows the station: on for the monitor.
        const bool echo = keep ? s.TextEcho[channel] != 0 : EchoDefault(channel);
        ModalDialog<InputLineDialog> d(channel, firstChar, echo, !keep, asking);
        const bool ok = d.Exec() == QDialog::Accepted;
        if (window) window->activateWindow();
        if (d && keep) s.TextEcho[channel] = d->Result().echo;
        if (d && ok) ApplyInputLine(SessionOps(), channel, d->Result().text, d->Result().echo);
    }
    gInputOpen = false;
    if (window) window->update();
}

}  // namespace qv::gui
