// Random messages from the monitor socket into QSPY's filter: nothing may
// read past a message (ASan), a shown text is the information with every CR
// followed by LF, and the screen form never carries a control character that
// could steer the terminal.
//
// Input: a run of messages, each a length byte pair (little-endian, held at
// 1024, the size of one read) and that many bytes; the first byte of the
// input picks the calls' SSIDs so that both directions get hit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "spy/QsoFilter.h"
#include "spy/SpyConsole.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckShown(const qv::spy::QsoText& t, const uint8_t* message, size_t size) {
    const size_t info = size > 2 ? size - 2 : 0;
    Check(t.text.size() >= info && t.text.size() <= 2 * info);
    for (size_t i = 0; i < t.text.size(); ++i)
        if (t.text[i] == '\r') Check(i + 1 < t.text.size() && t.text[i + 1] == '\n');
    Check(size > 0 && message[0] == 6);
    for (char c : qv::spy::ForScreen(t.text)) {
        auto b = static_cast<unsigned char>(c);
        Check(b >= 0x20 || c == '\r' || c == '\n' || c == '\t' || c == '\a');
        Check(b != 0x1B && b != 0x7F);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool ssid = data[0] & 1;
    qv::spy::QsoFilter filter("calla", ssid ? "callb-2" : "callb");
    size_t at = 1;
    while (at + 2 <= size) {
        size_t n = static_cast<size_t>(data[at]) | static_cast<size_t>(data[at + 1]) << 8;
        at += 2;
        if (n > 1024) n = 1024;
        if (n > size - at) n = size - at;
        // A copy of its own, so that ASan sees every byte read past it.
        std::vector<uint8_t> message(data + at, data + at + n);
        at += n;
        const qv::spy::QsoText& t = filter.Feed(message.data(), message.size());
        (void)qv::spy::SequenceDigit(message.data(), message.size());
        if (t.show) CheckShown(t, message.data(), message.size());
    }
    return 0;
}
