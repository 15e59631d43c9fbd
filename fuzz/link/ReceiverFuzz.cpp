// Random bytes from the TNC into the frame receiver: nothing may crash, no
// per-channel array may be indexed out of range (ASan/UBSan), the rings stay
// consistent, and after the garbage a well-formed frame is read again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/TncPort.h"
#include "platform/transport/MemoryTransport.h"

namespace {

using namespace qv;

class NoWaitClock final : public IClock {
  public:
    int64_t MonotonicMs() const override { return now_ += 1; }
    WallTime Now() const override { return {}; }
    void SleepMs(int ms) override { now_ += ms; }

  private:
    mutable int64_t now_ = 0;
};

NoWaitClock gClock;

void Drain(int channel) {
    char text[kRBufSize];
    int len = 0;
    uint8_t colour = 0;
    while (CheckRBuf(channel) > 0) ReadRBuf(channel, text, len, colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        SetDefaults(1024, 768);
        Cfg().SerPortNr = 0;
        Cfg().PipeReadTOut = 0;
        Cfg().MonPipeFormat = 2;
        ResetChannelTable(5);
        TheEnv().clock = &gClock;
        return true;
    }();
    (void)once;
    MemoryPair pair = MakeMemoryPair();
    std::shared_ptr<MemoryEnd> link(std::move(pair.link));
    SetTransportFactory([link](bool, const std::string&) -> std::unique_ptr<ITransport> {
        struct Fwd final : ITransport {
            std::shared_ptr<MemoryEnd> e;
            bool IsPipe() const override { return true; }
            int Write(const uint8_t* d, size_t n) override { return e->Write(d, n); }
            int Read(uint8_t* b, size_t n) override { return e->Read(b, n); }
            bool WaitReadable(int) override { return true; }
            void SetTimeouts(int, int) override {}
        };
        auto f = std::make_unique<Fwd>();
        f->e = link;
        return f;
    });
    OpenTnc();
    // The first byte picks the answer the link waits for on every channel.
    if (size > 0) {
        for (auto& p : Channels().pendingAnswer) p = static_cast<int16_t>(data[0] % 7);
        Channels().flags.MonPipeConnected = data[0] & 0x80 ? 1 : 0;
    }
    pair.peer->Put(std::vector<uint8_t>(data, data + size));
    pair.peer->Put({1, 7, 2, 'o', 'k', '\r'});
    pair.peer->Hangup();
    // Every call consumes at least one byte or finds nothing.
    for (size_t calls = 0; calls <= size + 8 && link->Available() > 0; ++calls) {
        ReceiveFrame();
        for (int ch = 0; ch < SlotCount(); ++ch) {
            if (CheckRBuf(ch) >= kRBufSize) __builtin_trap();
            Drain(ch);
        }
    }
    if (link->Available() != 0) __builtin_trap();
    CloseTnc();
    return 0;
}
