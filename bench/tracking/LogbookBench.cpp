// Logbook scans on a logbook of years: 6 MB of closed entries with a few
// open ones at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "tracking/Logbook.h"
#include "tracking/StatusText.h"

namespace {

using namespace qv;

constexpr size_t kLogSize = 6 * 1024 * 1024;

struct Setup {
    Setup() {
        SetDefaults(1024, 768);
        Cfg().InfQSOnotFound = 0;
        ResetChannelTable(5);
        char tmpl[] = "/tmp/qv-bench-logbook-XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        SetLogbookPath(dir + "/QVLK.LOG");
        std::string text =
            "        *** Packet Radio Logbook  -  Quorvalink/2 ***\r\n\r\nheadings\r\n" +
            std::string(79, '-');
        WallTime t{1997, 1, 1, 0, 0, 0, 0};
        for (int n = 0; text.size() < kLogSize; ++n) {
            t.month = 1 + n % 12;
            t.day = 1 + n % 28;
            t.hour = n % 24;
            int ch = 1 + n % 4;
            char call[16];
            std::snprintf(call, sizeof call, "N%dABC-%d", n % 10, n % 16);
            std::string e = FormatLogEntry(t, ch, "N0AAA", " - ", call);
            e.replace(17, 25, CloseText(t, ch));
            text += "\r\n" + e;
        }
        text += "\r\n" + FormatLogEntry(t, 2, "N0AAA", " - ", "N0LIVE via N0DIGI");
        text += "\r\n" + FormatLogEntry(t, 3, "N0AAA", " - ", "N0NODE");
        std::FILE* f = std::fopen(LogbookPath().c_str(), "wb");
        if (f) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
        size = text.size();
        for (int ch = 1; ch < 5; ++ch) Channels().slot[ch].link.LinkState = 4;
    }
    ~Setup() { std::filesystem::remove_all(dir); }
    std::string dir;
    size_t size = 0;
};

Setup& S() {
    static Setup s;
    return s;
}

// The reconnect check for a station without an open entry reads everything.
void BM_OpenEntryLookupWholeFile(benchmark::State& state) {
    Setup& s = S();
    for (auto _ : state) benchmark::DoNotOptimize(LogHasOpenEntry(1, "N0NOBODY"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(s.size));
}
BENCHMARK(BM_OpenEntryLookupWholeFile)->Unit(benchmark::kMillisecond);

// The open entry is at the end: the lookup stops there after the same read.
void BM_OpenEntryLookupFound(benchmark::State& state) {
    S();
    for (auto _ : state) benchmark::DoNotOptimize(LogHasOpenEntry(3, "N0NODE"));
}
BENCHMARK(BM_OpenEntryLookupFound)->Unit(benchmark::kMillisecond);

// Start-up with every link still there: the last 10000 bytes, nothing written.
void BM_StartupCheck(benchmark::State& state) {
    S();
    for (auto _ : state) benchmark::DoNotOptimize(CheckLog());
}
BENCHMARK(BM_StartupCheck)->Unit(benchmark::kMicrosecond);

// A connect and its disconnect on channel 4: append, then close in place.
void BM_ConnectAndDisconnect(benchmark::State& state) {
    S();
    for (auto _ : state) {
        WriteLogEntry(4, "N0AAA", " - ", "(4) CONNECTED to N0CALL", kEvConnected);
        WriteLogEntry(4, "N0AAA", " - ", "(4) DISCONNECTED fm N0CALL", kEvDisconnected);
    }
}
BENCHMARK(BM_ConnectAndDisconnect)->Unit(benchmark::kMicrosecond);

// A disconnect without an open entry: the whole file is searched for an old one.
void BM_DisconnectWithoutEntry(benchmark::State& state) {
    Setup& s = S();
    for (auto _ : state)
        WriteLogEntry(1, "N0AAA", " - ", "(1) DISCONNECTED fm N0CALL", kEvDisconnected);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(s.size));
}
BENCHMARK(BM_DisconnectWithoutEntry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
