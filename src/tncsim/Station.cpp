/*
 * Routes frames from the air to one session per partner and turns the received bytes into lines
 * for the station kinds. OnAir repeats, delivers or refuses a frame; the session's Link then calls
 * back through OnLinkUp, OnLinkDown and OnLinkData, which find the session by the address of its
 * link. Received data is either relayed to a paired node session or goes through HandleBytes and
 * HandleLine, which take out the file transfer dialogue before OnLine sees the rest. Scripted
 * actions work on current_, which the latest scripted or incoming connect sets.
 */
#include "tncsim/Station.h"

#include <algorithm>

#include "tncsim/Transfers.h"

namespace tncsim {

Station::Station(EventQueue& ev, Air& air, const WallClock& clock, std::string call)
    : ev_(ev), air_(air), clock_(clock), call_(NormCall(call)) {
    params_.frackMs = 4000;
    params_.maxFrame = 4;
    params_.pacLen = 200;
    uint32_t seed = 1;
    // The seed depends on the call alone, so a station draws the same random numbers in every run.
    // For "AB" it is 1*31+65 = 96, then 96*31+66 = 3042; overflow simply wraps.
    for (char ch : call_) seed = seed * 31 + static_cast<unsigned char>(ch);
    rng_.seed(seed);
    air_.Attach(this);
}

Station::~Station() {
    air_.Detach(this);
}

// Sessions are held by pointer, so the addresses kept in current_, onward and user stay valid when
// the vector grows. A session that still has a user belongs to a node's pair and is not reused,
// even if its link is free.
Station::Session* Station::NewSession() {
    for (auto& s : sessions_)
        if (s->link->Free() && !s->user) {
            // Assigning a fresh Session would delete the link too, so the link is taken out first
            // and put back; buffers, login and transfer state start anew.
            Link* keep = s->link.release();
            *s = Session{};
            s->link.reset(keep);
            return s.get();
        }
    auto s = std::make_unique<Session>();
    s->link = std::make_unique<Link>(ev_, air_, this, this, &params_);
    sessions_.push_back(std::move(s));
    return sessions_.back().get();
}

Station::Session* Station::SessionOf(Link& l) {
    for (auto& s : sessions_)
        if (s->link.get() == &l) return s.get();
    return nullptr;
}

bool Station::SetSecret(const std::string& key, const std::string&, std::string& why) {
    why = std::string(Kind()) + " " + call_ + " takes no " + key;
    return false;
}

bool Station::Connect(const std::string& target, const std::vector<Via>& vias, std::string& why) {
    std::string t = NormCall(target);
    if (!ValidCall(t)) {
        why = "invalid call " + target;
        return false;
    }
    // One link per pair of calls: OnAir gives a frame to the first session that matches, so a
    // second one would never hear its partner.
    for (auto& s : sessions_)
        if (s->link->Matches(call_, t)) {
            why = call_ + " is already linked with " + t;
            return false;
        }
    Session* s = NewSession();
    s->since = ev_.Now();
    s->link->Connect(call_, t, vias);
    current_ = s;
    return true;
}

bool Station::SendText(const std::string& text, std::string& why) {
    if (!current_ || !current_->link->Connected()) {
        why = call_ + " has no link";
        return false;
    }
    Send(*current_, text);
    return true;
}

bool Station::Disconnect(std::string& why) {
    if (!current_ || current_->link->Free()) {
        why = call_ + " has no link";
        return false;
    }
    current_->link->Disconnect();
    return true;
}

bool Station::ResetLink(std::string& why) {
    if (!current_ || !current_->link->Connected()) {
        why = call_ + " has no link";
        return false;
    }
    Link& l = *current_->link;
    // Peer and path are copied because the same link is set up again from them; references into it
    // could change during the call.
    std::string peer = l.Peer();
    std::vector<Via> path = l.Path();
    l.Connect(call_, peer, path);
    return true;
}

bool Station::SendFile(const std::string& type, const std::string& name, size_t size, int parts,
                       std::string& why) {
    if (!current_ || !current_->link->Connected()) {
        why = call_ + " has no link";
        return false;
    }
    if (type == "autobin") {
        StartAutoBin(*current_, name, DemoBinary(name, size), true);
    } else if (type == "7plus") {
        for (const auto& p : SevenPlusParts(name, size, parts)) Send(*current_, p);
    } else if (type == "gotext") {
        std::string text;
        for (size_t i = 1; text.size() < size; ++i)
            text += "This is line " + std::to_string(i) + " of the GoText file " + name + ".\r";
        Send(*current_, GoTextFile(name, text));
    } else {
        why = "unknown file type " + type + " (autobin, 7plus, gotext)";
        return false;
    }
    return true;
}

// With wait, the data rests in binPending until HandleLine sees "#OK#"; without it, the data
// follows the header at once.
void Station::StartAutoBin(Session& s, const std::string& name, const std::string& data,
                           bool wait) {
    Send(s, AutoBinHeader(name, data, Now()));
    if (wait)
        s.binPending = data;
    else
        Send(s, data);
}

void Station::SendUi(const std::string& dest, const std::string& text,
                     const std::vector<Via>& vias) {
    AirFrame f;
    f.src = call_;
    f.dst = NormCall(dest);
    f.vias = vias;
    f.kind = FrameKind::UI;
    f.command = true;
    f.info = text;
    air_.Transmit(this, std::move(f));
}

std::string Station::Received() const {
    return received_;
}

std::string Station::StatusText() const {
    std::string out = call_ + " " + Kind();
    for (const auto& s : sessions_)
        if (!s->link->Free())
            out += " " + s->link->Peer() + ":" + std::to_string(s->link->StateNumber());
    return out;
}

void Station::OnAir(const AirFrame& f, bool own) {
    if (own) return;
    int next = f.NextVia();
    // While a digipeater in the path has not yet repeated the frame, it is not meant for its
    // destination, so it is dropped here even if dst is this station. The copy marks this hop as
    // repeated, which hands the frame to the next one.
    if (next >= 0) {
        if (digipeat_ && f.vias[static_cast<size_t>(next)].call == call_) {
            AirFrame copy = f;
            copy.vias[static_cast<size_t>(next)].repeated = true;
            air_.Transmit(this, std::move(copy));
        }
        return;
    }
    if (f.dst != call_) return;
    // A known partner's SABM goes to its existing link as well, so a reset of a running link does
    // not open a second session.
    for (auto& s : sessions_)
        if (s->link->Matches(call_, f.src)) {
            s->link->OnFrame(f);
            return;
        }
    if (f.kind == FrameKind::SABM) {
        if (!AcceptsConnect()) {
            air_.Transmit(this, Refusal(f));
            return;
        }
        Session* s = NewSession();
        s->since = ev_.Now();
        current_ = s;
        s->link->Accept(f);
        return;
    }
    if (WantsDm(f)) air_.Transmit(this, Refusal(f));
}

void Station::OnLinkUp(Link& l, bool incoming) {
    if (Session* s = SessionOf(l)) OnConnected(*s, incoming);
}

void Station::OnLinkDown(Link& l, LinkDown why) {
    if (Session* s = SessionOf(l)) OnDisconnected(*s, why);
}

void Station::OnLinkData(Link& l, const std::string& data) {
    Session* s = SessionOf(l);
    if (!s) return;
    received_ += data;
    // A node passes the bytes between its user and the onward link unchanged.
    if (s->user) {
        if (s->user->link->Connected()) Send(*s->user, data);
        return;
    }
    // Until the onward link is up, the user's bytes still go to the command parser below.
    if (s->onward && s->onward->link->Connected()) {
        Send(*s->onward, data);
        return;
    }
    HandleBytes(*s, data);
}

// Works byte by byte because the mode can change inside one block: a header line sets binWant, and
// the bytes right behind it already belong to the file.
void Station::HandleBytes(Session& s, const std::string& data) {
    for (size_t i = 0; i < data.size(); ++i) {
        if (s.binWant > 0) {
            // Raw bytes of an AutoBin file, counted up to its announced length; a line
            // "#ABORT#" among them breaks the reception off.
            char b = data[i];
            s.binData += b;
            ++s.binGot;
            if (b == '\r') {
                if (s.binLine.rfind("#ABORT#", 0) == 0) {
                    s.binWant = s.binGot = 0;
                    s.binData.clear();
                    s.binLine.clear();
                    continue;
                }
                s.binLine.clear();
            } else if (s.binLine.size() < 16) {
                s.binLine += b;
            }
            // The byte that completes the count ends raw mode, so the next one starts an ordinary
            // line again.
            if (s.binGot >= s.binWant) {
                char msg[96];
                std::snprintf(msg, sizeof msg, "AutoBin received: %ld bytes, checksum %05u\r",
                              s.binGot, AutoBinChecksum(s.binData));
                s.binWant = s.binGot = 0;
                s.binData.clear();
                s.binLine.clear();
                Send(s, msg);
            }
            continue;
        }
        char c = data[i];
        if (c == '\r' || c == '\n') {
            // Skips the LF of a CR LF pair: "L\r\n" gives one line, while a lone CR still delivers
            // an empty one.
            if (c == '\n' && s.lineBuf.empty()) continue;
            std::string line;
            // The buffer is emptied before the handler runs, so the next line starts clean
            // whatever the handler does.
            line.swap(s.lineBuf);
            HandleLine(s, line);
            // The handler may have ended the link; the rest of the block then has no session to
            // act on.
            if (s.link->Free()) return;
            continue;
        }
        // Characters beyond 1024 are dropped until the line ends, which bounds the buffer.
        if (s.lineBuf.size() < 1024) s.lineBuf += c;
    }
}

void Station::HandleLine(Session& s, const std::string& line) {
    AutoBinHeaderInfo h;
    if (ParseAutoBinHeader(line, h)) {
        switch (binAnswer_) {
            case BinAnswer::Ok:
                Send(s, "#OK#\r");
                s.binWant = h.length;
                s.binGot = 0;
                s.binData.clear();
                s.binLine.clear();
                break;
            case BinAnswer::No:
                Send(s, "#NO#.file creation error.\r");
                break;
            case BinAnswer::Abort:
                Send(s, "\r#ABORT#\r");
                break;
        }
        return;
    }
    // Only the two answers are consumed here; other lines pass on to the kind while the file keeps
    // waiting.
    if (!s.binPending.empty()) {
        if (line.rfind("#OK#", 0) == 0) {
            std::string data;
            data.swap(s.binPending);
            Send(s, data);
            return;
        }
        if (line.rfind("#NO#", 0) == 0) {
            s.binPending.clear();
            return;
        }
    }
    if (line.rfind("#ABORT#", 0) == 0) {
        // The partner breaks our transfer off: what is not on the air yet stays here.
        s.binPending.clear();
        s.link->DropUnsent();
        return;
    }
    OnLine(s, line);
}

}  // namespace tncsim
