// One TNC on a KISS air, the modem played by the test: the TNC's parameters
// become the modem's settings, a frame for no link gets its DM, a frame that
// does not parse is counted and dropped, what the modem hears reaches the
// monitor, and T1 backs off on a real channel.
#include <gtest/gtest.h>

#include "../tncsim/HostDriver.h"
#include "tncsim/Ax25Codec.h"
#include "tncsim/KissAir.h"

namespace tncsim::test {
namespace {

// The modem: what the TNC sends, decoded again, with the time it was handed over.
class TestModem : public IAirPort {
  public:
    explicit TestModem(Sim& sim) : codec(sim.TheAir()), sim_(sim) {}
    void Send(const AirFrame& f) override {
        KissDecoder d([this](const KissFrame& k) {
            AirFrame g;
            ASSERT_TRUE(DecodeAx25(k.payload, g));
            sent.push_back({sim_.Events().Now(), MonitorHeader(g)});
        });
        d.Feed(codec.Encode(f));
    }
    void ModemParam(char name, int value) override { settings += codec.ModemParam(name, value); }
    void Hear(const AirFrame& f) {
        std::string bytes = KissEncode(0, KissCommand::Data, EncodeAx25(f));
        codec.Received(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    void HearBytes(const std::string& kiss) {
        codec.Received(reinterpret_cast<const uint8_t*>(kiss.data()), kiss.size());
    }
    KissAir codec;
    std::string settings;
    std::vector<std::pair<int64_t, std::string>> sent;

  private:
    Sim& sim_;
};

struct Fixture {
    Fixture() : modem((Load(sim, "air bitrate=1200 txdelay=0\ntnc N0AAA termecho=fast\n"), sim)) {
        sim.TheAir().SetPort(&modem);
        drv.EnterHostmode();
    }
    Sim sim;
    TestModem modem;
    HostDriver drv{sim, "N0AAA"};
};

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

TEST(KissAir, TncParametersBecomeTheModemsSettings) {
    Fixture fx;
    EXPECT_EQ(fx.drv.Cmd(0, "T 50").code, 0);
    EXPECT_EQ(fx.drv.Cmd(0, "P 255").code, 0);
    EXPECT_EQ(fx.drv.Cmd(0, "W 20").code, 0);
    EXPECT_EQ(fx.drv.Cmd(0, "F 300").code, 0);  // the link's own: nothing for the modem
    EXPECT_EQ(fx.modem.settings,
              Bytes({0xC0, 0x01, 50, 0xC0, 0xC0, 0x02, 255, 0xC0, 0xC0, 0x03, 20, 0xC0}));
    // After a reconnect the modem gets them all again, half duplex unless told otherwise.
    EXPECT_EQ(fx.modem.codec.ModemSettings(), fx.modem.settings + Bytes({0xC0, 0x05, 0, 0xC0}));
    fx.modem.codec.SetFullDuplex(true);
    EXPECT_EQ(fx.modem.codec.ModemSettings().substr(12), Bytes({0xC0, 0x05, 1, 0xC0}));
}

TEST(KissAir, HeardFramesReachTheMonitorAndUnknownLinksGetADm) {
    Fixture fx;
    EXPECT_EQ(fx.drv.Cmd(0, "m usic").code, 0);
    AirFrame poll;
    poll.src = "N0ZZZ-7";
    poll.dst = "N0AAA";
    poll.kind = FrameKind::RR;
    poll.command = poll.pf = true;
    fx.modem.Hear(poll);
    // A KISS frame whose AX.25 does not parse, and one for another port of the modem.
    fx.modem.HearBytes(KissEncode(0, KissCommand::Data, "garbage"));
    fx.modem.HearBytes(KissEncode(1, KissCommand::Data, EncodeAx25(poll)));
    fx.drv.Run(2000);
    ASSERT_EQ(fx.modem.sent.size(), 1u);
    EXPECT_EQ(fx.modem.sent[0].second, "fm N0AAA to N0ZZZ-7 ctl DM-");
    EXPECT_EQ(fx.modem.codec.NotParsed(), 1u);
    EXPECT_EQ(fx.modem.codec.Ignored(), 1u);
    EXPECT_EQ(fx.modem.codec.FramesIn(), 1u);
    std::vector<Answer> mon = fx.drv.Drain(0);
    ASSERT_GE(mon.size(), 2u);
    EXPECT_EQ(mon[0], (Answer{0, 4, "fm N0ZZZ-7 to N0AAA ctl RR0+"}));
}

TEST(KissAir, T1BacksOffByAQuarterPerRetryUpToTwice) {
    Fixture fx;
    EXPECT_EQ(fx.drv.Cmd(0, "F 100").code, 0);  // T1 = 2 x 1 s without digipeaters
    EXPECT_EQ(fx.drv.Cmd(0, "N 7").code, 0);
    EXPECT_EQ(fx.drv.Cmd(1, "C N0ZZZ").code, 0);
    fx.drv.Run(60000);
    std::vector<int64_t> at;
    for (const auto& [ms, header] : fx.modem.sent)
        if (header.find("SABM") != std::string::npos) at.push_back(ms);
    ASSERT_EQ(at.size(), 7u);
    // Each wait is T1 after the end of the SABM (its air time at 1200 bit/s is the same each time).
    AirFrame sabm;
    sabm.kind = FrameKind::SABM;
    const int64_t air = fx.sim.TheAir().DurationMs(sabm);
    const int64_t expected[] = {2000, 2500, 3000, 3500, 4000, 4000};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(at[i + 1] - at[i] - air, expected[i]) << i;
    std::vector<Answer> st = fx.drv.Drain(1);
    ASSERT_FALSE(st.empty());
    EXPECT_EQ(st.back(), (Answer{1, 3, "(1) LINK FAILURE with N0ZZZ"}));
}

}  // namespace
}  // namespace tncsim::test
