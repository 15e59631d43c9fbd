// One virtual TNC2 running TheFirmware: terminal mode until ESC "JHOST 1" CR,
// then WA8DED hostmode, where every host frame gets exactly one answer and
// nothing is sent unasked. Terminal mode is slow, as on TheFirmware: typed bytes wait in an
// input buffer and are worked through one by one, so output also comes between host writes
// (TakeOutput after running the events). Channel 0 holds the monitor (codes 4/5/6) and the
// unproto destination; channels 1..N each hold one AX.25 link. The TNC is fed
// the host's bytes and time; what it answers is collected for the transport.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tncsim/Air.h"
#include "tncsim/HostFrameParser.h"
#include "tncsim/Link.h"
#include "tncsim/WallClock.h"

namespace tncsim {

struct TncConfig {
    std::string call = "N0AAA";  // also the TNC's name in scenarios and control commands
    int channels = 10;
    int port = 0;                     // > 0: monitor headers carry "port:" (multi-port TNC)
    bool extendedPoll = true;         // answers G on channel 255
    int notConnectedCode = 1;         // code of "CHANNEL NOT CONNECTED" (TheFirmware: 1)
    int buffers = 8192;               // pool for frames to send and unfetched link items ("@B")
    int termByteMs = 100;             // terminal mode works through a byte per 100 ms; 0: at once
    int rxBusyLimit = 40;             // unfetched frames that make the link "device busy" (RNR)
    size_t monitorLimit = 4000;       // monitor items kept while the host does not fetch them
    size_t transcriptLimit = 200000;  // newest host frames kept (a day of polling would not fit)
};

// Endless: from then on every answer is a status text that never ends (no
// NUL), until the TNC is reset.
enum class Garble { None, Truncate, Code, Channel, Drop, Endless };

struct TranscriptEntry {
    int64_t ms = 0;
    bool hostmode = true;  // false: a line typed in terminal mode
    uint8_t channel = 0;
    bool command = false;
    std::string body;
};

class Tnc final : public IRadio, public ILinkUser {
  public:
    Tnc(EventQueue& ev, Air& air, const WallClock& clock, TncConfig cfg);
    ~Tnc() override;
    const std::string& Name() const { return cfg_.call; }
    const TncConfig& Config() const { return cfg_; }

    // Bytes from the host; the answers collect in the output.
    void FeedHost(const uint8_t* data, size_t n);
    void FeedHost(const std::string& s) {
        FeedHost(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::string TakeOutput();

    bool InHostmode() const { return hostmode_; }
    const std::deque<TranscriptEntry>& Transcript() const { return transcript_; }
    std::function<void(const TranscriptEntry&)> onHostFrame;

    // Control: stop answering, spoil the next answer, power cycle, monitor injection.
    void SetMute(bool mute) { mute_ = mute; }
    void GarbleNext(Garble g) { garble_ = g; }
    void PowerCycle();
    void InjectMonitor(uint8_t code, const std::string& text);
    // A line of our own in the monitor (a header item in hostmode, a line in terminal mode).
    void MonitorNote(const std::string& text);
    // Own call of a channel (0: the TNC's main call).
    const std::string& ChannelCall(int ch) const { return channels_[ch].call; }
    // One line per channel with link state and partner, for the control socket.
    std::string StatusText() const;

    // IRadio
    void OnAir(const AirFrame& f, bool own) override;
    // ILinkUser
    void OnLinkUp(Link& l, bool incoming) override;
    void OnLinkDown(Link& l, LinkDown why) override;
    void OnLinkReset(Link& l) override;
    void OnLinkData(Link& l, const std::string& data) override;

  private:
    struct Item {
        uint8_t code;
        std::string body;
    };
    struct Channel {
        std::string call;
        LinkParams params;  // F, N and O are kept per channel
        std::unique_ptr<Link> link;
        std::deque<Item> items;
    };
    struct Answer {
        uint8_t code = 0;
        std::string text;
    };
    using Handler = Answer (Tnc::*)(int ch, const std::string& args);
    struct Command {
        char letter;
        Handler fn;
    };
    struct Param {
        const char* name;  // "T", "@T3"
        int min, max;
        bool perChannel;         // set on channel 0: every channel
        std::vector<int> value;  // one per channel when perChannel, else one
    };
    struct TextParam {
        char letter;
        std::string value;
    };

    void FeedTerminal(uint8_t b);
    void QueueTerminal(const uint8_t* data, size_t n);
    void WorkTerminalInput();
    void FeedHostmode(const uint8_t* data, size_t n);
    void RunTerminalCommand(const std::string& line);
    void HandleFrame(const HostFrame& f);
    void Emit(std::string answer);
    std::string Execute(uint8_t ch, const std::string& cmd);
    Answer Run(int ch, const std::string& cmd, bool* leaveHostmode);
    std::string Poll(uint8_t ch, const std::string& args);
    std::string ExtendedPoll();
    Answer Data(int ch, const std::string& body);
    int ChannelOf(const Link& l) const;
    void Push(int ch, uint8_t code, std::string body);
    void PushMonitor(const AirFrame& f);
    bool MonitorWants(const AirFrame& f) const;
    bool OwnsCall(const std::string& call) const;
    void Digipeat(const AirFrame& f);
    void UpdateLocalBusy(int ch);
    int ConnectedCount() const;
    Param* FindParam(const std::string& name);
    int ParamValue(const char* name, int ch = 0);
    Answer SetParam(Param& p, int ch, const std::string& args);
    void ApplyParams(int ch);
    int FreeBuffers() const;
    void TakeItem(int ch, std::deque<Item>::iterator it);

    Answer CmdConnect(int ch, const std::string& args);
    Answer CmdDisconnect(int ch, const std::string& args);
    Answer CmdIdent(int ch, const std::string& args);
    Answer CmdLink(int ch, const std::string& args);
    Answer CmdMonitor(int ch, const std::string& args);
    Answer CmdClock(int ch, const std::string& args);
    Answer CmdChannels(int ch, const std::string& args);
    Answer CmdVersion(int ch, const std::string& args);
    Answer CmdAccept(int ch, const std::string& args);
    static const Command kCommands[];

    EventQueue& ev_;
    Air& air_;
    const WallClock& clock_;
    TncConfig cfg_;
    std::vector<Channel> channels_;  // index 0 = monitor / unproto
    std::vector<Param> params_;
    std::vector<TextParam> textParams_;
    int maxIncoming_;      // Y: links the TNC takes from other stations
    int itemBuffers_ = 0;  // buffers of the unfetched items of the link channels
    std::string unprotoDest_ = "CQ";
    std::vector<Via> unprotoPath_;
    std::string monitorFlags_;  // empty = off ("N")
    int64_t clockOffsetMs_ = 0;

    bool hostmode_ = false;
    HostFrameParser parser_;
    std::deque<uint8_t> termInput_;  // typed bytes not yet worked through
    TimerId termTimer_ = 0;
    std::string termLine_;
    std::string termRaw_;
    bool termCommand_ = false;
    int termChannel_ = 1;
    std::string out_;
    bool mute_ = false;
    Garble garble_ = Garble::None;
    void Record(TranscriptEntry e);
    std::deque<TranscriptEntry> transcript_;
};

}  // namespace tncsim
