/*
 * Gathers traffic and retry samples on the main timer and turns them into point lists, marker
 * heights or a text chart. Tick fills the first two graphs and a ring of retry numbers for each
 * channel slot; the third and fourth graphs hold copies, which RefreshDerived must bring up to
 * date before drawing. Callers pass graph numbers from 1, while graphs_ is indexed from 0.
 * TicksUntilDue and Skip let a caller pass over idle ticks without delaying the next sample.
 */
#include "control/PulsGraphs.h"

#include <algorithm>

#include "config/Settings.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "link/V24Thread.h"

namespace qv {

namespace {

constexpr int kMinFullScale = 10;
constexpr int kTicksPerSecond = 40;

// Scales go through here before they divide, so a setting of 0 cannot cause a division by zero.
int FullScale(int value) {
    return std::max(value, kMinFullScale);
}

}  // namespace

PulsGraphs::PulsGraphs() {
    graphs_[2].fullScale = 40;
    graphs_[3].fullScale = 20;
}

void PulsGraphs::Configure() {
    const Settings& s = Cfg();
    struct From {
        int maxCps, filter, colour, active;
    } from[kGraphCount] = {
        {s.Puls1MaxCps, s.Puls1Filter, s.Puls1ForeCol, s.Puls1Active},
        {s.Puls2MaxCps, s.Puls2Filter, s.Puls2ForeCol, s.Puls2Active},
        {s.Puls3MaxCps, s.Puls3Filter, s.Puls3ForeCol, s.Puls3Active},
        {s.Puls4MaxCps, s.Puls4Filter, s.Puls4ForeCol, s.Puls4Active},
    };
    for (size_t i = 0; i < graphs_.size(); ++i) {
        graphs_[i].fullScale = FullScale(from[i].maxCps);
        graphs_[i].filter = from[i].filter != 0;
        graphs_[i].colour = from[i].colour;
        graphs_[i].shown = from[i].active != 0;
    }
    graphs_[0].fillChar = s.Puls1FillChar;
    graphs_[1].fillChar = s.Puls2FillChar;
}

void PulsGraphs::Append(int graph, uint16_t value) {
    auto& v = Graph(graph).samples;
    std::move(v.begin() + 1, v.begin() + kGraphSamples, v.begin());
    v[kGraphSamples - 1] = value;
}

// Graphs 3 and 4 are left to RefreshDerived, which overwrites them. sampleCounter_ and ringSeen_
// stay, so the current interval and the next ring difference go on unbroken.
void PulsGraphs::ClearHistories() {
    graphs_[0].samples.fill(0);
    graphs_[1].samples.fill(0);
    for (auto& r : retries_) r.fill(0);
    cyclic_ = 0;
}

bool PulsGraphs::Tick(const GraphTickConfig& cfg) {
    const int pulsTimer = std::max(cfg.pulsTimer, 1);
    bool sampled = false;
    if (++sampleCounter_ > pulsTimer * kTicksPerSecond) {
        sampleCounter_ = 0;
        sampled = true;
        // Advanced before storing, so after a sample cyclic_ points at the newest retry numbers.
        cyclic_ = (cyclic_ + 1) % kRetryHistory;
        const auto cps = [pulsTimer](uint32_t n) {
            return static_cast<uint16_t>(
                std::min<uint32_t>(n / static_cast<uint32_t>(pulsTimer), 0xFFFF));
        };
        const ChannelTable& t = Channels();
        for (int ch = 0; ch < t.slotCount; ++ch) {
            const size_t c = static_cast<size_t>(ch);
            retries_[c][static_cast<size_t>(cyclic_)] = t.slot[c].link.Retry;
            // A counter below the last value seen belongs to rings emptied anew.
            const uint32_t now = RBufReceived(ch);
            // With pulsTimer 3 and a last value of 500, a counter of 620 gives 120 / 3 = 40, and a
            // counter of 60 gives 20.
            channelCps_[c] = cps(now >= ringSeen_[c] ? now - ringSeen_[c] : now);
            ringSeen_[c] = now;
        }
        ReceiverState& rx = Receiver();
        // exchange reads and zeroes in one step, so counts added meanwhile fall into the next
        // sample instead of being lost.
        const uint32_t port1 = rx.portCounter[1].exchange(0);
        const uint32_t port2 = rx.portCounter[2].exchange(0);
        if (port2 > 0) portTwoSeen_ = true;
        Append(1, cps(port1));
        Append(2, cps(port2));
    }
    bool redraw = sampled;
    if (cfg.respTimeWanted) {
        const int before = respCounter_++;
        // With respTimeDisp 40 the 42nd tick is the first whose old count is above 40. If that
        // tick also samples, the count is kept and this redraw falls on the next tick.
        if (before > cfg.respTimeDisp && !sampled) {
            respCounter_ = 0;
            redraw = true;
        }
    }
    return redraw && redraws_;
}

int PulsGraphs::TicksUntilDue(const GraphTickConfig& cfg) const {
    const int pulsTimer = std::max(cfg.pulsTimer, 1);
    // Mirrors the comparisons in Tick: from zeroed counters, pulsTimer 3 gives 121 and
    // respTimeDisp 40 gives 42. The floor of 1 covers a counter already past its limit.
    int due = std::max(1, pulsTimer * kTicksPerSecond + 1 - sampleCounter_);
    if (cfg.respTimeWanted) due = std::min(due, std::max(1, cfg.respTimeDisp - respCounter_ + 2));
    return due;
}

// Pass fewer ticks than TicksUntilDue returned, at most 41 after a 42, and let Tick handle the due
// one; nothing is checked here.
void PulsGraphs::Skip(int ticks, const GraphTickConfig& cfg) {
    sampleCounter_ += ticks;
    if (cfg.respTimeWanted) respCounter_ += ticks;
}

void PulsGraphs::RefreshDerived(int currentChannel) {
    auto& rt = graphs_[2].samples;
    const V24Shared& v = V24State();
    for (int i = 0; i < kGraphSamples; ++i) rt[static_cast<size_t>(i)] = v.respTime[i].load();
    auto& re = graphs_[3].samples;
    if (!IsLinkChannel(currentChannel)) {
        re.fill(0);
        return;
    }
    const auto& h = retries_[static_cast<size_t>(currentChannel)];
    // Walks back from the newest entry; adding kRetryHistory keeps the index from going negative,
    // so cyclic_ 5 with k = 6 reads entry 99.
    for (int k = 0; k < kRetryHistory; ++k)
        re[static_cast<size_t>(kGraphSamples - 1 - k)] =
            h[static_cast<size_t>((cyclic_ - k + kRetryHistory) % kRetryHistory)];
    // The 100 retry numbers fill indexes 1 to 100, so the oldest is repeated at index 0.
    re[0] = re[1];
}

bool PulsGraphs::Drawn(int graph, int currentChannel) const {
    const Settings& s = Cfg();
    if (!Graph(graph).shown) return false;
    switch (graph) {
        case 2:
            return portTwoSeen_;
        case 3:
            return s.TncRespTimeWanted != 0;
        case 4:
            return IsLinkChannel(currentChannel);
        default:
            return true;
    }
}

int PulsGraphs::Value(int graph, int i) const {
    const PulsGraph& g = Graph(graph);
    i = std::clamp(i, 0, kGraphSamples - 1);
    if (!g.filter) return g.samples[static_cast<size_t>(i)];
    int sum = 0;
    // Past the right edge the newest sample is repeated: i = 99 averages sample 99 and four times
    // sample 100.
    for (int k = i; k < i + 5; ++k)
        sum += g.samples[static_cast<size_t>(std::min(k, kGraphSamples - 1))];
    return sum / 5;
}

int PulsGraphs::Y(int graph, int value, const GraphRect& r) const {
    const int fs = FullScale(Graph(graph).fullScale);
    return r.bottom + std::min(value, fs) * r.height / fs;
}

std::vector<GraphPoint> PulsGraphs::Points(int graph, const GraphRect& r) const {
    std::vector<GraphPoint> out;
    out.reserve(kGraphSamples);
    for (int i = 0; i < kGraphSamples; ++i)
        out.push_back({r.left + r.width * i / (kGraphSamples - 1), Y(graph, Value(graph, i), r)});
    return out;
}

GraphMarkers PulsGraphs::Markers(int graph, const GraphRect& r) const {
    int highest = 0;
    long sum = 0;
    // Index 0 is left out, so the mean covers exactly 100 values, filtered ones if the filter is
    // on.
    for (int i = 1; i < kGraphSamples; ++i) {
        const int v = Value(graph, i);
        highest = std::max(highest, v);
        sum += v;
    }
    return {Y(graph, highest, r), Y(graph, static_cast<int>(sum / (kGraphSamples - 1)), r)};
}

std::string PulsGraphs::TextChart(int graph) const {
    const PulsGraph& g = Graph(graph);
    const int fs = FullScale(g.fullScale);
    std::array<std::string, kChartRows> rows;
    for (std::string& row : rows) {
        row.assign(kChartColumns, ' ');
        for (int c = 10; c < kChartColumns; c += 10) row[static_cast<size_t>(c - 1)] = ':';
    }
    for (int j = 0; j < kChartColumns - 1; ++j) {
        // The last column filled, j = 48, reads samples 97 and 98, and the fiftieth stays blank.
        // Raw samples are used, whatever the filter flag says.
        const int a = j * 100 / 49;
        const int b =
            (g.samples[static_cast<size_t>(a)] + g.samples[static_cast<size_t>(a + 1)]) / 2;
        // At scale 40 a mean of 20 gives top 4 and fills rows 4 to 9; a mean of 0 still fills the
        // bottom row.
        const int top = std::clamp(9 - b * 10 / fs, 0, kChartRows - 1);
        for (int row = top; row < kChartRows; ++row)
            rows[static_cast<size_t>(row)][static_cast<size_t>(j)] = static_cast<char>(g.fillChar);
    }
    std::string out;
    for (int row = 0; row < kChartRows; ++row) {
        const char right = row == 0 ? 'M' : row == kChartRows - 1 ? '0' : '|';
        out += "|" + rows[static_cast<size_t>(row)] + right;
        if (row < kChartRows - 1) out += "\r";
    }
    return out;
}

PulsGraphs& ThePulsGraphs() {
    static PulsGraphs g;
    return g;
}

std::string PulsTextChart(int graph) {
    return ThePulsGraphs().TextChart(graph);
}

GraphRect PlotRect(const GraphRect& area) {
    return {area.left + 7, area.bottom + 7, std::max(area.width - 15, 1),
            std::max(area.height - 15, 1)};
}

}  // namespace qv
