// The frames of an air as KISS bytes for a modem and back: what the local
// radios send becomes a KISS data frame on the modem's port; what the modem
// hears is decoded and handed to the air. A frame that does not decode is
// counted and dropped. The modem's TXDELAY, persistence and slot time follow
// the TNC's T, P and W (all in 10 ms, as KISS counts them); the channel is
// half duplex unless the scenario says otherwise. No I/O here: KissPort moves the bytes.
#pragma once
#include <cstdint>
#include <string>

#include "tncsim/Air.h"
#include "tncsim/KissCodec.h"

namespace tncsim {

class KissAir {
  public:
    KissAir(Air& air, uint8_t port = 0);
    // The KISS bytes of a frame to send ("" for a frame that has no AX.25 form).
    std::string Encode(const AirFrame& f);
    // Bytes from the modem.
    void Received(const uint8_t* data, size_t n);
    // The modem's settings as KISS commands (sent again after every reconnect).
    std::string ModemSettings() const;
    // Stores a setting and returns its KISS command ("" for a parameter the modem has not).
    std::string ModemParam(char name, int value);
    // Full duplex: the modem sends without waiting for a clear channel (a link with separate
    // wires each way, such as two modems joined by a cable).
    void SetFullDuplex(bool on) { fullDuplex_ = on; }
    // The line went down: a partial frame is forgotten.
    void LineReset() { decoder_.Reset(); }

    uint64_t FramesIn() const { return in_; }
    uint64_t FramesOut() const { return out_; }
    // KISS frames that broke, AX.25 frames that did not parse, frames of other ports or commands.
    uint64_t Broken() const { return decoder_.Broken(); }
    uint64_t NotParsed() const { return notParsed_; }
    uint64_t Ignored() const { return ignored_; }
    const std::string& LastError() const { return lastError_; }

  private:
    void OnKiss(const KissFrame& k);
    Air& air_;
    uint8_t port_;
    KissDecoder decoder_;
    int txDelay_ = 30, persistence_ = 32, slotTime_ = 10;
    bool fullDuplex_ = false;
    uint64_t in_ = 0, out_ = 0, notParsed_ = 0, ignored_ = 0;
    std::string lastError_;
};

}  // namespace tncsim
