#include "tncsim/Link.h"

#include <algorithm>

#include "tncsim/Ax25Codec.h"

namespace tncsim {

namespace {
constexpr size_t kBufferBytes = 32;
}

int BufferCost(size_t bytes) {
    // One buffer for the frame's header, then the data in buffers of their own.
    return 1 + static_cast<int>((bytes + kBufferBytes - 1) / kBufferBytes);
}

Link::Link(EventQueue& ev, Air& air, IRadio* radio, ILinkUser* user, const LinkParams* params)
    : ev_(ev), air_(air), radio_(radio), user_(user), p_(params) {}

Link::~Link() {
    ev_.Cancel(t1_);
    ev_.Cancel(t3_);
    ev_.Cancel(ackTimer_);
    ev_.Cancel(txDone_);
}

int Link::Buffers() const {
    int n = 0;
    for (const auto& d : unsent_) n += BufferCost(d.size());
    for (const auto& s : unacked_) n += BufferCost(s.data.size());
    return n;
}

bool Link::Matches(const std::string& myCall, const std::string& peer) const {
    return state_ != kDisconnected && my_ == myCall && peer_ == peer;
}

int Link::StateNumber() const {
    if (state_ < kInfo) return state_;
    // Busy states combine with the base state as TheFirmware numbers them.
    int base = state_;
    if (!localBusy_ && !remoteBusy_) return base;
    int busy = (localBusy_ && remoteBusy_) ? 2 : (remoteBusy_ ? 1 : 0);
    if (base == kInfo) return 7 + busy;
    if (base == kWaitAck) return 10 + busy;
    return 13 + busy;  // reject sent
}

void Link::ResetSequence() {
    vs_ = vr_ = va_ = 0;
    remoteBusy_ = discPending_ = false;
    unacked_.clear();
}

AirFrame Link::Make(FrameKind k, bool command, bool pf) const {
    AirFrame f;
    f.src = my_;
    f.dst = peer_;
    f.vias = path_;
    f.kind = k;
    f.command = command;
    f.pf = pf;
    f.nr = vr_;
    return f;
}

void Link::Tx(AirFrame f) {
    air_.Transmit(radio_, std::move(f));
}

void Link::StartT1() {
    ev_.Cancel(t1_);
    ev_.Cancel(t3_);
    t3_ = 0;
    // FRACK counts from the end of our transmission, once per hop there and back.
    int64_t wait = air_.BusyUntil() - ev_.Now();
    if (wait < 0) wait = 0;
    int64_t hops = static_cast<int64_t>(path_.size());
    int64_t frack =
        static_cast<int64_t>(p_->frackMs) * (p_->theFirmware ? 2 * (hops + 1) : 2 * hops + 1);
    // On a real channel each retry waits a quarter longer, up to twice T1, so a congested
    // channel is not flooded with polls.
    if (air_.HasPort()) frack = frack * (3 + std::min(std::max(tries_, 1), 5)) / 4;
    t1_ = ev_.After(wait + frack, [this] {
        t1_ = 0;
        OnT1();
    });
}

void Link::StopT1() {
    ev_.Cancel(t1_);
    t1_ = 0;
    RestartT3();
}

void Link::RestartT3() {
    ev_.Cancel(t3_);
    t3_ = 0;
    if (p_->t3Ms <= 0 || !Connected() || t1_) return;
    t3_ = ev_.After(p_->t3Ms, [this] {
        t3_ = 0;
        OnT3();
    });
}

void Link::OnT3() {
    if (!Connected() || t1_) return;
    // Quiet for T3: ask whether the partner is still there, with T1's tries.
    state_ = kWaitAck;
    tries_ = 1;
    PollPartner();
    StartT1();
}

void Link::PollPartner() {
    if (p_->theFirmware && !unacked_.empty()) {
        AirFrame f = Make(FrameKind::I, true, true);
        f.ns = unacked_.front().ns;
        f.info = unacked_.front().data;
        ev_.Cancel(ackTimer_);
        ackTimer_ = 0;
        Tx(std::move(f));
        return;
    }
    SendAck(true, true);  // RR with poll: where are you?
}

void Link::Connect(const std::string& myCall, const std::string& peer,
                   const std::vector<Via>& path) {
    my_ = myCall;
    peer_ = peer;
    path_ = path;
    ResetSequence();
    unsent_.clear();
    state_ = kSetup;
    tries_ = 1;
    Tx(Make(FrameKind::SABM, true, true));
    StartT1();
}

void Link::Accept(const AirFrame& sabm) {
    my_ = sabm.dst;
    peer_ = sabm.src;
    path_ = ReversePath(sabm.vias);
    ResetSequence();
    unsent_.clear();
    tries_ = 0;
    state_ = kInfo;
    Tx(Make(FrameKind::UA, false, sabm.pf));
    RestartT3();
    user_->OnLinkUp(*this, true);
}

void Link::OnT1() {
    switch (state_) {
        case kSetup:
            if (tries_ >= p_->maxTries) {
                Tx(Make(FrameKind::DISC, true, true));
                Down(LinkDown::Failure);
                return;
            }
            ++tries_;
            Tx(Make(FrameKind::SABM, true, true));
            StartT1();
            return;
        case kFrameReject:
            if (tries_ >= p_->maxTries) {
                Tx(Make(FrameKind::DISC, true, true));
                Down(LinkDown::Failure);
                return;
            }
            ++tries_;
            Tx(frmr_);
            StartT1();
            return;
        case kDiscRequest:
            if (tries_ >= p_->maxTries) {
                Down(LinkDown::Failure);
                return;
            }
            ++tries_;
            Tx(Make(FrameKind::DISC, true, true));
            StartT1();
            return;
        case kInfo:
        case kRejSent:
        case kWaitAck:
            if (tries_ >= p_->maxTries) {
                Tx(Make(FrameKind::DISC, true, true));
                Down(LinkDown::Failure);
                return;
            }
            ++tries_;
            state_ = kWaitAck;
            PollPartner();
            StartT1();
            return;
        default:
            return;
    }
}

void Link::ScheduleAck() {
    // One RR after the burst: the wait starts anew with every frame, and while the channel
    // is busy (the partner's next frame) it waits for the end of that.
    ev_.Cancel(ackTimer_);
    int64_t busy = air_.BusyUntil() - ev_.Now();
    int resp = air_.HasPort() ? p_->t2Ms : p_->respMs;
    ackTimer_ = ev_.After((busy > 0 ? busy : 0) + resp, [this] {
        ackTimer_ = 0;
        if (!Connected()) return;
        if (air_.BusyUntil() > ev_.Now())
            ScheduleAck();
        else
            SendAck(false);
    });
}

void Link::SendAck(bool pf, bool command) {
    ev_.Cancel(ackTimer_);
    ackTimer_ = 0;
    AirFrame f = Make(localBusy_ ? FrameKind::RNR : FrameKind::RR, command, pf);
    Tx(std::move(f));
}

bool Link::HandleNr(int nr) {
    // N(R) must lie between the oldest unacknowledged frame and V(S).
    int outstanding = static_cast<int>(unacked_.size());
    int ahead = (nr - va_ + 8) % 8;
    if (ahead > outstanding) return false;
    bool acked = false;
    while (!unacked_.empty() && unacked_.front().ns != nr) {
        unacked_.pop_front();
        acked = true;
    }
    va_ = nr;
    if (acked) {
        // While a poll is out, only its answer ends the timer recovery: T1 keeps
        // running, so a lost poll or a lost answer is asked again.
        if (state_ != kWaitAck) {
            tries_ = 0;
            if (unacked_.empty())
                StopT1();
            else
                StartT1();
        }
        user_->OnLinkProgress(*this);
    }
    return true;
}

// AX.25 2.0: a frame with an invalid N(R) is answered with FRMR (Z bit), and
// the link waits in the frame reject state for the partner's SABM or DISC,
// repeating the FRMR at every T1.
void Link::RejectFrame(const AirFrame& bad) {
    frmr_ = Make(FrameKind::FRMR, false, bad.pf);
    frmr_.info = {static_cast<char>(Ax25Control(bad)),
                  static_cast<char>((vr_ << 5) | (bad.command ? 0 : 0x10) | (vs_ << 1)),
                  static_cast<char>(0x08)};
    ev_.Cancel(ackTimer_);
    ackTimer_ = 0;
    state_ = kFrameReject;
    tries_ = 0;
    Tx(frmr_);
    StartT1();
}

void Link::Retransmit() {
    for (auto it = unacked_.rbegin(); it != unacked_.rend(); ++it) unsent_.push_front(it->data);
    unacked_.clear();
    vs_ = va_;
}

void Link::Pump() {
    if (state_ != kInfo && state_ != kRejSent) return;
    if (txDone_ || remoteBusy_ || unsent_.empty() ||
        static_cast<int>(unacked_.size()) >= p_->maxFrame)
        return;
    AirFrame f = Make(FrameKind::I, true, false);
    f.ns = vs_;
    f.info = unsent_.front();
    unacked_.push_back({vs_, unsent_.front()});
    unsent_.pop_front();
    vs_ = (vs_ + 1) % 8;
    Tx(std::move(f));
    // The I frame carries our acknowledgement.
    ev_.Cancel(ackTimer_);
    ackTimer_ = 0;
    StartT1();
    // The next frame of the window follows when this one is out.
    txDone_ = ev_.At(air_.BusyUntil(), [this] {
        txDone_ = 0;
        Pump();
    });
}

void Link::Send(const std::string& data) {
    size_t chunk = p_->pacLen > 0 ? static_cast<size_t>(p_->pacLen) : 256;
    for (size_t i = 0; i < data.size(); i += chunk) unsent_.push_back(data.substr(i, chunk));
    Pump();
}

void Link::StartDisc() {
    unsent_.clear();
    unacked_.clear();
    discPending_ = false;
    ev_.Cancel(ackTimer_);
    ackTimer_ = 0;
    state_ = kDiscRequest;
    tries_ = 1;
    Tx(Make(FrameKind::DISC, true, true));
    StartT1();
}

void Link::CheckDiscPending() {
    if (discPending_ && unsent_.empty() && unacked_.empty()) StartDisc();
}

void Link::Disconnect() {
    switch (state_) {
        case kDisconnected:
            return;
        case kSetup:
            Tx(Make(FrameKind::DISC, true, true));
            Down(LinkDown::Disconnected);
            return;
        case kDiscRequest:
            Down(LinkDown::Disconnected);
            return;
        default:
            if ((unsent_.empty() && unacked_.empty()) || discPending_)
                StartDisc();
            else
                discPending_ = true;
    }
}

void Link::Drop() {
    ev_.Cancel(t1_);
    ev_.Cancel(t3_);
    t1_ = t3_ = 0;
    ev_.Cancel(ackTimer_);
    ev_.Cancel(txDone_);
    ackTimer_ = txDone_ = 0;
    state_ = kDisconnected;
    unsent_.clear();
    unacked_.clear();
    tries_ = 0;
}

void Link::Down(LinkDown why) {
    Drop();
    user_->OnLinkDown(*this, why);
}

void Link::SetLocalBusy(bool busy) {
    if (busy == localBusy_) return;
    localBusy_ = busy;
    if (Connected()) SendAck(false);
}

void Link::OnFrame(const AirFrame& f) {
    HandleFrame(f);
    // Any frame from the partner shows it is there: the idle check starts anew.
    if (!t1_) RestartT3();
}

void Link::HandleFrame(const AirFrame& f) {
    switch (f.kind) {
        case FrameKind::SABM:
            Tx(Make(FrameKind::UA, false, f.pf));
            if (state_ == kSetup) {
                // Both sides called at once.
                StopT1();
                state_ = kInfo;
                tries_ = 0;
                user_->OnLinkUp(*this, false);
            } else if (Connected() || state_ == kFrameReject) {
                StopT1();
                ResetSequence();
                unsent_.clear();
                state_ = kInfo;
                tries_ = 0;
                user_->OnLinkReset(*this);
            }
            return;
        case FrameKind::UA:
            if (state_ == kSetup) {
                StopT1();
                state_ = kInfo;
                tries_ = 0;
                user_->OnLinkUp(*this, false);
                Pump();
            } else if (state_ == kDiscRequest) {
                Down(LinkDown::Disconnected);
            }
            return;
        case FrameKind::DM:
            if (state_ == kSetup)
                Down(LinkDown::Busy);
            else if (state_ != kDisconnected)
                Down(LinkDown::Disconnected);
            return;
        case FrameKind::DISC:
            Tx(Make(FrameKind::UA, false, f.pf));
            if (state_ != kDisconnected) Down(LinkDown::Disconnected);
            return;
        case FrameKind::FRMR:
            if (state_ != kDisconnected) {
                Tx(Make(FrameKind::DISC, true, true));
                Down(LinkDown::Failure);
            }
            return;
        case FrameKind::UI:
            return;
        case FrameKind::I: {
            if (!Connected()) return;
            if (!HandleNr(f.nr)) return RejectFrame(f);
            if (state_ == kDisconnected) return;
            if (f.ns == vr_ && !localBusy_) {
                vr_ = (vr_ + 1) % 8;
                if (state_ == kRejSent) state_ = kInfo;
                user_->OnLinkData(*this, f.info);
                if (state_ == kDisconnected) return;
                if (f.pf)
                    SendAck(true);
                else
                    ScheduleAck();
            } else if (state_ != kRejSent && !localBusy_) {
                state_ = kRejSent;
                AirFrame rej = Make(FrameKind::REJ, false, f.pf);
                Tx(std::move(rej));
            } else if (f.pf) {
                SendAck(true);
            }
            CheckDiscPending();
            Pump();
            return;
        }
        case FrameKind::RR:
        case FrameKind::RNR:
        case FrameKind::REJ: {
            if (!Connected()) return;
            bool wasBusy = remoteBusy_, recovering = state_ == kWaitAck;
            if (!HandleNr(f.nr)) return RejectFrame(f);
            remoteBusy_ = f.kind == FrameKind::RNR;
            if (f.command && f.pf) SendAck(true);
            bool answersPoll = !f.command && f.pf && recovering;
            if (answersPoll) {
                state_ = kInfo;
                tries_ = 0;
                StopT1();
            }
            // While a poll is out, a REJ only acknowledges; the poll's answer starts the
            // retransmission.
            if (((f.kind == FrameKind::REJ && !recovering) || answersPoll) && !unacked_.empty()) {
                StopT1();
                Retransmit();
            }
            // A busy partner is polled every FRACK, or a lost "free again" RR would stop the link
            // for good.
            if (state_ != kWaitAck) {
                if (remoteBusy_ && !t1_)
                    StartT1();
                else if (wasBusy && !remoteBusy_ && unacked_.empty())
                    StopT1();
            }
            CheckDiscPending();
            Pump();
            return;
        }
    }
}

}  // namespace tncsim
