// Random bytes from a host into the virtual TNC, with a mailbox and a chat
// station on the air. Nothing may crash (ASan/UBSan), and while the TNC is in
// hostmode every complete host frame gets exactly one well-formed answer on its
// own channel, and an incomplete one gets none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tncsim/HostFrameParser.h"
#include "tncsim/Sim.h"

namespace {

using namespace tncsim;

// Length of the one answer at the front of `out`, 0 when it is not well formed.
size_t AnswerLength(const std::string& out) {
    if (out.size() < 2) return 0;
    uint8_t code = static_cast<uint8_t>(out[1]);
    if (code == 0) return 2;
    if (code <= 5) {
        size_t z = out.find('\0', 2);
        return z == std::string::npos ? 0 : z + 1;
    }
    if (code <= 7) {
        if (out.size() < 3) return 0;
        return 3 + static_cast<uint8_t>(out[2]) + 1u;
    }
    return 0;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sim sim;
    std::string err;
    Check(
        sim.LoadScenario("air bitrate=fast\nclock 1997-03-12 14:55:00\n"
                         "tnc N0AAA channels=4 termecho=fast\n"
                         "station N0BBS mailbox\nstation N0CHT chat\n",
                         err));
    Tnc& tnc = *sim.FindTnc("N0AAA");
    // The first byte chooses whether the input starts in hostmode.
    if (size > 0 && (data[0] & 1)) tnc.FeedHost("\x1bJHOST 1\r");
    tnc.TakeOutput();
    HostFrameParser mirror;
    for (size_t i = 1; i < size; ++i) {
        bool wasHost = tnc.InHostmode();
        uint8_t b = data[i];
        bool complete = wasHost && mirror.Feed(b);
        tnc.FeedHost(&b, 1);
        std::string out = tnc.TakeOutput();
        if (wasHost) {
            if (complete) {
                Check(AnswerLength(out) == out.size());
                Check(static_cast<uint8_t>(out[0]) == mirror.Frame().channel);
            } else {
                Check(out.empty());
            }
        } else if (tnc.InHostmode()) {
            mirror.Reset();
        }
        // Let the air and the stations move on now and then.
        if (i % 16 == 0) sim.Events().RunUntil(sim.Events().Now() + 200);
    }
    return 0;
}
