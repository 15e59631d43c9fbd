// One AX.25 version-2 link between a local call and a partner, as a TNC
// channel or a scripted station keeps it: connect with SABM (retried every
// FRACK, LINK FAILURE after N tries), I frames in a window of MAXFRAME with
// go-back-N recovery (REJ, or a poll with RR after FRACK), delayed RR
// acknowledgements, RNR, DISC, and the idle check T3 (a poll after a quiet spell, so a partner
// that went away ends in LINK FAILURE). I frames go to the transmitter one at a time, so
// a frame counts as sent from the moment its transmission starts. The counters of the TNC's "L"
// answer are read from here: frames not yet sent, frames sent and not acknowledged, tries of the
// current operation and the link state number 0..15.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "tncsim/Air.h"

namespace tncsim {

struct LinkParams {
    int frackMs = 5000;  // F: FRACK (TheFirmware counts it in 10 ms)
    int maxTries = 10;   // N
    int maxFrame = 2;    // O
    int respMs = 150;    // delay before a lone RR acknowledgement
    int pacLen = 256;
    int t3Ms = 0;              // idle check; 0: none
    int t2Ms = 1500;           // @T2: the acknowledgement delay on a real (KISS) channel
    bool theFirmware = false;  // T1 is 2xFRACK per hop there and back; a lost partner gets the
                               // oldest I frame again with the poll bit instead of a polling RR
};

// Buffers of the TNC's pool that a stored frame of `bytes` takes.
int BufferCost(size_t bytes);

enum class LinkDown { Disconnected, Failure, Busy };

class Link;

class ILinkUser {
  public:
    virtual ~ILinkUser() = default;
    virtual void OnLinkUp(Link& l, bool incoming) = 0;
    // The link object may be reused or dropped by the user after this call.
    virtual void OnLinkDown(Link& l, LinkDown why) = 0;
    virtual void OnLinkReset(Link& l) = 0;
    virtual void OnLinkData(Link& l, const std::string& data) = 0;
    // Frames were acknowledged (a sender may queue more).
    virtual void OnLinkProgress(Link&) {}
};

class Link {
  public:
    enum State {
        kDisconnected = 0,
        kSetup = 1,
        kFrameReject = 2,  // FRMR sent: waits for the partner's SABM or DISC
        kDiscRequest = 3,
        kInfo = 4,
        kRejSent = 5,
        kWaitAck = 6
    };

    Link(EventQueue& ev, Air& air, IRadio* radio, ILinkUser* user, const LinkParams* params);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    void Connect(const std::string& myCall, const std::string& peer, const std::vector<Via>& path);
    // Takes an incoming SABM on a free link.
    void Accept(const AirFrame& sabm);
    // First call: disconnect once everything is sent; a second call (or an
    // idle link) sends DISC at once; on a link being set up it gives up.
    void Disconnect();
    // Drops the link without a frame (power cycle).
    void Drop();
    // Forgets what is not yet sent (a transfer broken off).
    void DropUnsent() { unsent_.clear(); }
    // Queues data as I frames of at most pacLen bytes.
    void Send(const std::string& data);
    // A frame from the partner to our call (digipeaters done).
    void OnFrame(const AirFrame& f);
    // Our receive buffers are full (RNR) or free again (RR).
    void SetLocalBusy(bool busy);

    bool Free() const { return state_ == kDisconnected; }
    bool Connected() const { return state_ >= kInfo; }
    bool Matches(const std::string& myCall, const std::string& peer) const;
    // Link state number of the "L" answer (0..15).
    int StateNumber() const;
    int Unsent() const { return static_cast<int>(unsent_.size()); }
    int Unacked() const { return static_cast<int>(unacked_.size()); }
    int Tries() const { return tries_; }
    // Buffers held by the frames not yet sent and not yet acknowledged.
    int Buffers() const;
    const std::string& MyCall() const { return my_; }
    const std::string& Peer() const { return peer_; }
    const std::vector<Via>& Path() const { return path_; }

  private:
    AirFrame Make(FrameKind k, bool command, bool pf) const;
    void Tx(AirFrame f);
    void StartT1();
    void StopT1();
    void OnT1();
    void RestartT3();
    void OnT3();
    void PollPartner();
    void HandleFrame(const AirFrame& f);
    void ScheduleAck();
    void SendAck(bool final, bool command = false);
    // False for an N(R) outside the window (acknowledging what was never sent).
    bool HandleNr(int nr);
    void RejectFrame(const AirFrame& bad);
    void Retransmit();
    void Pump();
    void StartDisc();
    void CheckDiscPending();
    void Down(LinkDown why);
    void ResetSequence();

    EventQueue& ev_;
    Air& air_;
    IRadio* radio_;
    ILinkUser* user_;
    const LinkParams* p_;
    int state_ = kDisconnected;
    std::string my_, peer_;
    std::vector<Via> path_;
    int vs_ = 0, vr_ = 0, va_ = 0;
    int tries_ = 0;
    AirFrame frmr_;  // repeated on T1 in the frame reject state
    bool remoteBusy_ = false, localBusy_ = false, discPending_ = false;
    std::deque<std::string> unsent_;
    struct Sent {
        int ns;
        std::string data;
    };
    std::deque<Sent> unacked_;
    TimerId t1_ = 0, t3_ = 0, ackTimer_ = 0, txDone_ = 0;
};

}  // namespace tncsim
