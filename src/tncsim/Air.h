// The simulated radio channel. One frame is on the air at a time; each takes
// its bytes at the bit rate plus the transmitter's key-up delay (skipped when
// the same station keeps the channel for its next frame). At the end of its
// time a frame is offered to every attached radio; a lost frame reaches only
// its sender (whose monitor still shows it). Bit rate 0 is the "fast" air:
// frames take no time at all.
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "tncsim/AirFrame.h"
#include "tncsim/EventQueue.h"

namespace tncsim {

class IRadio {
  public:
    virtual ~IRadio() = default;
    // `own` is true for the radio that sent the frame.
    virtual void OnAir(const AirFrame& f, bool own) = 0;
};

// A real channel behind the air (a KISS modem): the frames the local radios send go out through
// it as well, and what it hears comes in through Air::FromPort.
class IAirPort {
  public:
    virtual ~IAirPort() = default;
    virtual void Send(const AirFrame& f) = 0;
    // A TNC parameter that the modem keeps: 'T' TXDELAY, 'P' persistence, 'W' slot time (10 ms).
    virtual void ModemParam(char name, int value) = 0;
};

struct AirConfig {
    int bitRate = 1200;   // bit/s; 0 = fast
    int txDelayMs = 100;  // key-up delay before a transmission
    double loss = 0.0;    // probability that a frame is lost, 0..1
    uint32_t seed = 1;
};

class Air {
  public:
    Air(EventQueue& events, AirConfig cfg = {});
    void Attach(IRadio* r);
    void Detach(IRadio* r);
    void Transmit(IRadio* from, AirFrame f);
    // With a port the simulated channel only times our own frames (T1 counts from their
    // estimated end) and the port carries them.
    void SetPort(IAirPort* port) { port_ = port; }
    bool HasPort() const { return port_ != nullptr; }
    // A frame the port heard: every local radio gets it.
    void FromPort(const AirFrame& f);
    void ModemParam(char name, int value) {
        if (port_) port_->ModemParam(name, value);
    }
    AirConfig& Config() { return cfg_; }
    void Reseed(uint32_t seed) { rng_.seed(seed); }
    // Air time of a frame, without the key-up delay.
    int64_t DurationMs(const AirFrame& f) const;
    uint64_t FramesCarried() const { return carried_; }
    uint64_t FramesLost() const { return lost_; }
    int64_t BusyUntil() const { return busyUntil_; }

  private:
    void Deliver(IRadio* from, const AirFrame& f, bool lost);

    EventQueue& ev_;
    AirConfig cfg_;
    std::mt19937 rng_;
    std::vector<IRadio*> radios_;
    int64_t busyUntil_ = 0;
    IRadio* lastSender_ = nullptr;
    IAirPort* port_ = nullptr;
    uint64_t carried_ = 0, lost_ = 0;
};

}  // namespace tncsim
