// The KISS framing and the AX.25 frame codec: round trips, a frame assembled
// by hand, and truncated, oversized and corrupted input.
#include <gtest/gtest.h>

#include <vector>

#include "tncsim/Ax25Codec.h"
#include "tncsim/KissCodec.h"

namespace tncsim {
namespace {

// Checks the KISS framing and the AX.25 codec down to single bytes. The KISS tests feed encoded or
// hand-made bytes to a decoder whose callback collects the finished frames; the AX.25 tests encode
// a frame, keep or damage its bytes, and decode them. Bytes takes int values, so zero bytes and
// values above 127 can be written without narrowing errors.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s += static_cast<char>(v);
    return s;
}

// The callback holds the address of this object, so a Collect has to stay where it was built; a
// copy would add its frames to the first one.
struct Collect {
    std::vector<KissFrame> frames;
    KissDecoder dec{[this](const KissFrame& f) { frames.push_back(f); }};
};

TEST(Kiss, EscapesRoundTripWithPortAndCommand) {
    const std::string payload = Bytes({0x00, 0xC0, 0xDB, 0xDC, 0xDD, 0xDB, 0xC0, 0xFF});
    const std::string wire = KissEncode(3, KissCommand::Data, payload);
    // The type byte 0x30 is port 3 in the upper half and command 0 in the lower. 0xC0 becomes DB
    // DC and 0xDB becomes DB DD, while a lone DC or DD passes as it is: eight payload bytes turn
    // into twelve.
    EXPECT_EQ(wire, Bytes({0xC0, 0x30, 0x00, 0xDB, 0xDC, 0xDB, 0xDD, 0xDC, 0xDD, 0xDB, 0xDD, 0xDB,
                           0xDC, 0xFF, 0xC0}));
    Collect c;
    // Noise before the first FEND, idle fill, and the frame fed a byte at a time.
    c.dec.Feed("xx\xC0\xC0");
    // This splits each escape pair over two Feed calls, so the decoder must remember a pending
    // escape between calls.
    for (char b : wire) c.dec.Feed(std::string_view(&b, 1));
    c.dec.Feed(KissEncode(0, KissCommand::TxDelay, Bytes({25})));
    ASSERT_EQ(c.frames.size(), 2u);
    EXPECT_EQ(c.frames[0].port, 3);
    EXPECT_EQ(c.frames[0].command, 0);
    EXPECT_EQ(c.frames[0].payload, payload);
    EXPECT_EQ(c.frames[1].command, 1);
    EXPECT_EQ(c.frames[1].payload, Bytes({25}));
    // Neither the noise nor the empty frames between FENDs count as broken.
    EXPECT_EQ(c.dec.Broken(), 0u);
}

TEST(Kiss, TypeBytesThatLookLikeFendOrFescAreEscaped) {
    // Port 12 data is 0xC0, port 13 command 11 is 0xDB.
    EXPECT_EQ(KissEncode(12, KissCommand::Data, "x"), Bytes({0xC0, 0xDB, 0xDC, 'x', 0xC0}));
    Collect c;
    c.dec.Feed(KissEncode(13, static_cast<KissCommand>(11), "y"));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_EQ(c.frames[0].port, 13);
    EXPECT_EQ(c.frames[0].command, 11);
}

TEST(Kiss, BrokenFramesAreCountedAndTheNextOneSurvives) {
    const std::string good = KissEncode(0, KissCommand::Data, "ok");
    // The type byte comes on top of the size limit: kKissMaxFrame + 1 bytes between the FENDs
    // pass, and one more is refused. The largest frame is made of zeros, so its type byte reads as
    // port 0, data.
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t broken;
    } cases[] = {
        {"bad escape", Bytes({0xC0, 0x00, 'a', 0xDB, 'b', 'c', 0xC0}), 1},
        {"escape cut by FEND", Bytes({0xC0, 0x00, 'a', 0xDB, 0xC0}), 1},
        {"oversized", "\xC0" + std::string(kKissMaxFrame + 2, 'x') + "\xC0", 1},
        {"largest allowed", "\xC0" + std::string(kKissMaxFrame + 1, '\0') + "\xC0", 0},
    };
    for (const auto& k : cases) {
        Collect c;
        c.dec.Feed(k.bytes);
        c.dec.Feed(good);
        EXPECT_EQ(c.dec.Broken(), k.broken) << k.name;
        ASSERT_FALSE(c.frames.empty()) << k.name;
        EXPECT_EQ(c.frames.back().payload, "ok") << k.name;
        // A broken frame is dropped and only the good one arrives; the largest allowed frame is
        // handed on as well, hence two.
        EXPECT_EQ(c.frames.size(), k.broken ? 1u : 2u) << k.name;
    }
}

TEST(Kiss, TruncatedFrameIsNeverHandedOnAndResetForgetsIt) {
    Collect c;
    std::string wire = KissEncode(0, KissCommand::Data, "half a frame");
    // Everything but the closing FEND, so the decoder is left in the middle of a frame.
    c.dec.Feed(wire.substr(0, wire.size() - 1));
    EXPECT_TRUE(c.frames.empty());
    c.dec.Reset();
    // After Reset() these bytes are noise before a FEND. Without it they would complete the old
    // frame as "half a framemore".
    c.dec.Feed("more\xC0");  // the old frame's tail after the line came back
    c.dec.Feed(KissEncode(0, KissCommand::Data, "next"));
    ASSERT_EQ(c.frames.size(), 1u);
    EXPECT_EQ(c.frames[0].payload, "next");
}

// Fills in both sequence numbers whatever the kind; a kind that does not carry them loses them on
// the wire, so the round trip compares MonitorHeader texts and not the fields. FRMR gets exactly
// three information bytes, as two are refused below.
AirFrame Frame(FrameKind k, bool command, bool pf, std::vector<Via> vias = {}) {
    AirFrame f;
    f.src = "N0AAA-15";
    f.dst = "N0BBB";
    f.vias = std::move(vias);
    f.kind = k;
    f.command = command;
    f.pf = pf;
    f.nr = 5;
    f.ns = 2;
    if (f.HasInfo()) f.info = "hello\r";
    if (k == FrameKind::FRMR) f.info = Bytes({0x11, 0x22, 0x33});
    return f;
}

TEST(Ax25, HandAssembledFrameEncodesAndDecodes) {
    // I frame N0AAA-1 > N0BB via DIG-2 (repeated), N(R)=3 N(S)=1, poll, command.
    const std::string bytes =
        Bytes({'N' << 1, '0' << 1, 'B' << 1, 'B' << 1, ' ' << 1, ' ' << 1, 0xE0,  //
               'N' << 1, '0' << 1, 'A' << 1, 'A' << 1, 'A' << 1, ' ' << 1, 0x62,  //
               'D' << 1, 'I' << 1, 'G' << 1, ' ' << 1, ' ' << 1, ' ' << 1, 0xE5,  //
               0x72,     0xF0,     'h',      'i'});
    AirFrame f;
    std::string why;
    ASSERT_TRUE(DecodeAx25(bytes, f, &why)) << why;
    EXPECT_EQ(MonitorHeader(f), "fm N0AAA-1 to N0BB via DIG-2* ctl I31+ pid F0");
    EXPECT_EQ(f.info, "hi");
    EXPECT_EQ(EncodeAx25(f), bytes);
}

TEST(Ax25, EveryFrameTypeRoundTrips) {
    std::vector<Via> eight;
    // Eight is the most that is accepted; nine are refused in the next test. Only the first three
    // are marked as repeated, so the mark must survive digi by digi.
    for (int i = 1; i <= 8; ++i) eight.push_back({"DIGI" + std::to_string(i), i <= 3});
    const FrameKind kinds[] = {FrameKind::I,    FrameKind::RR, FrameKind::RNR,  FrameKind::REJ,
                               FrameKind::SABM, FrameKind::UA, FrameKind::DISC, FrameKind::DM,
                               FrameKind::FRMR, FrameKind::UI};
    for (FrameKind k : kinds)
        for (bool command : {true, false})
            for (bool pf : {true, false})
                for (const auto& vias : {std::vector<Via>{}, eight}) {
                    AirFrame in = Frame(k, command, pf, vias), out;
                    std::string bytes = EncodeAx25(in), why;
                    ASSERT_TRUE(DecodeAx25(bytes, out, &why)) << MonitorHeader(in) << ": " << why;
                    EXPECT_EQ(MonitorHeader(out), MonitorHeader(in));
                    EXPECT_EQ(out.info, in.info) << MonitorHeader(in);
                }
}

TEST(Ax25, FramesThatDoNotParseAreRefused) {
    // Without digipeaters the addresses fill bytes 0 to 13, the control byte is 14, the pid of a
    // UI frame 15, and its information starts at 16. The cuts and changes below rest on these
    // positions.
    const std::string rr = EncodeAx25(Frame(FrameKind::RR, true, false));
    const std::string ui = EncodeAx25(Frame(FrameKind::UI, true, false));
    std::vector<Via> nine;
    for (int i = 1; i <= 9; ++i) nine.push_back({"D" + std::to_string(i), false});
    AirFrame nineDigis = Frame(FrameKind::UI, true, false);
    std::string nineBytes = EncodeAx25(nineDigis);  // without digis, then nine spliced in
    std::string digis;
    for (int i = 0; i < 9; ++i)
        digis += Bytes({'D' << 1, ('1' + i) << 1, 0x40, 0x40, 0x40, 0x40, i == 8 ? 0x61 : 0x60});
    // Byte 13 ends the source address. Its end bit must go, or the decoder would take the spliced
    // digipeaters for control and information bytes; only the ninth digi sets the bit again.
    nineBytes[13] = static_cast<char>(nineBytes[13] & ~1);
    nineBytes.insert(14, digis);
    std::string lowercase = rr;
    lowercase[0] = static_cast<char>('n' << 1);
    std::string gap = rr;  // "N0 BB"
    gap[2] = static_cast<char>(' ' << 1);
    std::string earlyEnd = rr;
    // Byte 6 is the last of the destination, so the address field now ends before the source.
    earlyEnd[6] = static_cast<char>(earlyEnd[6] | 1);
    auto withCtl = [&rr](int ctl) {
        std::string s = rr;
        s[14] = static_cast<char>(ctl);
        return s;
    };
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the source", rr.substr(0, 10)},
        {"no control byte", rr.substr(0, 14)},
        {"UI without pid", ui.substr(0, 15)},
        {"nine digipeaters", nineBytes},
        {"lower case call", lowercase},
        {"blank inside a call", gap},
        {"end mark on the destination", earlyEnd},
        {"SREJ", withCtl(0x0D)},
        {"SABME", withCtl(0x6F)},
        {"XID", withCtl(0xAF)},
        {"TEST", withCtl(0xE3)},
        {"information in RR", rr + "x"},
        {"information field too long", ui.substr(0, 16) + std::string(kAx25MaxInfo + 1, 'x')},
        {"FRMR cut short", withCtl(0x87) + "ab"},
    };
    for (const auto& c : cases) {
        AirFrame f;
        std::string why;
        EXPECT_FALSE(DecodeAx25(c.bytes, f, &why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
    AirFrame f;
    // The counterpart of "information field too long": exactly kAx25MaxInfo bytes still pass.
    EXPECT_TRUE(DecodeAx25(ui.substr(0, 16) + std::string(kAx25MaxInfo, 'x'), f));
    // Calls that cannot be addresses give no bytes at all.
    AirFrame bad = Frame(FrameKind::UI, true, false);
    bad.src = "TOOLONGCALL";
    EXPECT_EQ(EncodeAx25(bad), "");
    // A valid source again, so that the nine digipeaters are the only reason left to refuse.
    bad.src = "N0AAA";
    bad.vias = nine;
    EXPECT_EQ(EncodeAx25(bad), "");
}

}  // namespace
}  // namespace tncsim
