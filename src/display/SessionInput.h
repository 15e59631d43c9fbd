// What a key does in a session window or the monitor pane, and what happens
// to the text the input line or the command line returns: scrolling keys,
// the checks before a dialog opens, the first character, and the rules for
// sending ("-" and "+", connect bookkeeping for "C…", the warning for "I…").
#pragma once
#include <string>
#include <string_view>

namespace qv {

enum class ScrollKey {
    None,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ColLeft,
    ColRight,
    PageLeft,
    PageRight,
    ToTop,
    ToEnd
};

// A key press as the window system reports it.
struct SessionKey {
    enum Virtual {
        kNone,
        kUp,
        kDown,
        kPageUp,
        kPageDown,
        kLeft,
        kRight,
        kHome,
        kEnd,
        kEsc,
        kReturn,
        kBackspace,
        kOther
    };
    Virtual vkey = kNone;
    int ch = 0;  // the character, 0 when none
    bool ctrl = false;
};

ScrollKey ScrollKeyFor(const SessionKey& k);
// Whether the key opens the input or command line (Esc, any character,
// Ctrl combinations with a character).
bool KeyOpensInput(const SessionKey& k);
// The first character put into the input line: Ctrl+letter the control
// code, Backspace 127, Return 13, Esc 27.
int FirstInputChar(const SessionKey& k);

// What the session window calls while it opens and sends.
class ISessionOps {
  public:
    virtual ~ISessionOps() = default;
    virtual bool InHostmode() = 0;
    virtual bool AcceptsInput(int channel) = 0;  // ChannelAcceptsInput
    virtual void SendCommand(int channel, const std::string& cmd, bool echo) = 0;
    virtual void SendText(int channel, const std::string& text, bool echo) = 0;
    virtual void QueryOwnCall(int channel) = 0;         // "i"
    virtual void NoteOutgoingConnect(int channel) = 0;  // connect bookkeeping
    virtual void FlushPartialLine(int channel) = 0;
    virtual void SetConnectTextMode(int mode) = 0;  // "-" 2, "+" 1
};

enum class OpenRefusal { None, NotHostmode, NoInput, AttachedFocus, AnotherOpen };
// The checks before a dialog opens (the session shows the message boxes).
OpenRefusal CheckOpenInput(ISessionOps& ops, int channel, bool esc, bool attached, bool inputOpen);
// The message box of a refusal (caption id, text id); 0 when none.
std::pair<int, int> RefusalBox(OpenRefusal r);

enum class CommandOutcome { Empty, ConnectTextAway, ConnectTextPresent, Sent, SentWithWarning };
// The command line's text: leading blanks dropped, "-"/"+" kept local, the
// rest sent with the own-call query after it.
CommandOutcome ApplyCommandLine(ISessionOps& ops, int channel, std::string text, bool echo);
// The input line's text: "\r" appended, sent as data.
void ApplyInputLine(ISessionOps& ops, int channel, const std::string& text, bool echo);

// The prompt test of the echo default: the last line of the text ends with
// the prompt (1 or 2 characters; longer prompts never match, an empty line
// counts as a prompt).
bool PromptAtEnd(std::string_view lastLine, std::string_view prompt);

// A key typed in a session window, the monitor pane or the input line:
// with CtxAutoChange the operator is present. True when that switched the
// connect-text mode from away (2) to present (1): the control window
// repaints.
bool NoteKeyActivity();
// Whether a key was typed since the last call: the one-second timer
// restarts the away countdown then.
bool TakeKeyActivity();

// The link-query counter value that makes the next tick ask "l".
inline constexpr int kLinkQueryNow = 99999;

}  // namespace qv
