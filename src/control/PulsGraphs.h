// The "QRG-Puls" graphs of the control window: four sample histories, their
// sampling by the main timer, the point lists the window draws and the text
// chart of the remote command //PULS.
//
//   graph 1  characters per second heard on port 1
//   graph 2  the same on port 2 (drawn once a port-2 frame was seen)
//   graph 3  the TNC's response time (hundredths of a second)
//   graph 4  the retry count of the current channel
//
// Each holds 101 samples, index 100 the newest, and four spare ones behind
// it for the filter (a mean of five). Main thread only.
//
// A sample also takes each channel's characters per second: the characters
// written into its receive ring (received text, echoed sent text, status
// texts) since the last sample, from the ring's counter, which the ring's
// writers raise under the channel lock; only the last value seen is kept
// here, so that the counter keeps a single writer.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ChannelTable.h"

namespace qv {

inline constexpr int kGraphCount = 4;
inline constexpr int kGraphSamples = 101;
inline constexpr int kGraphSpare = 4;
inline constexpr int kRetryHistory = 100;
inline constexpr int kChartRows = 10;
inline constexpr int kChartColumns = 50;

struct PulsGraph {
    std::array<uint16_t, kGraphSamples + kGraphSpare> samples{};
    int fullScale = 10;  // at least 10
    bool filter = false;
    int colour = 0;
    uint8_t fillChar = 219;
    bool shown = false;
};

struct GraphPoint {
    int x = 0, y = 0;
};

// A rectangle with the bottom-left origin the drawing uses.
struct GraphRect {
    int left = 0, bottom = 0, width = 0, height = 0;
};

struct GraphMarkers {
    int highest = 0;  // y of the highest point
    int average = 0;  // y of the mean of the 100 newest samples
};

struct GraphTickConfig {
    int pulsTimer = 3;  // minutes / 100 ... seconds per sample
    bool respTimeWanted = false;
    int respTimeDisp = 40;
};

class PulsGraphs {
  public:
    PulsGraphs();
    // Full scales, filters, colours, fill characters and shown flags from
    // the settings (start-up and after the graph settings dialog).
    void Configure();
    // One main-timer tick: samples every PulsTimer x 40 + 1 ticks (port
    // counters taken and restarted, retry numbers stored), and with the
    // response time wanted a redraw every TncRespTimeDisp + 2 ticks between
    // samples. True when the graphs are to be redrawn.
    bool Tick(const GraphTickConfig& cfg);
    // Ticks from now (1 = the next) until Tick samples or redraws, and the
    // count of ticks in which it did neither.
    int TicksUntilDue(const GraphTickConfig& cfg) const;
    void Skip(int ticks, const GraphTickConfig& cfg);
    // A new newest sample; the others move one place to the left.
    void Append(int graph, uint16_t value);
    // The three histories (ports and retries) cleared: PulsTimer changed.
    void ClearHistories();
    // After the quit sequence's request: samples go on, no redraws.
    void StopRedraws() { redraws_ = false; }

    const PulsGraph& Graph(int graph) const { return graphs_[Index(graph)]; }
    PulsGraph& Graph(int graph) { return graphs_[Index(graph)]; }
    // The channel's characters per second of the last sample.
    int ChannelCps(int channel) const {
        return IsSlot(channel) ? channelCps_[static_cast<size_t>(channel)] : 0;
    }
    // Sample i (0..100) as drawn: with the filter the mean of i..i+4.
    int Value(int graph, int i) const;
    // Graph 3 from the V24 thread's history, graph 4 from the retries of the
    // channel, oldest first (before drawing).
    void RefreshDerived(int currentChannel);
    // Whether the graph is drawn now (its flag and its condition).
    bool Drawn(int graph, int currentChannel) const;
    bool PortTwoSeen() const { return portTwoSeen_; }
    int CyclicIndex() const { return cyclic_; }
    uint16_t Retry(int channel, int index) const { return retries_[channel][index]; }

    std::vector<GraphPoint> Points(int graph, const GraphRect& r) const;
    GraphMarkers Markers(int graph, const GraphRect& r) const;
    // The ten-line text chart (graph 1 or 2).
    std::string TextChart(int graph) const;

  private:
    static size_t Index(int graph) {
        return static_cast<size_t>(graph < 1 || graph > 4 ? 0 : graph - 1);
    }
    int Y(int graph, int value, const GraphRect& r) const;

    std::array<PulsGraph, kGraphCount> graphs_{};
    std::array<std::array<uint16_t, kRetryHistory>, kMaxSlots> retries_{};
    std::array<uint32_t, kMaxSlots> ringSeen_{};
    std::array<uint16_t, kMaxSlots> channelCps_{};
    int cyclic_ = 0;
    int sampleCounter_ = 0;
    int respCounter_ = 0;
    bool portTwoSeen_ = false;
    bool redraws_ = true;
};

PulsGraphs& ThePulsGraphs();

// The text chart of graph 1 or 2 of the program's graphs.
std::string PulsTextChart(int graph);

// The plot rectangle inside the graph area (3-D frame 5 to 7 pixels in,
// plot inset 7 left and bottom, 8 right and top).
GraphRect PlotRect(const GraphRect& area);

}  // namespace qv
