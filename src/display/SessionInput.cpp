/*
 * Decides what a key press or an entered line means for a session, and leaves sending to
 * ISessionOps. A key is either a scroll key or may open the input, in which case CheckOpenInput
 * gives the verdict, RefusalBox the message for a refusal and FirstInputChar the character the key
 * stands for. Entered text then leaves through ApplyCommandLine or ApplyInputLine. Key activity is
 * kept in a flag that TakeKeyActivity reads and resets.
 */
#include "display/SessionInput.h"

#include <atomic>
#include <cctype>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"

namespace qv {

namespace {
struct ScrollRow {
    SessionKey::Virtual vkey;
    bool ctrl;
    ScrollKey action;
};
// Key and Ctrl state must both match. Ctrl with Up or Down has no row and therefore gives
// ScrollKey::None.
constexpr ScrollRow kScrollKeys[] = {
    {SessionKey::kUp, false, ScrollKey::LineUp},
    {SessionKey::kDown, false, ScrollKey::LineDown},
    {SessionKey::kPageUp, false, ScrollKey::PageUp},
    {SessionKey::kPageDown, false, ScrollKey::PageDown},
    {SessionKey::kLeft, false, ScrollKey::ColLeft},
    {SessionKey::kRight, false, ScrollKey::ColRight},
    {SessionKey::kHome, false, ScrollKey::PageLeft},
    {SessionKey::kEnd, false, ScrollKey::PageRight},
    {SessionKey::kPageUp, true, ScrollKey::ToTop},
    {SessionKey::kHome, true, ScrollKey::ToTop},
    {SessionKey::kPageDown, true, ScrollKey::ToEnd},
    {SessionKey::kEnd, true, ScrollKey::ToEnd},
    {SessionKey::kLeft, true, ScrollKey::PageLeft},
    {SessionKey::kRight, true, ScrollKey::PageRight},
};
}  // namespace

ScrollKey ScrollKeyFor(const SessionKey& k) {
    for (const auto& r : kScrollKeys)
        if (r.vkey == k.vkey && r.ctrl == k.ctrl) return r.action;
    return ScrollKey::None;
}

bool KeyOpensInput(const SessionKey& k) {
    if (k.vkey == SessionKey::kEsc) return true;
    // Scroll keys are ruled out before the character is looked at, so one that also carries a
    // character still scrolls.
    if (ScrollKeyFor(k) != ScrollKey::None) return false;
    return k.ch != 0 || k.vkey == SessionKey::kReturn || k.vkey == SessionKey::kBackspace;
}

int FirstInputChar(const SessionKey& k) {
    if (k.vkey == SessionKey::kEsc) return 27;
    if (k.vkey == SessionKey::kBackspace) return 127;
    if (k.vkey == SessionKey::kReturn) return 13;
    // Maps a letter to its control code: Ctrl+C gives 67 - 64 = 3. Values up to 32 are passed on
    // as they are, so a code already converted is not shifted again.
    if (k.ctrl && k.ch > 32) return std::toupper(k.ch) - 64;
    return k.ch;
}

// The order decides which reason is reported when several apply. Esc skips only the AcceptsInput
// test; the others still hold for it.
OpenRefusal CheckOpenInput(ISessionOps& ops, int channel, bool esc, bool attached, bool inputOpen) {
    if (!ops.InHostmode()) return OpenRefusal::NotHostmode;
    if (!esc && !ops.AcceptsInput(channel)) return OpenRefusal::NoInput;
    if (attached) return OpenRefusal::AttachedFocus;
    if (inputOpen) return OpenRefusal::AnotherOpen;
    return OpenRefusal::None;
}

std::pair<int, int> RefusalBox(OpenRefusal r) {
    switch (r) {
        case OpenRefusal::NotHostmode:
            return {kResNoHostmodeCaption, kResNoHostmodeText};
        case OpenRefusal::NoInput:
            return {kResNoInputCaption, kResNoInputText};
        case OpenRefusal::AnotherOpen:
            return {kResInputOpenCaption, kResInputOpenText};
        // None and AttachedFocus have no message; the caller must take {0, 0} as nothing to show.
        default:
            return {0, 0};
    }
}

CommandOutcome ApplyCommandLine(ISessionOps& ops, int channel, std::string text, bool echo) {
    size_t b = text.find_first_not_of(' ');
    // Only leading blanks go, so "-" and "+" are recognised just when nothing follows them.
    text = b == std::string::npos ? std::string() : text.substr(b);
    if (text.empty()) return CommandOutcome::Empty;
    if (text == "-") {
        ops.SetConnectTextMode(2);
        return CommandOutcome::ConnectTextAway;
    }
    if (text == "+") {
        ops.SetConnectTextMode(1);
        return CommandOutcome::ConnectTextPresent;
    }
    // Upper case serves the comparison only; the command is sent as typed. A lone "C" or "I", or
    // one with a single character after it, gets no special treatment.
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    CommandOutcome out = CommandOutcome::Sent;
    if (first == 'C' && text.size() > 2) ops.NoteOutgoingConnect(channel);
    if (first == 'I' && text.size() > 2) {
        // Changing the own call by hand: warned, but sent as typed.
        Ui().MessageBox(std::string(ResString(kResOwnCallCmdCaption)),
                        std::string(ResString(kResOwnCallCmdText)), UiButtons::Ok, UiIcon::Warning);
        out = CommandOutcome::SentWithWarning;
    }
    ops.SendCommand(channel, text, echo);
    // The queries follow the command because it may have changed the own call or the link state.
    // IsSlot guards the table index for channels without a slot.
    ops.QueryOwnCall(channel);
    if (IsSlot(channel)) Channels().slot[channel].linkQueryCounter = kLinkQueryNow;
    return out;
}

namespace {
std::atomic<bool> gKeyActivity{false};
}

bool NoteKeyActivity() {
    Settings& s = Cfg();
    if (!s.CtxAutoChange) return false;
    // Set before the state is checked, so activity is noted even when no switch is due. True is
    // returned only for the change from 2 to 1, once per change.
    gKeyActivity = true;
    if (s.CtxActive != 2) return false;
    s.CtxActive = 1;
    return true;
}

bool TakeKeyActivity() {
    // Reads and clears in one atomic step, so a key noted in between is not lost.
    return gKeyActivity.exchange(false);
}

// An empty line counts as being at the prompt. Otherwise only prompts of one or two characters are
// compared: "abc=>" ends in "=>".
bool PromptAtEnd(std::string_view line, std::string_view prompt) {
    if (line.empty()) return true;
    if (prompt.empty() || prompt.size() > 2 || line.size() < prompt.size()) return false;
    return line.substr(line.size() - prompt.size()) == prompt;
}

void ApplyInputLine(ISessionOps& ops, int channel, const std::string& text, bool echo) {
    ops.SendText(channel, text + "\r", echo);
    ops.FlushPartialLine(channel);
}

}  // namespace qv
