// The TNC port: transport choice, pipe read rules, write retry, and the
// serial transport on a pseudo-terminal.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include "LinkFixture.h"
#include "platform/transport/SerialPort.h"
#include "platform/transport/SocketTransport.h"

namespace qv::test {
namespace {

using PortTest = LinkTest;

// The fixture has already opened the port with number 0, so the first four checks look at that
// open. The retry limits depend on the transport: a count of 30 at 100 ms for the pipe, 4 for a
// serial port.
TEST_F(PortTest, PortNumberZeroSelectsThePipe) {
    EXPECT_TRUE(openedPipe);
    EXPECT_EQ(openedName, "\\PIPE\\TFKISS");
    EXPECT_EQ(TncRetryCount(), 30);
    EXPECT_EQ(TncRetryDelayMs(), 100);
    // Port numbers count from 1 and the device names from 0, so 3 becomes /dev/ttyS2.
    Cfg().SerPortNr = 3;
    ASSERT_TRUE(OpenTnc());
    EXPECT_FALSE(openedPipe);
    EXPECT_EQ(openedName, "/dev/ttyS2");
    EXPECT_EQ(TncRetryCount(), 4);
    Cfg().SerDevName = "/dev/ttyUSB0";
    ASSERT_TRUE(OpenTnc());
    EXPECT_EQ(openedName, "/dev/ttyUSB0");
}

TEST_F(PortTest, OpenFailureShowsTheBoxAndClearsTheFlag) {
    SetTransportFactory([](bool, const std::string&) { return std::unique_ptr<ITransport>(); });
    EXPECT_FALSE(OpenTnc());
    EXPECT_EQ(Channels().flags.ConnectionOpen.load(), 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_NE(env.ui.calls[0].caption.find("\\PIPE\\TFKISS"), std::string::npos);
}

TEST_F(PortTest, PipeReadsNeverWait) {
    uint8_t buf[10];
    EXPECT_EQ(V24Read_N(buf, 10), 0);
    Feed({1, 2, 3});
    // Asking for 10 when 3 bytes wait gives those 3 at once, so callers must go by the returned
    // count.
    EXPECT_EQ(V24Read_N(buf, 10), 3);
    uint8_t b = 0;
    EXPECT_EQ(V24Read1(b), 0);
    EXPECT_EQ(status.Count("NMPIPE: V24Read1 error"), 0);
}

TEST_F(PortTest, GoneServerGivesStatusAndNothing) {
    peer->Hangup();
    uint8_t b = 0;
    EXPECT_EQ(V24Read1(b), 0);
    EXPECT_EQ(status.Count("NMPIPE: V24Read1 error"), 1);  // and one retry
    uint8_t buf[4];
    // The caller gets 0 here just as for an empty pipe; the -1 shows up only in the status
    // message. Code that must tell the two apart has to ask TncPeerGone.
    EXPECT_EQ(V24Read_N(buf, 4), 0);
    EXPECT_EQ(status.LastCode("NMPIPE: V24Read_N error"), -1);
}

TEST_F(PortTest, FailedBytesAreRetriedOnceAndCountAsWritten) {
    linkEnd->FailWrites(true);
    int64_t before = env.clock.MonotonicMs();
    EXPECT_EQ(V24WriteString("abc"), 3);
    // Three bytes, each with one retry after 20 ms, make 60 ms. The count returned is still 3, so
    // a caller cannot see the loss from it.
    EXPECT_EQ(env.clock.MonotonicMs() - before, 60);
    linkEnd->FailWrites(false);
    EXPECT_EQ(V24WriteString("de"), 2);
    // Only the second string arrives: failed bytes are gone, not kept for a later write.
    EXPECT_EQ(peer->Take(), Bytes("de"));
}

TEST_F(PortTest, AServerThatHasGoneIsNotWaitedForAndIsConnectedAnew) {
    // Every open hands out a fresh pair, like a driver that was restarted.
    std::vector<std::unique_ptr<MemoryEnd>> peers;
    SetTransportFactory([&](bool, const std::string&) -> std::unique_ptr<ITransport> {
        MemoryPair pair = MakeMemoryPair();
        peers.push_back(std::move(pair.peer));
        return std::move(pair.link);
    });
    ASSERT_TRUE(OpenTnc());
    ReopenSerialOnly();
    EXPECT_EQ(peers.size(), 1u) << "a live socket stays as it is";
    peers[0]->Hangup();
    uint8_t b = 0;
    EXPECT_EQ(V24Read1(b), 0);
    EXPECT_TRUE(TncPeerGone());
    int64_t before = env.clock.MonotonicMs();
    // Six bytes with a 20 ms retry each would cost 120 ms; with the peer known to be gone they
    // count as written at once.
    EXPECT_EQ(V24WriteString("abcdef"), 6);
    EXPECT_EQ(env.clock.MonotonicMs() - before, 0) << "no retry waits for a gone peer";
    ReopenSerialOnly();
    ASSERT_EQ(peers.size(), 2u);
    EXPECT_FALSE(TncPeerGone());
    EXPECT_EQ(V24WriteString("ok"), 2);
    EXPECT_EQ(peers[1]->Take(), Bytes("ok"));
    CloseTnc();
}

TEST(SerialPortTest, PseudoTerminalCarriesBytesBothWays) {
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    auto port = SerialPort::Open(name);
    ASSERT_TRUE(port);
    SerialLine line;
    MapSerialIds(line, 533, 521, 524, 527);
    EXPECT_EQ(line.baud, 57600);
    EXPECT_EQ(line.dataBits, 7);
    EXPECT_EQ(line.parity, 2);
    EXPECT_EQ(line.stopCode, 1);
    MapSerialIds(line, 999, 999, 999, 999);  // unknown ids leave it as it was
    EXPECT_EQ(line.baud, 57600);
    MapSerialIds(line, 518, 522, 523, 526);
    EXPECT_TRUE(port->Configure(line));
    port->SetTimeouts(100, 5);
    uint8_t out[] = {0, 1, 4, 'j', 'h', 'o', 's', 't'};
    EXPECT_EQ(port->Write(out, sizeof out), 8);
    uint8_t got[8] = {};
    ASSERT_EQ(::read(master, got, 8), 8);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 8), std::vector<uint8_t>(out, out + 8));
    // The reply has no line end, so a terminal in line mode would hold it back; it can be read
    // because the line is raw by now.
    uint8_t reply[] = {0, 1, '1', 0};
    ASSERT_EQ(::write(master, reply, 4), 4);
    uint8_t in[4] = {};
    EXPECT_EQ(port->Read(in, 4), 4);
    EXPECT_EQ(in[2], '1');
    // Nothing more: the read returns after the time-out (50 ms).
    EXPECT_EQ(port->Read(in, 1), 0);
    ::close(slave);
    ::close(master);
}

TEST_F(PortTest, WithoutPortInitTheLineKeepsItsSettingsButCarriesBytesRaw) {
    int master = -1, slave = -1;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);  // a fresh tty: cooked
    termios sys{};
    ASSERT_EQ(tcgetattr(slave, &sys), 0);
    // This speed differs from the 57600 that SerBaud 533 stands for, so the check at the end can
    // tell which of the two holds.
    cfsetospeed(&sys, B4800);
    cfsetispeed(&sys, B4800);
    ASSERT_EQ(tcsetattr(slave, TCSANOW, &sys), 0);
    SetTransportFactory({});
    Cfg().SerPortNr = 1;
    Cfg().SerDevName = name;
    Cfg().SerInitPort = 0;
    Cfg().SerBaud = 533;
    Cfg().SerReadTOut = 5;
    ASSERT_TRUE(OpenTnc());
    // On a cooked line the \r would arrive as \n and end the line, so the read would get 3 bytes
    // instead of these 4.
    ASSERT_EQ(::write(master, "ab\r\x01", 4), 4);
    uint8_t in[8] = {};
    EXPECT_EQ(V24Read_N(in, 4), 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(in), 4), "ab\r\x01");
    EXPECT_EQ(V24WriteString("\n"), 1);
    char back[8];
    // The read on the master would block if the byte never came, so wait for it first, for one
    // second at most.
    pollfd p{master, POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    EXPECT_EQ(::read(master, back, sizeof back), 1) << "no echo, no CR added";
    termios now{};
    ASSERT_EQ(tcgetattr(slave, &now), 0);
    EXPECT_EQ(cfgetospeed(&now), static_cast<speed_t>(B4800)) << "bit rate as the system set it";
    CloseTnc();
    ::close(slave);
    ::close(master);
}

// DTR is off only in the row whose first byte is 0, and rtsCts is on only in the row that sets
// 0x08 in the first byte together with 0x80 in the second. HandshakeBits works on the settings
// alone, so no port is opened.
TEST(SerialPortTest, HandshakeBytesMapToTermiosFlags) {
    struct Case {
        uint8_t f1, f2;
        bool rtsCts, ixon, ixoff, dtr, rts;
    } cases[] = {
        {2, 64, false, false, false, true, true},      // the defaults: DTR, RTS on
        {0, 3, false, true, true, false, false},       // fixed bytes: XON/XOFF both ways
        {0x09, 0x80, true, false, false, true, true},  // CTS out, RTS input handshake
        {1, 0x40, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SerialLine line;
        line.flag1 = c.f1;
        line.flag2 = c.f2;
        TermiosBits b = HandshakeBits(line);
        EXPECT_EQ(b.rtsCts, c.rtsCts);
        EXPECT_EQ(b.ixon, c.ixon);
        EXPECT_EQ(b.ixoff, c.ixoff);
        EXPECT_EQ(b.dtrOn, c.dtr);
        EXPECT_EQ(b.rtsOn, c.rts);
    }
}

TEST(SocketTransportTest, PeekReadsAndHangup) {
    int sv[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    // The transport takes over sv[0]; the test closes only its own end, sv[1].
    auto t = SocketTransport::Adopt(sv[0]);
    uint8_t buf[10];
    // 0 is an open socket with nothing to read and -1, further down, one whose other end has
    // closed. The two must stay distinct for a lost peer to be noticed.
    EXPECT_EQ(t->Read(buf, 10), 0);
    ASSERT_EQ(::write(sv[1], "abc", 3), 3);
    EXPECT_TRUE(t->WaitReadable(100));
    EXPECT_EQ(t->Read(buf, 10), 3);
    EXPECT_EQ(t->Write(reinterpret_cast<const uint8_t*>("xy"), 2), 2);
    ::close(sv[1]);
    EXPECT_EQ(t->Read(buf, 10), -1);
    EXPECT_FALSE(SocketTransport::Connect("tcp:nohost"));
    EXPECT_FALSE(SocketTransport::Connect("/nonexistent/qvlk-test.sock"));
}

}  // namespace
}  // namespace qv::test
