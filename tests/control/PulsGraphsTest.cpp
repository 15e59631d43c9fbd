// The throughput graphs: sampling by the main timer, the drawn values and
// points, and the ten-line text chart of //PULS.
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/RBuf.h"
#include "link/FrameReceiver.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

class Graphs : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetReceiver();
        ResetRBufs();
    }
    void Sample(const GraphTickConfig& cfg) {
        for (int tick = 0; tick <= cfg.pulsTimer * 40; ++tick) g.Tick(cfg);
    }
    FakeEnv env;
    PulsGraphs g;
};

TEST_F(Graphs, SamplesEveryPulsTimerTimesFortyPlusOneTicks) {
    const GraphTickConfig cfg{3, false, 40};
    Receiver().portCounter[1] = 300;
    Channels().slot[2].link.Retry = 4;
    int redraws = 0;
    for (int tick = 1; tick <= 120; ++tick) redraws += g.Tick(cfg);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(g.Tick(cfg));                 // tick 121
    EXPECT_EQ(g.Graph(1).samples[100], 100);  // 300 characters / 3 s
    EXPECT_EQ(g.Graph(1).samples[99], 0);
    EXPECT_EQ(Receiver().portCounter[1], 0u);  // restarted
    EXPECT_EQ(g.Retry(2, g.CyclicIndex()), 4);
    EXPECT_FALSE(g.PortTwoSeen());
    Receiver().portCounter[1] = 30;
    Receiver().portCounter[2] = 9;
    for (int tick = 1; tick <= 121; ++tick) redraws += g.Tick(cfg);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(g.Graph(1).samples[99], 100);  // moved one place to the left
    EXPECT_EQ(g.Graph(1).samples[100], 10);
    EXPECT_EQ(g.Graph(2).samples[100], 3);
    EXPECT_TRUE(g.PortTwoSeen());
    g.ClearHistories();
    EXPECT_EQ(g.Graph(1).samples[99], 0);
    EXPECT_EQ(g.Retry(2, 1), 0);
}

TEST_F(Graphs, ChannelCharactersPerSecondSinceTheLastSample) {
    const GraphTickConfig cfg{3, false, 40};
    WriteRBufBytes(1, std::string(90, 'x').data(), 90, kColRx);
    WriteRBufText(1, "echo", kColTx);  // sent text counts too
    WriteRBufBytes(0, std::string(30, 'm').data(), 30, kColInfo);
    Sample(cfg);
    EXPECT_EQ(g.ChannelCps(1), 31);
    EXPECT_EQ(g.ChannelCps(0), 10);
    EXPECT_EQ(g.ChannelCps(2), 0);
    // The next sample counts only what came since.
    WriteRBufBytes(1, std::string(15, 'y').data(), 15, kColRx);
    Sample(cfg);
    EXPECT_EQ(g.ChannelCps(1), 5);
    EXPECT_EQ(g.ChannelCps(0), 0);
    // Rings emptied anew count from zero, not as a wrapped difference.
    ResetRBufs();
    WriteRBufBytes(1, "abcdef", 6, kColRx);
    Sample(cfg);
    EXPECT_EQ(g.ChannelCps(1), 2);
    EXPECT_EQ(g.ChannelCps(kMaxSlots), 0);
}

TEST_F(Graphs, ResponseTimeRedrawsBetweenSamplesAndNoneAfterTheStop) {
    const GraphTickConfig cfg{60, true, 40};
    std::vector<int> at;
    for (int tick = 1; tick <= 130; ++tick)
        if (g.Tick(cfg)) at.push_back(tick);
    EXPECT_EQ(at, (std::vector<int>{42, 84, 126}));
    g.StopRedraws();
    for (int tick = 1; tick <= 130; ++tick) EXPECT_FALSE(g.Tick(cfg));
}

TEST_F(Graphs, FilteredValuesPointsAndMarkers) {
    PulsGraph& p = g.Graph(1);
    p.fullScale = 100;
    p.filter = true;
    for (int i = 0; i < kGraphSamples; ++i) p.samples[i] = static_cast<uint16_t>(i == 100 ? 50 : 0);
    EXPECT_EQ(g.Value(1, 95), 0);
    EXPECT_EQ(g.Value(1, 96), 10);   // 96..100: one 50
    EXPECT_EQ(g.Value(1, 100), 50);  // 101..104 repeat sample 100
    p.filter = false;
    p.samples[50] = 250;  // above full scale: clipped at the top
    const GraphRect r{10, 20, 200, 100};
    const std::vector<GraphPoint> pts = g.Points(1, r);
    ASSERT_EQ(pts.size(), 101u);
    EXPECT_EQ(pts[0].x, 10);
    EXPECT_EQ(pts[0].y, 20);
    EXPECT_EQ(pts[50].x, 110);
    EXPECT_EQ(pts[50].y, 120);
    EXPECT_EQ(pts[100].x, 210);
    EXPECT_EQ(pts[100].y, 70);
    const GraphMarkers m = g.Markers(1, r);
    EXPECT_EQ(m.highest, 120);
    EXPECT_EQ(m.average, 20 + 3 * 100 / 100);  // (250 + 50) / 100 = 3
    EXPECT_EQ(PlotRect({0, 0, 300, 100}).width, 285);
}

// The chart's rows as lines without the CRs.
std::vector<std::string> Rows(const std::string& chart) {
    std::vector<std::string> rows;
    size_t start = 0;
    for (;;) {
        const size_t cr = chart.find('\r', start);
        rows.push_back(chart.substr(start, cr - start));
        if (cr == std::string::npos) break;
        start = cr + 1;
    }
    return rows;
}

TEST_F(Graphs, TextChartHasTenRowsOfFiftyColumnsFilledFromTheSamples) {
    PulsGraph& p = g.Graph(1);
    p.fullScale = 100;
    p.fillChar = '#';
    // Column j + 1 shows the mean of samples j * 100 / 49 and the one after it.
    for (int i = 0; i < kGraphSamples; ++i) p.samples[i] = static_cast<uint16_t>(i < 50 ? 0 : 100);
    const std::string chart = g.TextChart(1);
    EXPECT_EQ(chart.back(), '0');  // the last line has no CR
    const std::vector<std::string> rows = Rows(chart);
    ASSERT_EQ(rows.size(), 10u);
    const std::string empty = "         :         :         :         :          ";
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 52u) << r;
        EXPECT_EQ(rows[r][0], '|');
        EXPECT_EQ(rows[r][51], r == 0 ? 'M' : r == 9 ? '0' : '|');
    }
    // Columns 1..24 (samples 0..48): zero, only the bottom row.
    // Column 25 (samples 48, 49 -> 0): bottom row; 26 (samples 51, 52): full.
    EXPECT_EQ(rows[0].substr(1, 50), std::string(25, ' ').replace(9, 1, ":").replace(19, 1, ":") +
                                         std::string(24, '#') + " ");
    EXPECT_EQ(rows[9].substr(1, 50), std::string(49, '#') + " ");
    // A half-scale mean tops out at row 4; above full scale stays at row 0.
    for (int i = 0; i < kGraphSamples; ++i) p.samples[i] = 50;
    std::vector<std::string> half = Rows(g.TextChart(1));
    EXPECT_EQ(half[3].substr(1, 50), empty);
    EXPECT_EQ(half[4].substr(1, 50), std::string(49, '#') + " ");
    for (int i = 0; i < kGraphSamples; ++i) p.samples[i] = 60000;
    EXPECT_EQ(Rows(g.TextChart(1))[0].substr(1, 49), std::string(49, '#'));
}

}  // namespace
}  // namespace qv::test
