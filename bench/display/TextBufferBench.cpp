// Received text into a full buffer, and copying a large selection.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "display/CopyBuffer.h"
#include "display/Selection.h"
#include "display/TextBuffer.h"

namespace {

using namespace qv;

// A view that takes every call, as a widget that only records dirty rows.
class CountingView final : public ITextBufferView {
  public:
    bool DrawRun(int, int, int, std::string_view t, int) override {
        drawn += t.size();
        return true;
    }
    bool ScrollRows(int n) override {
        scrolled += n;
        return true;
    }
    void ScrollColumns(int) override {}
    void Invalidate() override {}
    void PlaceCaret(int, int, int, bool) override {}
    void HideCaret() override {}
    void SetScrollPos(bool, int) override {}
    void SetScrollBars(const ScrollBarSetup&) override {}
    size_t drawn = 0;
    long scrolled = 0;
};

// A run as the receive ring hands it over: several 79-character lines.
std::string Run(int lines) {
    std::string run;
    for (int i = 0; i < lines; ++i) {
        std::string line =
            "DB0XYZ> 1234 DL1ABC  12.03.97 ALL   Mailbox list line number " + std::to_string(i);
        line.resize(79, '.');
        run += line + "\r";
    }
    return run;
}

void Full(TextBuffer& b, int capacity) {
    b.lineLen = 80;
    InitBuffer(b, capacity);
    b.visibleLines = 40;
    b.visibleColumns = 80;
    const std::string fill = Run(100);
    while (b.rotationCount == 0) AddCharToBuf(NoView(), 1, b, fill, kColRx, false);
    ScrollBufToEnd(NoView(), b);
}

// Appending to a full ring: bytes per second and time per line must not
// depend on the capacity (the ring never moves text).
void BM_AppendToFullBuffer(benchmark::State& state) {
    TextBuffer b;
    Full(b, static_cast<int>(state.range(0)));
    CountingView view;
    const std::string run = Run(10);  // 800 bytes, the size of the receive ring
    const FollowPolicy follow{true, 3, false};
    for (auto _ : state) {
        FeedRun(view, 1, b, run, kColRx, follow);
        benchmark::DoNotOptimize(view.drawn);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(run.size()));
    state.counters["per_line"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendToFullBuffer)->Arg(1000)->Arg(10000);

// Line-wise drawing (block scrolling off) for comparison.
void BM_AppendLineWise(benchmark::State& state) {
    TextBuffer b;
    Full(b, static_cast<int>(state.range(0)));
    b.blockScroll = 0;
    CountingView view;
    const std::string run = Run(10);
    for (auto _ : state) AddCharToBuf(view, 1, b, run, kColRx, true);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(run.size()));
}
BENCHMARK(BM_AppendLineWise)->Arg(1000)->Arg(10000);

// Copying the whole of a 10 000-line buffer with CR LF into the copy buffer.
void BM_CopySelection10000(benchmark::State& state) {
    TextBuffer b;
    Full(b, kBufferLinesMax);
    InitCopyBuffer(b.capacity);
    size_t n = 0;
    for (auto _ : state) {
        CopyBufferAccess block;
        b.anchorColumn = b.anchorLine = 0;
        b.endColumn = b.lineLen;
        b.endLine = b.capacity;
        n = CopySelection(b, block.data(), block.size(), true);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(n));
    state.counters["lines"] = b.lastLine + 1;
}
BENCHMARK(BM_CopySelection10000)->Unit(benchmark::kMillisecond);

// Quoting the same selection with reflow.
void BM_QuoteSelection10000(benchmark::State& state) {
    TextBuffer b;
    Full(b, kBufferLinesMax);
    InitCopyBuffer(b.capacity);
    for (auto _ : state) {
        CopyBufferAccess block;
        b.anchorColumn = b.anchorLine = 0;
        b.endColumn = b.lineLen;
        b.endLine = b.capacity;
        benchmark::DoNotOptimize(
            QuoteSelection(b, block.data(), block.size(), " Zitat >", 75, true));
    }
}
BENCHMARK(BM_QuoteSelection10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
