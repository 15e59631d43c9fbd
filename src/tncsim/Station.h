// A scripted station on the air. It takes links (several at a time, one
// session per partner), hears UI frames, repeats frames as a digipeater when
// asked to, and carries the transfers of Transfers.h. What it says is decided
// by its kind: a mailbox, a node, a chat robot or a plain station that only
// does what the scenario or the control socket tells it.
#pragma once
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tncsim/Air.h"
#include "tncsim/Link.h"
#include "tncsim/WallClock.h"

namespace tncsim {

enum class BinAnswer { Ok, No, Abort };

class Station : public IRadio, public ILinkUser {
  public:
    struct Session {
        std::unique_ptr<Link> link;
        std::string lineBuf;
        // AutoBin we receive
        long binWant = 0, binGot = 0;
        std::string binData;
        std::string binLine;  // watches the raw bytes for a "#ABORT#" line
        // AutoBin we send, waiting for "#OK#"
        std::string binPending;
        // Node: the onward link of this user, and its back pointer
        Session* onward = nullptr;
        Session* user = nullptr;
        // A login challenge waits for its answer.
        bool awaiting = false;
        bool inTransfer = false;  // between the start and stop lines of a 7PLUS or GoText file
        std::string expect;
        int64_t loginSeconds = 0;
        int64_t since = 0;
    };

    Station(EventQueue& ev, Air& air, const WallClock& clock, std::string call);
    ~Station() override;
    const std::string& Call() const { return call_; }
    virtual const char* Kind() const { return "station"; }

    // Scripted actions; false with a reason when they cannot be done.
    bool Connect(const std::string& target, const std::vector<Via>& vias, std::string& why);
    bool SendText(const std::string& text, std::string& why);
    bool Disconnect(std::string& why);
    // SABM on the running link, as a station that lost its link state does (the partner resets).
    bool ResetLink(std::string& why);
    bool SendFile(const std::string& type, const std::string& name, size_t size, int parts,
                  std::string& why);
    void SendUi(const std::string& dest, const std::string& text,
                const std::vector<Via>& vias = {});
    void SetDigipeater(bool on) { digipeat_ = on; }
    void SetBinAnswer(BinAnswer a) { binAnswer_ = a; }
    // Everything received on all sessions, and the current session's link state.
    std::string Received() const;
    std::string StatusText() const;
    LinkParams& Params() { return params_; }
    // Login secrets of mailboxes and nodes ("password", "pwfile"); kept, never shown.
    // The mail announcement of a mailbox ("Mails for: ..."), empty for other kinds.
    virtual std::string Announcement() const { return ""; }
    virtual bool SetSecret(const std::string& key, const std::string& value, std::string& why);

    // IRadio
    void OnAir(const AirFrame& f, bool own) override;
    // ILinkUser
    void OnLinkUp(Link& l, bool incoming) override;
    void OnLinkDown(Link& l, LinkDown why) override;
    void OnLinkReset(Link&) override {}
    void OnLinkData(Link& l, const std::string& data) override;

  protected:
    // Hooks of the kinds.
    virtual void OnConnected(Session&, bool /*incoming*/) {}
    virtual void OnLine(Session&, const std::string& /*line*/) {}
    virtual void OnDisconnected(Session&, LinkDown) {}
    // True when the kind wants the incoming connect.
    virtual bool AcceptsConnect() const { return true; }

    void Send(Session& s, const std::string& text) { s.link->Send(text); }
    Session* NewSession();
    Session* SessionOf(Link& l);
    // The AutoBin send of `data`; a mailbox does not wait for "#OK#".
    void StartAutoBin(Session& s, const std::string& name, const std::string& data, bool wait);
    DateTime Now() const { return clock_.Now(); }

    EventQueue& ev_;
    Air& air_;
    const WallClock& clock_;
    std::string call_;
    LinkParams params_;
    std::vector<std::unique_ptr<Session>> sessions_;
    Session* current_ = nullptr;  // the session scripted actions use
    std::mt19937 rng_;

  private:
    std::string received_;  // everything received on all sessions, kept when a session is reused
    void HandleBytes(Session& s, const std::string& data);
    void HandleLine(Session& s, const std::string& line);
    bool digipeat_ = false;
    BinAnswer binAnswer_ = BinAnswer::Ok;
};

// The kinds, made by name: "station", "mailbox", "node", "chat", "digi".
std::unique_ptr<Station> MakeStation(const std::string& kind, EventQueue& ev, Air& air,
                                     const WallClock& clock, const std::string& call);

struct MailDef {
    int number = 0;
    std::string board;  // the "to" of the listing: a call or a board name
    std::string from, subject, bid;
    std::string body;  // lines separated by CR
    int form = 1;      // header form 1 (words) or 2 (columns)
    DateTime date{1997, 3, 12, 14, 55, 0};
    std::string sevenPlus;  // a 7PLUS part as the body instead of text
};

// Mails of a mailbox station (ignored for other kinds).
bool AddMail(Station& s, MailDef m);

}  // namespace tncsim
