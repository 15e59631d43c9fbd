#include "tncsim/Air.h"

#include <algorithm>

namespace tncsim {

Air::Air(EventQueue& events, AirConfig cfg) : ev_(events), cfg_(cfg), rng_(cfg.seed) {}

void Air::Attach(IRadio* r) {
    if (std::find(radios_.begin(), radios_.end(), r) == radios_.end()) radios_.push_back(r);
}

void Air::Detach(IRadio* r) {
    radios_.erase(std::remove(radios_.begin(), radios_.end(), r), radios_.end());
}

int64_t Air::DurationMs(const AirFrame& f) const {
    if (cfg_.bitRate <= 0) return 0;
    // Bit stuffing adds about one bit in forty.
    int64_t bits = static_cast<int64_t>(f.WireBytes()) * 8 * 41 / 40;
    return (bits * 1000 + cfg_.bitRate - 1) / cfg_.bitRate;
}

void Air::Transmit(IRadio* from, AirFrame f) {
    int64_t start = std::max(ev_.Now(), busyUntil_);
    bool keepsChannel = busyUntil_ >= ev_.Now() && lastSender_ == from && busyUntil_ > 0;
    if (cfg_.bitRate > 0 && !keepsChannel) start += cfg_.txDelayMs;
    int64_t end = start + DurationMs(f);
    busyUntil_ = end;
    lastSender_ = from;
    bool lost = false;
    if (cfg_.loss > 0) {
        std::uniform_real_distribution<double> d(0.0, 1.0);
        lost = d(rng_) < cfg_.loss;
    }
    // The modem queues what it gets and keys up itself.
    if (port_ && !lost) port_->Send(f);
    ev_.At(end, [this, from, f = std::move(f), lost] { Deliver(from, f, lost); });
}

void Air::FromPort(const AirFrame& f) {
    ++carried_;
    // Someone else had the channel: our next frame keys up anew.
    lastSender_ = nullptr;
    std::vector<IRadio*> radios = radios_;
    for (IRadio* r : radios) r->OnAir(f, false);
}

void Air::Deliver(IRadio* from, const AirFrame& f, bool lost) {
    ++carried_;
    if (lost) ++lost_;
    // A radio may attach or detach while it handles a frame; work on a copy.
    std::vector<IRadio*> radios = radios_;
    for (IRadio* r : radios) {
        bool own = r == from;
        if (own || !lost) r->OnAir(f, own);
    }
}

}  // namespace tncsim
