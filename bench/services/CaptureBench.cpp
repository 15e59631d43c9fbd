// The receive path of a link channel with the line inspector in it: data
// frames of 256 bytes through ReceiveFrame (inspector, ring) and out of the
// ring into the channel's TextBuffer as a window reads it; plain text, a
// hidden 7PLUS capture and an AutoBin reception written to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "link/FrameReceiver.h"
#include "link/LinkHooks.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "platform/transport/MemoryTransport.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"

namespace {

using namespace qv;

// Time runs as usual, but sleeps return at once and stay out of the measurement.
class NoWaitClock final : public IClock {
  public:
    int64_t MonotonicMs() const override { return SystemClock().MonotonicMs(); }
    WallTime Now() const override { return SystemClock().Now(); }
    void SleepMs(int) override {}
};

// Accepts each drawing call and does nothing, so the figures hold the text buffer's work without
// any painting.
class NullView final : public ITextBufferView {
  public:
    bool DrawRun(int, int, int, std::string_view, int) override { return true; }
    bool ScrollRows(int) override { return true; }
    void ScrollColumns(int) override {}
    void Invalidate() override {}
    void PlaceCaret(int, int, int, bool) override {}
    void HideCaret() override {}
    void SetScrollPos(bool, int) override {}
    void SetScrollBars(const ScrollBarSetup&) override {}
};

// Global state for channel 1, set up once: settings, buffer, hooks and an open in-memory port. It
// must outlive the benchmarks, since the environment points at its clock and the frames go in
// through peer.
struct Setup {
    Setup() {
        SetDefaults(1024, 768);
        Settings& c = Cfg();
        c.SerPortNr = 0;
        c.SoundEnabled = 0;
        c.p7plNoLogInfoTX = 1;
        // The process id keeps two runs at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() /
              ("qv-bench-capture-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "CAP");
        c.p7plPath = (dir / "CAP").string();
        // All receptions write into one directory, so Clear has a single place to empty.
        c.GtxPath = c.p7plPath;
        c.AutoBinPath = c.p7plPath;
        c.p7plBackup = c.GtxBackup = c.AutoBinBackup = 0;
        ResetChannelTable(5);
        TheEnv().clock = &clock;
        InitBuffer(ChannelBuffer(1), 1000);
        // Just these two hooks are set here; both benchmarks with files and the plain text one run
        // with them.
        TheLinkHooks().inspectByte = [](int ch, uint8_t b) { return InspectByte(ch, b); };
        TheLinkHooks().writeAutoBinByte = [](int ch, uint8_t b) { WriteAutoBinByte(ch, b); };
        MemoryPair pair = MakeMemoryPair();
        peer = std::move(pair.peer);
        std::shared_ptr<MemoryEnd> link(std::move(pair.link));
        SetTransportFactory([link](bool, const std::string&) { return ShareMemoryEnd(link); });
        OpenTnc();
    }
    // Runs at exit, as the object is static, and removes the directory with all it holds.
    ~Setup() { std::filesystem::remove_all(dir); }
    // Puts back the starting state: the capture is closed before its files are deleted, and then
    // the transmit queue is emptied. Without this the next iteration would meet the files of the
    // one before.
    void Clear() {
        CloseCapture(1);
        for (auto& e : std::filesystem::directory_iterator(dir / "CAP"))
            std::filesystem::remove(e.path());
        ResetTxQueue();
    }
    NoWaitClock clock;
    NullView view;
    std::unique_ptr<MemoryEnd> peer;
    std::filesystem::path dir;
};

Setup& S() {
    static Setup s;
    return s;
}

// One data frame of channel 1 through the receiver, then the ring into the
// text buffer as the window reads it.
void Receive(Setup& s, const std::string& body, benchmark::State& state) {
    // Cuts the body into frames with no regard for line ends. 1750 bytes make six frames of 256
    // and one of 214, whose length byte is 213. A slice is never empty, so size less one can't
    // wrap; an empty body sends nothing.
    for (size_t at = 0; at < body.size(); at += 256) {
        std::string part = body.substr(at, 256);
        std::vector<uint8_t> frame = {1, 7, static_cast<uint8_t>(part.size() - 1)};
        frame.insert(frame.end(), part.begin(), part.end());
        s.peer->Put(frame);
        if (!ReceiveFrame()) state.SkipWithError("frame not read");
        char text[kRBufSize];
        int len = 0;
        uint8_t colour = 0;
        // The ring is emptied after each frame, so it needn't hold a whole body.
        while (CheckRBuf(1) > 0) {
            ReadRBuf(1, text, len, colour);
            AddCharToBuf(s.view, 1, ChannelBuffer(1), std::string_view(text, len), colour, true);
        }
    }
}

std::string TextLines(int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i)
        out += "Line " + std::to_string(i) + " of a mailbox message as it comes from the air.\r";
    return out;
}

void BM_TextThroughInspector(benchmark::State& state) {
    Setup& s = S();
    s.Clear();
    // Ten lines of 54 bytes and 22 of 55 make 1750 bytes.
    const std::string body = TextLines(32);
    for (auto _ : state) Receive(s, body, state);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_TextThroughInspector);

void BM_SevenPlusPartCaptured(benchmark::State& state) {
    Setup& s = S();
    s.Clear();
    char head[128];
    // The size field is printed in hex: 64 * 60 is 3840, so 0F00.
    std::snprintf(head, sizeof head,
                  " go_7+. 001 of 001 BENCH.ZIP    0012345 %04X (7PLUS v2.2) 0815A\r", 64 * 60);
    std::string part = head;
    // Sixty lines of 69 equal characters and a CR, 4200 bytes of filler. The character runs from
    // '0' to 'W', then starts again.
    for (int i = 0; i < 60; ++i) part += std::string(69, static_cast<char>('0' + i % 40)) + "\r";
    part += " stop_7+. (BENCH.ZIP/01/01)\r";
    for (auto _ : state) {
        Receive(s, part, state);
        // Closing and deleting files is kept out of the measured time.
        state.PauseTiming();
        s.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * part.size()));
}
BENCHMARK(BM_SevenPlusPartCaptured);

void BM_AutoBinReception(benchmark::State& state) {
    Setup& s = S();
    s.Clear();
    constexpr int kFileSize = 64 * 1024;
    std::string file;
    // 31 is odd, so each 256 bytes contain every byte value once, CR and zero among them. The
    // receiver has to go by the announced size, not by line ends.
    for (int i = 0; i < kFileSize; ++i) file += static_cast<char>((i * 31) & 0xFF);
    const std::string body =
        "#BIN#" + std::to_string(kFileSize) + "#|00000#$00000000?#B.BIN\r" + file;
    for (auto _ : state) {
        Receive(s, body, state);
        state.PauseTiming();
        s.Clear();
        state.ResumeTiming();
    }
    // Header bytes count too: 65571 per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_AutoBinReception);

}  // namespace

BENCHMARK_MAIN();
