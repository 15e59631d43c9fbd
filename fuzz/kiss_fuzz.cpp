// Random bytes from a KISS modem through the KISS decoder and the AX.25 frame
// decoder. Nothing may crash; every frame that decodes must encode back to the
// same bytes (a frame we would send differently was read wrongly) and give a
// monitor header; every frame the decoder hands on must survive KISS
// re-encoding unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tncsim/Ax25Codec.h"
#include "tncsim/KissCodec.h"

using namespace tncsim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    KissDecoder dec([](const KissFrame& k) {
        if (k.payload.size() > kKissMaxFrame + 1) std::abort();
        KissDecoder again([&k](const KissFrame& r) {
            if (r.payload != k.payload || r.port != k.port || r.command != k.command) std::abort();
        });
        again.Feed(KissEncode(k.port, static_cast<KissCommand>(k.command), k.payload));
        if (again.Frames() != 1) std::abort();
        AirFrame f;
        if (!DecodeAx25(k.payload, f)) return;
        if (MonitorHeader(f).empty()) std::abort();
        std::string back = EncodeAx25(f);
        // Only the reserved SSID bits may differ, and the C bits of a version 1 frame (both
        // alike), which is answered as version 2.
        if (back.size() != k.payload.size()) std::abort();
        const std::string& in = k.payload;
        bool v1 = ((in[6] ^ in[13]) & 0x80) == 0;
        for (size_t i = 0; i < back.size(); ++i) {
            uint8_t a = static_cast<uint8_t>(back[i]), b = static_cast<uint8_t>(in[i]);
            bool ssidByte = i < 7 * (2 + f.vias.size()) && i % 7 == 6;
            uint8_t mask = ssidByte ? (v1 && i < 14 ? 0x1F : 0x9F) : 0xFF;
            if ((a & mask) != (b & mask)) std::abort();
        }
    });
    dec.Feed(data, size);
    return 0;
}
