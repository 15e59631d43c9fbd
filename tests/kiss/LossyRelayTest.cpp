// Two TNCs whose airs are KISS modems, joined by a relay that plays the radio
// channel between the modems: one frame at a time at the bit rate with the
// key-up delay, and a share of the frames lost (half of them gone, half cut
// short so that they no longer parse). Every byte must arrive once and in
// order; the throughput is printed against the channel's bit rate.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <random>

#include "../tncsim/HostDriver.h"
#include "tncsim/KissAir.h"

namespace tncsim::test {
namespace {

constexpr int kBitRate = 1200;
constexpr int kTxDelayMs = 300;
constexpr int64_t kStepMs = 10;

class Relay;

// The modem of one side: the frames its air sends go to the relay as KISS bytes.
class RelayPort : public IAirPort {
  public:
    RelayPort(Air& air, Relay& relay, int side) : codec(air), relay_(relay), side_(side) {}
    void Send(const AirFrame& f) override;
    void ModemParam(char, int) override {}
    KissAir codec;

  private:
    Relay& relay_;
    int side_;
};

class Relay {
  public:
    Relay(double loss, uint32_t seed) : loss_(loss), rng_(seed) {}
    void Join(RelayPort* a, RelayPort* b) { ports_[0] = a, ports_[1] = b; }
    void FromModem(int side, const std::string& kissBytes) {
        decoders_[side].Feed(kissBytes);
        for (auto& payload : frames_[side]) {
            // Half duplex: one frame at a time; a new sender keys up first.
            int64_t start = std::max(now_, busyUntil_);
            if (side != lastSender_ || busyUntil_ < now_) start += kTxDelayMs;
            int64_t bits = static_cast<int64_t>(payload.size() + 6) * 8 * 41 / 40;
            busyUntil_ = start + (bits * 1000 + kBitRate - 1) / kBitRate;
            lastSender_ = side;
            std::uniform_real_distribution<double> d(0.0, 1.0);
            ++carried;
            std::string delivered = payload;
            if (d(rng_) < loss_) {
                ++lost;
                if (d(rng_) < 0.5) continue;
                delivered = payload.substr(0, 10);  // a burst of noise cut it short
            }
            inFlight_.push_back({busyUntil_, 1 - side, delivered});
        }
        frames_[side].clear();
    }
    void RunUntil(int64_t t) {
        now_ = t;
        while (!inFlight_.empty() && inFlight_.front().at <= t) {
            Flight f = inFlight_.front();
            inFlight_.pop_front();
            std::string bytes = KissEncode(0, KissCommand::Data, f.payload);
            ports_[f.to]->codec.Received(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         bytes.size());
        }
    }
    uint64_t carried = 0, lost = 0;

  private:
    struct Flight {
        int64_t at;
        int to;
        std::string payload;
    };
    double loss_;
    std::mt19937 rng_;
    RelayPort* ports_[2] = {nullptr, nullptr};
    std::vector<std::string> frames_[2];
    KissDecoder decoders_[2] = {
        KissDecoder([this](const KissFrame& k) { frames_[0].push_back(k.payload); }),
        KissDecoder([this](const KissFrame& k) { frames_[1].push_back(k.payload); })};
    std::deque<Flight> inFlight_;
    int64_t now_ = 0, busyUntil_ = 0;
    int lastSender_ = -1;
};

void RelayPort::Send(const AirFrame& f) {
    relay_.FromModem(side_, codec.Encode(f));
}

struct Side {
    Side(const char* call, Relay& relay, int index)
        : port(sim.TheAir(), relay, index), drv((Load(sim, Scenario(call)), sim), call) {
        sim.TheAir().SetPort(&port);
        drv.EnterHostmode();
        drv.Cmd(0, "N 20");  // a bad channel wants more tries than the default
    }
    static std::string Scenario(const char* call) {
        return "air bitrate=" + std::to_string(kBitRate) +
               " txdelay=" + std::to_string(kTxDelayMs) + "\ntnc " + call +
               " channels=2 termecho=fast\n";
    }
    Sim sim;
    RelayPort port;
    HostDriver drv;
};

struct Outcome {
    std::string received, statusA;
    int64_t ms = 0;
    uint64_t carried = 0, lost = 0, unparsedAtA = 0, unparsedAtB = 0;
};

Outcome Transfer(double loss, const std::string& payload) {
    Relay relay(loss, 7);
    Side a("N0AAA", relay, 0), b("N0BBB", relay, 1);
    relay.Join(&a.port, &b.port);
    int64_t now = 0;
    auto step = [&] {
        now += kStepMs;
        a.drv.Run(kStepMs);
        b.drv.Run(kStepMs);
        relay.RunUntil(now);
    };
    EXPECT_EQ(a.drv.Cmd(1, "C N0BBB").code, 0);
    Outcome out;
    for (int i = 0; i < 60000 && out.statusA.empty(); ++i) {
        step();
        for (const auto& ans : a.drv.Drain(1))
            if (ans.code == 3) out.statusA = ans.body;
    }
    EXPECT_EQ(out.statusA, "(1) CONNECTED to N0BBB");
    for (size_t i = 0; i < payload.size(); i += 256)
        EXPECT_EQ(a.drv.Data(1, payload.substr(i, 256)).code, 0);
    const int64_t start = now;
    for (int i = 0; i < 2000000 && out.received.size() < payload.size(); ++i) {
        step();
        if (i % 10) continue;
        // The link must hold: no status but the incoming connect.
        for (const auto& ans : b.drv.Drain(1)) {
            if (ans.code == 7) out.received += ans.body;
            if (ans.code == 3 && ans.body != "(1) CONNECTED to N0AAA")
                ADD_FAILURE() << "N0BBB: " << ans.body;
        }
        for (const auto& ans : a.drv.Drain(1))
            if (ans.code == 3) ADD_FAILURE() << "N0AAA: " << ans.body;
    }
    out.ms = now - start;
    out.carried = relay.carried;
    out.lost = relay.lost;
    out.unparsedAtA = a.port.codec.NotParsed();
    out.unparsedAtB = b.port.codec.NotParsed();
    return out;
}

TEST(KissRelay, EveryByteOnceAndInOrderThroughALossyChannel) {
    std::string payload;
    for (int i = 0; payload.size() < 30000; ++i) payload += "line " + std::to_string(i) + "\r";
    for (double loss : {0.0, 0.1, 0.3}) {
        Outcome o = Transfer(loss, payload);
        ASSERT_EQ(o.received.size(), payload.size()) << "loss " << loss;
        EXPECT_TRUE(o.received == payload) << "loss " << loss;
        if (loss > 0) {
            EXPECT_GT(o.lost, 0u);
            EXPECT_GT(o.unparsedAtA + o.unparsedAtB, 0u) << "cut frames are counted";
        }
        double bps = static_cast<double>(payload.size()) * 8 * 1000 / static_cast<double>(o.ms);
        std::printf(
            "loss %2.0f %%: %zu bytes in %.1f s, %.0f bit/s of %d (%.0f %%), %llu of %llu frames "
            "lost, %llu not parsed\n",
            loss * 100, payload.size(), o.ms / 1000.0, bps, kBitRate, 100 * bps / kBitRate,
            static_cast<unsigned long long>(o.lost), static_cast<unsigned long long>(o.carried),
            static_cast<unsigned long long>(o.unparsedAtA + o.unparsedAtB));
    }
}

}  // namespace
}  // namespace tncsim::test
