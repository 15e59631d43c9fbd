// The ring side of the widget tests.
#include <string>

#include "core/RBuf.h"

void TestWriteRing(int channel, const std::string& text, int colour) {
    qv::WriteRBufBytes(channel, text.data(), static_cast<int>(text.size()),
                       static_cast<uint8_t>(colour));
}
void TestResetRings() {
    qv::ResetRBufs();
}
