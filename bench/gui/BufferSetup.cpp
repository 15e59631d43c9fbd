// The ring side of the benchmark.
#include <string>

#include "core/RBuf.h"

// Wraps the ring calls in plain functions that the window benchmarks declare themselves.
void BenchResetRings() {
    qv::ResetRBufs();
}
void BenchWriteRing(int channel, const std::string& text) {
    qv::WriteRBufBytes(channel, text.data(), static_cast<int>(text.size()), qv::kColRx);
}
int BenchRingCount(int channel) {
    return qv::CheckRBuf(channel);
}
// Reads again and again until CheckRBuf reports nothing left, discarding text and colour.
void BenchDrainRing(int channel) {
    char text[qv::kRBufSize];
    int len = 0;
    uint8_t colour = 0;
    while (qv::CheckRBuf(channel) > 0) qv::ReadRBuf(channel, text, len, colour);
}
