/*
 * Turns frames of the local air into KISS commands for one modem port, and bytes from the modem
 * back into air frames. Encode passes a frame through the AX.25 codec and then KissEncode;
 * Received feeds the decoder, which calls OnKiss within the same call when a frame is complete.
 * The stored modem settings serve both a single change and the full set sent after a connect.
 */
#include "tncsim/KissAir.h"

#include <algorithm>

#include "tncsim/Ax25Codec.h"

namespace tncsim {

namespace {

// The value travels as one byte, so it is clamped first: 300 goes out as 255, -1 as 0.
std::string Setting(uint8_t port, KissCommand cmd, int value) {
    return KissEncode(port, cmd, std::string(1, static_cast<char>(std::clamp(value, 0, 255))));
}

}  // namespace

KissAir::KissAir(Air& air, uint8_t port)
    : air_(air), port_(port), decoder_([this](const KissFrame& k) { OnKiss(k); }) {}

std::string KissAir::Encode(const AirFrame& f) {
    std::string bytes = EncodeAx25(f);
    if (bytes.empty()) return {};
    // Counts frames encoded, whether or not their bytes ever reach the modem.
    ++out_;
    return KissEncode(port_, KissCommand::Data, bytes);
}

void KissAir::Received(const uint8_t* data, size_t n) {
    decoder_.Feed(data, n);
}

void KissAir::OnKiss(const KissFrame& k) {
    // A multi-port modem sends every port's frames; a modem answers no command but data.
    if (k.port != port_ || k.command != static_cast<uint8_t>(KissCommand::Data)) {
        ++ignored_;
        return;
    }
    AirFrame f;
    if (!DecodeAx25(k.payload, f, &lastError_)) {
        ++notParsed_;
        return;
    }
    ++in_;
    air_.FromPort(f);
}

std::string KissAir::ModemSettings() const {
    return Setting(port_, KissCommand::TxDelay, txDelay_) +
           Setting(port_, KissCommand::Persistence, persistence_) +
           Setting(port_, KissCommand::SlotTime, slotTime_) +
           Setting(port_, KissCommand::FullDuplex, fullDuplex_ ? 1 : 0);
}

std::string KissAir::ModemParam(char name, int value) {
    struct Map {
        char name;
        KissCommand cmd;
        int KissAir::*field;
    };
    static const Map kMap[] = {{'T', KissCommand::TxDelay, &KissAir::txDelay_},
                               {'P', KissCommand::Persistence, &KissAir::persistence_},
                               {'W', KissCommand::SlotTime, &KissAir::slotTime_}};
    for (const auto& m : kMap)
        if (m.name == name) {
            // Stored as given, because Setting clamps on the way out; ModemSettings later repeats
            // the stored value.
            this->*m.field = value;
            return Setting(port_, m.cmd, value);
        }
    return {};
}

}  // namespace tncsim
