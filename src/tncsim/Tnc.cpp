/*
 * Simulates a packet radio controller that a host drives over a serial line, either as typed
 * terminal lines or as hostmode frames. Host bytes enter through FeedHost and go to the line
 * editor or the frame parser depending on hostmode_; both routes end in Run for commands and Data
 * for payload, and replies collect in out_ until TakeOutput fetches them. On the radio side, OnAir
 * hands frames to the per-channel links, whose callbacks queue items that the host later polls.
 * Buffer accounting ties both sides together: queued items and link data draw on the same pool.
 */
#include "tncsim/Tnc.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tncsim {

namespace {

constexpr uint8_t kEsc = 0x1B, kCr = 0x0D, kLf = 0x0A, kBs = 0x08, kDel = 0x7F, kCtrlX = 0x18,
                  kXon = 0x11, kXoff = 0x13;
constexpr size_t kTermInputBuffer = 2048;  // bytes of terminal-mode input the TNC holds
// Must stay above the highest real channel, which the constructor caps at 99, so a poll on it
// can't be confused with a link channel.
constexpr uint8_t kGeneralPollChannel = 255;
constexpr size_t kTermRawKeep = 1024;  // bytes of one terminal-mode line kept for the transcript

// Strips blanks only; tabs and line ends stay. A string of nothing but blanks becomes empty.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

std::string Upper(std::string s) {
    // The cast to unsigned char matters for bytes from 0x80 up: a negative char other than EOF is
    // undefined input for toupper.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Accepts plain digits only, so signs and inner blanks fail and v is never negative. The limit of
// 9 digits keeps the largest value, 999999999, inside a 32-bit int, so stoi can't throw. On
// failure v is left as it was.
bool ParseInt(const std::string& s, int& v) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = std::stoi(s);
    return true;
}

// Canonical order of the monitor flags TheFirmware shows.
constexpr const char* kMonitorLetters = "IUSC";

}  // namespace

// Commands whose answer depends on more than a stored number.
const Tnc::Command Tnc::kCommands[] = {
    {'C', &Tnc::CmdConnect},  {'D', &Tnc::CmdDisconnect}, {'I', &Tnc::CmdIdent},
    {'L', &Tnc::CmdLink},     {'M', &Tnc::CmdMonitor},    {'K', &Tnc::CmdClock},
    {'Y', &Tnc::CmdChannels}, {'V', &Tnc::CmdVersion},    {'S', &Tnc::CmdAccept},
};

Tnc::Tnc(EventQueue& ev, Air& air, const WallClock& clock, TncConfig cfg)
    : ev_(ev), air_(air), clock_(clock), cfg_(std::move(cfg)) {
    cfg_.call = NormCall(cfg_.call);
    // Clamping to 1..99 comes before anything is sized from the channel count.
    if (cfg_.channels < 1) cfg_.channels = 1;
    if (cfg_.channels > 99) cfg_.channels = 99;
    maxIncoming_ = cfg_.channels;
    // Numeric parameters: name, range, per channel, default. F counts 10 ms, like FRACK; @T3
    // (the idle check) and @T2 count 10 ms too.
    params_ = {{"T", 0, 255, false, {30}},     {"F", 1, 15000, true, {500}},
               {"N", 1, 127, true, {10}},      {"O", 1, 7, true, {2}},
               {"P", 0, 255, false, {32}},     {"W", 0, 255, false, {10}},
               {"X", 0, 1, false, {1}},        {"R", 0, 1, false, {1}},
               {"E", 0, 1, false, {1}},        {"A", 0, 1, false, {1}},
               {"B", 0, 65535, false, {2500}}, {"@T3", 0, 65535, false, {18000}},
               {"@T2", 0, 65535, false, {150}}};
    // Per-channel values are indexed directly by channel number, so 4 channels need 5 entries: 0
    // to 4, all starting at the default.
    for (auto& p : params_)
        if (p.perChannel) p.value.resize(static_cast<size_t>(cfg_.channels) + 1, p.value[0]);
    textParams_ = {{'U', "0"}, {'Z', "0"}};
    // Sized once, before the loop: each Link is handed the address of its channel's params, and
    // growing the vector later would move them.
    channels_.resize(static_cast<size_t>(cfg_.channels) + 1);
    for (size_t c = 0; c < channels_.size(); ++c) {
        channels_[c].call = cfg_.call;
        channels_[c].link = std::make_unique<Link>(ev_, air_, this, this, &channels_[c].params);
        ApplyParams(static_cast<int>(c));
    }
    // Attached last, so that no frame can arrive before every channel has its link.
    air_.Attach(this);
}

// The timer callback captures this, and the air keeps a pointer to it, so both must be released
// before the object goes.
Tnc::~Tnc() {
    ev_.Cancel(termTimer_);
    air_.Detach(this);
}

// Returns a pointer into params_, or null for an unknown name. Names match exactly, so callers
// pass upper case.
Tnc::Param* Tnc::FindParam(const std::string& name) {
    for (auto& p : params_)
        if (name == p.name) return &p;
    return nullptr;
}

// The name must be one from the table built in the constructor, since the lookup result is used
// without a null check. For a parameter that is not per channel, ch is ignored and entry 0 is
// read.
int Tnc::ParamValue(const char* name, int ch) {
    Param* p = FindParam(name);
    return p->value[p->perChannel ? static_cast<size_t>(ch) : 0];
}

// With no argument this is a query and answers code 1 with the current value; a valid setting
// answers code 0, a bad one code 2 and changes nothing.
Tnc::Answer Tnc::SetParam(Param& p, int ch, const std::string& args) {
    size_t own = p.perChannel ? static_cast<size_t>(ch) : 0;
    if (args.empty()) return {1, std::to_string(p.value[own])};
    int v = 0;
    if (!ParseInt(args, v) || v < p.min || v > p.max) return {2, "INVALID VALUE: " + args};
    // A per-channel value set on channel 0 is set on every channel.
    if (p.perChannel && ch == 0)
        std::fill(p.value.begin(), p.value.end(), v);
    else
        p.value[own] = v;
    // Every channel is refreshed, because a shared value or one set on channel 0 touches them all.
    for (int c = 0; c <= cfg_.channels; ++c) ApplyParams(c);
    // TXDELAY, persistence and slot time are the modem's on a real channel.
    if (p.name[1] == '\0') air_.ModemParam(p.name[0], v);
    return {};
}

// Rewrites the channel's link parameters in place; the link was given their address at
// construction. The table counts 10 ms units and the link milliseconds, so the default F of 500
// becomes 5000 ms.
void Tnc::ApplyParams(int ch) {
    LinkParams& lp = channels_[static_cast<size_t>(ch)].params;
    lp.frackMs = ParamValue("F", ch) * 10;
    lp.maxTries = ParamValue("N", ch);
    lp.maxFrame = ParamValue("O", ch);
    lp.t3Ms = ParamValue("@T3") * 10;
    lp.t2Ms = ParamValue("@T2") * 10;
    lp.theFirmware = true;
}

// Free space is computed on demand from the pool size, the queued items and what each link
// reports. The result stops at 0 when use exceeds the pool: 100 buffers with 30 in items and 80 in
// links gives 0, not -10.
int Tnc::FreeBuffers() const {
    int used = itemBuffers_;
    for (const auto& c : channels_) used += c.link->Buffers();
    return std::max(0, cfg_.buffers - used);
}

// The swap empties out_ as it hands the text over, so each byte is fetched once.
std::string Tnc::TakeOutput() {
    std::string s;
    s.swap(out_);
    return s;
}

void Tnc::FeedHost(const uint8_t* data, size_t n) {
    if (mute_) {
        // A hung TNC: the frames still arrive on the line (the transcript
        // shows them) but nothing acts on them or answers.
        if (hostmode_)
            for (size_t i = 0; i < n; ++i)
                if (parser_.Feed(data[i]))
                    Record(TranscriptEntry{ev_.Now(), true, parser_.Frame().channel,
                                           parser_.Frame().command, parser_.Frame().body});
        return;
    }
    // Typed bytes are paced when a byte time is set. They also queue while earlier ones wait,
    // because handling them directly would let them overtake.
    if (!hostmode_ && (cfg_.termByteMs > 0 || !termInput_.empty())) {
        QueueTerminal(data, n);
        return;
    }
    FeedHostmode(data, n);
}

// The mode is tested again for every byte, because a command inside the same block can switch it
// in either direction.
void Tnc::FeedHostmode(const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        if (!hostmode_) {
            // "JHOST 0" just left hostmode: the rest is typed input again.
            if (cfg_.termByteMs > 0) {
                QueueTerminal(data + i, n - i);
                return;
            }
            FeedTerminal(data[i]);
            continue;
        }
        if (parser_.Feed(data[i])) HandleFrame(parser_.Frame());
    }
}

// --- terminal mode ---------------------------------------------------------

void Tnc::QueueTerminal(const uint8_t* data, size_t n) {
    // A full input buffer loses what comes on, as the serial line's overrun does.
    for (size_t i = 0; i < n && termInput_.size() < kTermInputBuffer; ++i)
        termInput_.push_back(data[i]);
    // One timer serves the whole queue: termTimer_ is 0 when none is pending, and a second one
    // would work bytes off twice as fast.
    if (!termTimer_ && !termInput_.empty())
        termTimer_ = ev_.After(cfg_.termByteMs, [this] {
            termTimer_ = 0;
            WorkTerminalInput();
        });
}

// Handles one byte per timer tick and sets the timer again while more bytes wait.
void Tnc::WorkTerminalInput() {
    if (termInput_.empty()) return;
    uint8_t b = termInput_.front();
    termInput_.pop_front();
    FeedTerminal(b);
    if (hostmode_) {
        // Hostmode takes the bytes that waited behind "JHOST 1" at once.
        std::vector<uint8_t> rest(termInput_.begin(), termInput_.end());
        // The queue is emptied before the copy is fed on, since a "JHOST 0" among those bytes
        // makes FeedHostmode queue the remainder here again; clearing afterwards would lose it.
        termInput_.clear();
        FeedHostmode(rest.data(), rest.size());
        return;
    }
    if (!termInput_.empty())
        termTimer_ = ev_.After(cfg_.termByteMs, [this] {
            termTimer_ = 0;
            WorkTerminalInput();
        });
}

// Line editor for terminal mode: termLine_ holds the edited text, termRaw_ the bytes as they came,
// including ESC, corrections and CR. ESC turns the line into a command, and CR finishes it.
void Tnc::FeedTerminal(uint8_t b) {
    // A host that talks hostmode to a TNC in terminal mode sends no CR for a long time:
    // the transcript keeps the newest bytes of such a line, not all of them.
    if (termRaw_.size() >= 2 * kTermRawKeep) termRaw_.erase(0, termRaw_.size() - kTermRawKeep);
    termRaw_ += static_cast<char>(b);
    if (b == kEsc) {
        // ESC throws away what was typed so far, even in the middle of a line.
        termCommand_ = true;
        termLine_.clear();
        out_ += "* ";
        return;
    }
    if (b == kCr) {
        out_ += "\r\n";
        // Line and command flag are copied and reset first, so the next line starts clean whatever
        // the command does, including a change to hostmode.
        std::string line = termLine_;
        bool command = termCommand_;
        termLine_.clear();
        termCommand_ = false;
        Record(TranscriptEntry{ev_.Now(), false, 0, command, termRaw_});
        termRaw_.clear();
        if (command)
            RunTerminalCommand(line);
        else if (!line.empty())
            Data(0, line + "\r");  // converse mode: unproto
        return;
    }
    if (b == kBs || b == kDel) {
        if (!termLine_.empty()) {
            termLine_.pop_back();
            // Steps back, overwrites the character with a blank and steps back again. Nothing is
            // echoed on an empty line, so the cursor can't run into earlier output.
            out_ += "\b \b";
        }
        return;
    }
    if (b == kCtrlX) {
        for (size_t i = 0; i < termLine_.size(); ++i) out_ += "\b \b";
        termLine_.clear();
        return;
    }
    if (b == kLf || b == kXon || b == kXoff) return;  // flow control is not echoed
    if (b < 0x20) {
        out_ += '.';  // other controls echo as a dot
        return;
    }
    // From 255 characters on, further input is neither stored nor echoed, so the screen keeps
    // matching the line; editing keys and CR still work.
    if (termLine_.size() < 255) {
        termLine_ += static_cast<char>(b);
        out_ += static_cast<char>(b);
    }
}

// Run only checks "JHOST 1" and returns an empty answer; the switch into hostmode happens here.
// The leave flag is not used, as terminal mode is already where "JHOST 0" leads.
void Tnc::RunTerminalCommand(const std::string& line) {
    std::string cmd = Trim(line);
    if (cmd.empty()) return;
    bool leave = false;
    Answer a = Run(termChannel_, cmd, &leave);
    if (Upper(cmd).rfind("JHOST", 0) == 0) {
        int v = 0;
        std::string arg = Trim(cmd.substr(5));
        if (ParseInt(arg, v) && v == 1) {
            hostmode_ = true;
            // Bytes left from an unfinished earlier frame must not become the start of the first
            // new one.
            parser_.Reset();
            return;
        }
    }
    if (!a.text.empty()) out_ += "* " + a.text + " *\r\n";
    // Errors also ring the bell.
    if (a.code == 2) out_ += '\a';
}

// --- hostmode --------------------------------------------------------------

void Tnc::Record(TranscriptEntry e) {
    if (transcript_.size() >= cfg_.transcriptLimit && !transcript_.empty()) transcript_.pop_front();
    transcript_.push_back(std::move(e));
    if (onHostFrame) onHostFrame(transcript_.back());
}

// Sends one hostmode answer, damaged if a fault is armed. Answers start with the channel byte and
// then the code byte, so the answer must not be empty. A fault is used up by one answer, except
// Endless, which returns before the reset and stays armed until garble_ is changed elsewhere.
void Tnc::Emit(std::string answer) {
    switch (garble_) {
        case Garble::None:
            break;
        case Garble::Truncate:
            answer.pop_back();
            break;
        case Garble::Code:
            answer[1] = 0x0B;
            break;
        case Garble::Channel:
            answer[0] = static_cast<char>(0xF0);
            break;
        case Garble::Drop:
            answer.clear();
            break;
        case Garble::Endless:
            out_ += answer.substr(0, 1) + '\x01' + std::string(4096, 'x');
            return;
    }
    garble_ = Garble::None;
    out_ += answer;
}

// Each frame produces one call to Emit on every path, data and errors included, which is what a
// host waiting for its answer relies on. Recording comes first, so refused frames are in the
// transcript too.
void Tnc::HandleFrame(const HostFrame& f) {
    Record(TranscriptEntry{ev_.Now(), true, f.channel, f.command, f.body});
    uint8_t ch = f.channel;
    bool validLink = ch <= cfg_.channels;
    // Tested before the channel check, which would otherwise refuse channel 255. Any other command
    // on that channel falls through to the refusal.
    if (ch == kGeneralPollChannel && f.command && cfg_.extendedPoll) {
        std::string c = Upper(Trim(f.body));
        if (c == "G") {
            Emit(ExtendedPoll());
            return;
        }
    }
    if (!validLink) {
        Emit(AnswerText(ch, 2, "INVALID CHANNEL NUMBER"));
        return;
    }
    if (!f.command) {
        Answer a = Data(ch, f.body);
        Emit(a.code == 0 ? AnswerCode0(ch) : AnswerText(ch, a.code, a.text));
        return;
    }
    Emit(Execute(ch, f.body));
}

// G is handled here and not in Run because a poll can return information frames, which Answer text
// can't carry. In terminal mode G therefore ends as an invalid command.
std::string Tnc::Execute(uint8_t ch, const std::string& body) {
    std::string cmd = Trim(body);
    if (!cmd.empty() && (cmd[0] == 'G' || cmd[0] == 'g')) return Poll(ch, Trim(cmd.substr(1)));
    bool leave = false;
    Answer a = Run(ch, cmd, &leave);
    std::string out = a.code == 0 ? AnswerCode0(ch) : AnswerText(ch, a.code, a.text);
    // The mode changes only after the answer is encoded, so the host still gets the reply to
    // "JHOST 0" as a hostmode frame.
    if (leave) {
        hostmode_ = false;
        termLine_.clear();
        termCommand_ = false;
    }
    return out;
}

// Shared by both modes. Special letters are tried first, then the command table, the text
// parameters and last the numeric ones, so an earlier match hides a later one. Codes: 0 done, 1
// text answer, 2 error.
Tnc::Answer Tnc::Run(int ch, const std::string& cmdText, bool* leaveHostmode) {
    if (cmdText.empty()) return {};  // a blank line does nothing
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(cmdText[0])));
    std::string args = Trim(cmdText.substr(1));
    if (letter == 'J') {
        std::string u = Upper(args);
        if (u.rfind("HOST", 0) != 0) return {2, "INVALID COMMAND: J"};
        std::string v = Trim(u.substr(4));
        if (v.empty()) return {1, hostmode_ ? "1" : "0"};
        int n = 0;
        if (!ParseInt(v, n) || n > 1) return {2, "INVALID VALUE: " + v};
        // The mode is left alone and the caller told instead, as it still has to encode the
        // answer.
        if (n == 0) *leaveHostmode = true;
        return {};
    }
    if (letter == '@') {
        // "@T3 300": the name runs to the first blank.
        size_t end = cmdText.find(' ');
        std::string name = Upper(cmdText.substr(0, end));
        std::string value = end == std::string::npos ? "" : Trim(cmdText.substr(end));
        // Free buffers are calculated, not stored, so a value given with @B is accepted and has no
        // effect.
        if (name == "@B")
            return value.empty() ? Answer{1, std::to_string(FreeBuffers())} : Answer{};
        if (Param* p = FindParam(name)) return SetParam(*p, ch, value);
        return {};  // TheFirmware's other extra parameters: accepted
    }
    if (letter == '%') return {};
    for (const auto& c : kCommands)
        if (c.letter == letter) return (this->*c.fn)(ch, args);
    for (auto& t : textParams_) {
        if (t.letter != letter) continue;
        if (args.empty()) return {1, t.value};
        t.value = args;
        return {};
    }
    if (Param* p = FindParam(std::string(1, letter))) return SetParam(*p, ch, args);
    // Control characters are shown as TheFirmware shows them: 01 is "^A".
    unsigned char u = static_cast<unsigned char>(letter);
    if (u < 0x20) return {2, std::string("INVALID COMMAND: ^") + static_cast<char>(u + 0x40)};
    if (!std::isprint(u)) return {2, "INVALID COMMAND"};
    return {2, std::string("INVALID COMMAND: ") + letter};
}

// Takes the oldest item that fits the request off the channel's queue. Without 0 or 1 as argument,
// any item fits; an empty result is answered with code 0.
std::string Tnc::Poll(uint8_t ch, const std::string& args) {
    auto& items = channels_[ch].items;
    // G0: information only, G1: link status only (the host guide's reading).
    auto wanted = [&](const Item& it) {
        if (args == "0") return it.code >= 6;
        if (args == "1") return it.code < 6;
        return true;
    };
    auto it = std::find_if(items.begin(), items.end(), wanted);
    if (it == items.end()) return AnswerCode0(ch);
    // Copied because TakeItem erases the element the iterator points to.
    Item item = *it;
    TakeItem(ch, it);
    // Fetching data may bring the queue low enough to let the other station send again.
    if (ch > 0) UpdateLocalBusy(ch);
    if (item.code >= 6) return AnswerInfo(ch, item.code, item.body);
    return AnswerText(ch, item.code, item.body);
}

// The counterpart of Push: the cost is given back before the erase, while the body still exists.
// Channel 0 is not counted in either place, so its queue never uses up the pool.
void Tnc::TakeItem(int ch, std::deque<Item>::iterator it) {
    if (ch > 0) itemBuffers_ -= BufferCost(it->body.size());
    channels_[static_cast<size_t>(ch)].items.erase(it);
}

// Lists the channels with waiting items as bytes of channel number plus one, which keeps a zero
// byte out of the text. Items on channels 0 and 3 give the bytes 1 and 4.
std::string Tnc::ExtendedPoll() {
    std::string list;
    for (int ch = 0; ch <= cfg_.channels && ch < 255; ++ch)
        if (!channels_[ch].items.empty()) list += static_cast<char>(ch + 1);
    return AnswerText(kGeneralPollChannel, 1, list);
}

// Channel 0 sends an unconnected UI frame to the destination and path set by CmdConnect. Other
// channels pass the data to their link.
Tnc::Answer Tnc::Data(int ch, const std::string& body) {
    if (ch == 0) {
        AirFrame f;
        f.src = channels_[0].call;
        f.dst = unprotoDest_;
        f.vias = unprotoPath_;
        f.kind = FrameKind::UI;
        f.command = true;
        f.info = body;
        air_.Transmit(this, std::move(f));
        return {};
    }
    Link& l = *channels_[ch].link;
    // Data on a free channel is taken and forgotten, as TheFirmware does.
    if (l.Free()) return {};
    // Busy only when the buffer pool cannot hold the frame.
    if (BufferCost(body.size()) > FreeBuffers()) return {2, "TNC BUSY - LINE IGNORED"};
    l.Send(body);
    return {};
}

// --- commands --------------------------------------------------------------

Tnc::Answer Tnc::CmdConnect(int ch, const std::string& args) {
    if (ch == 0) {
        if (args.empty()) return {1, CallWithPath(unprotoDest_, unprotoPath_)};
        std::string call;
        std::vector<Via> vias;
        if (!ParseCallPath(args, call, vias)) return {2, "INVALID CALLSIGN"};
        unprotoDest_ = call;
        unprotoPath_ = vias;
        return {};
    }
    Link& l = *channels_[ch].link;
    if (args.empty()) {
        if (l.Free()) return {static_cast<uint8_t>(cfg_.notConnectedCode), "CHANNEL NOT CONNECTED"};
        return {1, CallWithPath(l.Peer(), l.Path())};
    }
    if (!l.Free()) return {2, "CHANNEL ALREADY CONNECTED"};
    std::string call;
    std::vector<Via> vias;
    if (!ParseCallPath(args, call, vias)) return {2, "INVALID CALLSIGN"};
    // OnAir finds the link by own call and peer call, so the same pair on two channels would send
    // all frames to the first of them.
    for (int c = 1; c <= cfg_.channels; ++c)
        if (channels_[c].link->Matches(channels_[ch].call, call))
            return {2, "STATION ALREADY CONNECTED"};
    l.Connect(channels_[ch].call, call, vias);
    return {};
}

Tnc::Answer Tnc::CmdDisconnect(int ch, const std::string&) {
    if (ch == 0) return {2, "INVALID COMMAND: D"};
    Link& l = *channels_[ch].link;
    if (l.Free()) return {static_cast<uint8_t>(cfg_.notConnectedCode), "CHANNEL NOT CONNECTED"};
    // Code 0 only confirms the request; the end of the link reaches the host as an item queued by
    // OnLinkDown.
    l.Disconnect();
    return {};
}

Tnc::Answer Tnc::CmdIdent(int ch, const std::string& args) {
    if (args.empty()) return {1, channels_[ch].call};
    std::string call = NormCall(args);
    if (!ValidCall(call)) return {2, "INVALID CALLSIGN"};
    if (ch > 0) {
        if (!channels_[ch].link->Free()) return {2, "NOT WHILE CONNECTED"};
        channels_[ch].call = call;
        return {};
    }
    // Channel 0 gives its call to every channel without a link.
    for (auto& c : channels_)
        if (c.link->Free()) c.call = call;
    // Set outside the loop's condition, so channel 0 takes the new call in any case.
    channels_[0].call = call;
    return {};
}

Tnc::Answer Tnc::CmdLink(int ch, const std::string&) {
    const auto& items = channels_[ch].items;
    int status = 0, info = 0;
    for (const auto& it : items) {
        if (it.code == 3)
            ++status;
        else if (it.code == 7 || it.code == 4 || it.code == 5)
            ++info;
    }
    if (ch == 0) return {1, std::to_string(status) + " " + std::to_string(info)};
    const Link& l = *channels_[ch].link;
    char b[64];
    std::snprintf(b, sizeof b, "%d %d %d %d %d %d", status, info, l.Unsent(), l.Unacked(),
                  l.Tries(), l.StateNumber());
    return {1, b};
}

Tnc::Answer Tnc::CmdMonitor(int, const std::string& args) {
    if (args.empty()) return {1, monitorFlags_.empty() ? "N" : monitorFlags_};
    std::string u = Upper(args);
    if (u == "N") {
        monitorFlags_.clear();
        return {};
    }
    // Flags are collected in the order of kMonitorLetters, whatever was typed: "cu" is stored as
    // "UC". The new set replaces the old one, and only after the whole argument has passed the
    // check below.
    std::string flags;
    for (const char* p = kMonitorLetters; *p; ++p)
        if (u.find(*p) != std::string::npos) flags += *p;
    for (char c : u)
        if (c != ' ' && std::string(kMonitorLetters).find(c) == std::string::npos && c != '+' &&
            c != '-')
            return {2, "INVALID PARAMETER"};
    monitorFlags_ = flags;
    return {};
}

Tnc::Answer Tnc::CmdClock(int, const std::string& args) {
    DateTime now = clock_.Now(clockOffsetMs_);
    if (args.empty()) return {1, "0 " + DateText(now) + " " + TimeText(now)};
    int a = 0, b = 0, c = 0;
    if (std::sscanf(args.c_str(), "%d:%d:%d", &a, &b, &c) == 3 &&
        args.find(':') != std::string::npos) {
        if (a > 23 || b > 59 || c > 59 || a < 0 || b < 0 || c < 0)
            return {2, "INVALID VALUE: " + args};
        DateTime t = now;
        t.hour = a, t.minute = b, t.second = c;
        // now already includes the old offset, so only the difference is added: setting 12:01:30
        // at 12:00:00 adds 90 * 1000 ms. The date is kept.
        clockOffsetMs_ += (BuildUp(t) - BuildUp(now)) * 1000;
        return {};
    }
    if (std::sscanf(args.c_str(), "%d.%d.%d", &a, &b, &c) == 3) {
        if (a < 1 || a > 31 || b < 1 || b > 12 || c < 0 || c > 99)
            return {2, "INVALID VALUE: " + args};
        DateTime t = now;
        // Two-digit years turn over at 80: 79 becomes 2079 and 80 becomes 1980. The time of day is
        // kept.
        t.day = a, t.month = b, t.year = c < 80 ? 2000 + c : 1900 + c;
        clockOffsetMs_ += (BuildUp(t) - BuildUp(now)) * 1000;
        return {};
    }
    return {2, "INVALID VALUE: " + args};
}

Tnc::Answer Tnc::CmdChannels(int, const std::string& args) {
    if (args.empty())
        return {1, std::to_string(maxIncoming_) + " (" + std::to_string(ConnectedCount()) + ")"};
    // Y limits the links other stations may set up (0: none); every channel stays usable.
    int v = 0;
    if (!ParseInt(args, v) || v > cfg_.channels) return {2, "INVALID VALUE: " + args};
    // Only OnAir reads this limit, when a new call comes in, so lowering it leaves existing links
    // up.
    maxIncoming_ = v;
    return {};
}

Tnc::Answer Tnc::CmdVersion(int, const std::string&) {
    return {1, "TheFirmware Version 2.7b (tncsim)"};
}

// Does nothing, but its table entry keeps S from being answered as an invalid command.
Tnc::Answer Tnc::CmdAccept(int, const std::string&) {
    return {};
}

// Counts every channel whose link is not free, whichever side started it.
int Tnc::ConnectedCount() const {
    int n = 0;
    for (int c = 1; c <= cfg_.channels; ++c)
        if (!channels_[c].link->Free()) ++n;
    return n;
}

// --- links and air ---------------------------------------------------------

int Tnc::ChannelOf(const Link& l) const {
    for (size_t c = 1; c < channels_.size(); ++c)
        if (channels_[c].link.get() == &l) return static_cast<int>(c);
    return -1;
}

// Queues an item for the host and charges the pool for it, except on channel 0. Items must leave
// through TakeItem, or itemBuffers_ has to be corrected separately, as PowerCycle does.
void Tnc::Push(int ch, uint8_t code, std::string body) {
    if (ch > 0) itemBuffers_ += BufferCost(body.size());
    channels_[ch].items.push_back({code, std::move(body)});
}

static std::string ChannelPrefix(int ch) {
    return "(" + std::to_string(ch) + ") ";
}

void Tnc::OnLinkUp(Link& l, bool) {
    int ch = ChannelOf(l);
    if (ch > 0) Push(ch, 3, ChannelPrefix(ch) + "CONNECTED to " + CallWithPath(l.Peer(), l.Path()));
}

// The text names the peer, so the link must still hold its peer and path when it makes this call.
void Tnc::OnLinkDown(Link& l, LinkDown why) {
    int ch = ChannelOf(l);
    if (ch <= 0) return;
    std::string who = CallWithPath(l.Peer(), l.Path());
    switch (why) {
        case LinkDown::Disconnected:
            Push(ch, 3, ChannelPrefix(ch) + "DISCONNECTED fm " + who);
            break;
        case LinkDown::Failure:
            Push(ch, 3, ChannelPrefix(ch) + "LINK FAILURE with " + who);
            break;
        case LinkDown::Busy:
            Push(ch, 3, ChannelPrefix(ch) + "BUSY fm " + who);
            break;
    }
}

void Tnc::OnLinkReset(Link& l) {
    int ch = ChannelOf(l);
    if (ch > 0)
        Push(ch, 3, ChannelPrefix(ch) + "LINK RESET fm " + CallWithPath(l.Peer(), l.Path()));
}

void Tnc::OnLinkData(Link& l, const std::string& data) {
    int ch = ChannelOf(l);
    if (ch <= 0) return;
    Push(ch, 7, data);
    // Must follow the push, as the count is taken from the queue.
    UpdateLocalBusy(ch);
}

// Two thresholds keep the busy state from flapping. With a limit of 8 the link turns busy at 8
// waiting data items and free again at 4; from 5 to 7 it stays as it was.
void Tnc::UpdateLocalBusy(int ch) {
    int pending = 0;
    for (const auto& it : channels_[ch].items)
        if (it.code == 7) ++pending;
    Link& l = *channels_[ch].link;
    if (pending >= cfg_.rxBusyLimit)
        l.SetLocalBusy(true);
    else if (pending <= cfg_.rxBusyLimit / 2)
        l.SetLocalBusy(false);
}

bool Tnc::OwnsCall(const std::string& call) const {
    for (int c = 0; c <= cfg_.channels; ++c)
        if (channels_[c].call == call) return true;
    return false;
}

bool Tnc::MonitorWants(const AirFrame& f) const {
    if (monitorFlags_.empty()) return false;
    char need = 'C';
    switch (f.kind) {
        case FrameKind::I:
            need = 'I';
            break;
        case FrameKind::UI:
            need = 'U';
            break;
        case FrameKind::RR:
        case FrameKind::RNR:
        case FrameKind::REJ:
            need = 'S';
            break;
        // Every kind not named above, SABM among them, is shown under C.
        default:
            need = 'C';
            break;
    }
    return monitorFlags_.find(need) != std::string::npos;
}

void Tnc::PushMonitor(const AirFrame& f) {
    std::string header = MonitorHeader(f, cfg_.port);
    if (!hostmode_) {
        // Terminal mode prints the monitor as lines.
        out_ += header + "\r\n";
        if (f.HasInfo() && !f.info.empty()) {
            for (char c : f.info) out_ += c == '\r' ? std::string("\r\n") : std::string(1, c);
            if (f.info.back() != '\r') out_ += "\r\n";
        }
        return;
    }
    auto& items = channels_[0].items;
    // A host that never fetches loses the oldest frames, header and information together.
    while (items.size() + 2 > cfg_.monitorLimit && !items.empty()) {
        bool pair = items.front().code == 5;
        items.pop_front();
        if (pair && !items.empty() && items.front().code == 6) items.pop_front();
    }
    if (f.HasInfo() && !f.info.empty()) {
        Push(0, 5, header);
        Push(0, 6, f.info);
    } else {
        Push(0, 4, header);
    }
}

void Tnc::InjectMonitor(uint8_t code, const std::string& text) {
    Push(0, code, text);
}

void Tnc::MonitorNote(const std::string& text) {
    if (hostmode_)
        Push(0, 4, text);
    else
        out_ += text + "\r\n";
}

// The frame must still have a digipeater to pass, as NextVia is used as an index. The change is
// made on a copy because the received frame is const.
void Tnc::Digipeat(const AirFrame& f) {
    AirFrame copy = f;
    copy.vias[static_cast<size_t>(f.NextVia())].repeated = true;
    air_.Transmit(this, std::move(copy));
}

// Order matters: monitoring sees every frame, own ones included, then own frames are dropped, then
// frames still on their way are repeated or ignored. Only a frame with its path completed is
// matched against our calls and links.
void Tnc::OnAir(const AirFrame& f, bool own) {
    if (MonitorWants(f)) PushMonitor(f);
    if (own) return;
    int next = f.NextVia();
    if (next >= 0) {
        if (ParamValue("R") == 1 && OwnsCall(f.vias[static_cast<size_t>(next)].call)) Digipeat(f);
        return;
    }
    if (!OwnsCall(f.dst)) return;
    for (int c = 1; c <= cfg_.channels; ++c) {
        Link& l = *channels_[c].link;
        // Existing links come before new ones, so a repeated SABM from a connected station goes to
        // its link and does not take a second channel.
        if (l.Matches(f.dst, f.src)) {
            l.OnFrame(f);
            return;
        }
    }
    // The limit is compared with all links in use, so outgoing ones count as well. If no free
    // channel carries the called callsign, control falls through to the refusal.
    if (f.kind == FrameKind::SABM && ConnectedCount() < maxIncoming_) {
        for (int c = 1; c <= cfg_.channels; ++c) {
            Link& l = *channels_[c].link;
            if (l.Free() && channels_[c].call == f.dst) {
                l.Accept(f);
                return;
            }
        }
    }
    if (f.kind == FrameKind::SABM) {
        // No free channel: refuse, and tell the host on channel 0.
        air_.Transmit(this, Refusal(f));
        Push(0, 3, "CONNECT REQUEST fm " + CallWithPath(f.src, ReversePath(f.vias)));
        return;
    }
    // What is left is addressed to us but belongs to no link; WantsDm decides whether it gets a
    // reply.
    if (WantsDm(f)) air_.Transmit(this, Refusal(f));
}

// Returns links, queues, input and mode to their starting state. Numeric and text parameters, the
// unproto path, the clock offset, the transcript and output not yet fetched are kept.
void Tnc::PowerCycle() {
    for (auto& c : channels_) {
        // Links are dropped before the queue is cleared, so items their callbacks may add are
        // removed as well.
        c.link->Drop();
        c.items.clear();
        c.call = cfg_.call;
    }
    // The queues were cleared without TakeItem, so the count has to be reset by hand.
    itemBuffers_ = 0;
    hostmode_ = false;
    parser_.Reset();
    ev_.Cancel(termTimer_);
    termTimer_ = 0;
    termInput_.clear();
    termLine_.clear();
    termRaw_.clear();
    termCommand_ = false;
    monitorFlags_.clear();
    garble_ = Garble::None;
    mute_ = false;
    maxIncoming_ = cfg_.channels;
}

// One line per link channel, such as "1 CALL state 0", with the peer and path added when the link
// is in use. Channel 0 is left out.
std::string Tnc::StatusText() const {
    std::string s;
    for (int c = 1; c <= cfg_.channels; ++c) {
        const Link& l = *channels_[c].link;
        s += std::to_string(c) + " " + channels_[c].call + " state " +
             std::to_string(l.StateNumber());
        if (!l.Free()) s += " " + CallWithPath(l.Peer(), l.Path());
        s += "\n";
    }
    return s;
}

}  // namespace tncsim
