/*
 * Drives a tty through termios, with poll() doing the waiting. Open takes the device and makes it
 * raw at once, while bit rate, format and handshake change only in Configure, from a SerialLine
 * that MapSerialIds can fill from stored identifiers. Read and Write loop over the non-blocking
 * descriptor and wait in WaitFd, using the limits kept by SetTimeouts.
 */
#include "platform/transport/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

namespace {

struct IdValue {
    int id;
    int value;
};
constexpr IdValue kBaud[] = {{516, 2400},  {517, 4800},  {518, 9600},
                             {519, 19200}, {520, 38400}, {533, 57600}};
constexpr IdValue kDataBits[] = {{521, 7}, {522, 8}};
constexpr IdValue kParity[] = {{523, 0}, {525, 1}, {524, 2}};
constexpr IdValue kStop[] = {{526, 0}, {527, 1}};

// Without a match `out` keeps its value, which is how an unknown identifier leaves its part of the
// line alone.
template <size_t N>
void Apply(const IdValue (&table)[N], int id, int& out) {
    for (const IdValue& e : table)
        if (e.id == id) out = e.value;
}

speed_t SpeedOf(int baud) {
    switch (baud) {
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        // 9600 has no case of its own; it shares this branch with rates outside the list.
        default:
            return B9600;
    }
}

bool WaitFd(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        int r = ::poll(&p, 1, ms);
        if (r < 0 && errno == EINTR) continue;
        // An error or hang-up reported without the requested event gives false, the same as a
        // time-out.
        return r > 0 && (p.revents & events);
    }
}

// Hostmode frames are binary: no line editing, echo, signals or CR/LF
// translation, whatever the tty was left with. Bit rate, character format
// and flow control stay as the system set them (they are ours to change only
// with SerInitPort).
void MakeRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return;
    // IXON and IXOFF are left out of this mask on purpose of keeping flow control as the system
    // set it; Configure changes them.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CREAD;
    // With both at zero the driver does not hold a read back for a byte count or timer, so the
    // time-outs come from poll() alone.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

void MapSerialIds(SerialLine& line, int baudId, int dataBitsId, int parityId, int stopBitsId) {
    Apply(kBaud, baudId, line.baud);
    Apply(kDataBits, dataBitsId, line.dataBits);
    Apply(kParity, parityId, line.parity);
    Apply(kStop, stopBitsId, line.stopCode);
}

// Example: flag1 0x09 and flag2 0x83 give DTR mode 1 and RTS mode 2, so DTR is on, CRTSCTS is
// used, and XON/XOFF works in both directions.
TermiosBits HandshakeBits(const SerialLine& line) {
    TermiosBits b;
    int dtrMode = line.flag1 & 0x03;
    int rtsMode = (line.flag2 >> 6) & 0x03;
    b.dtrOn = dtrMode != 0;
    b.rtsOn = rtsMode != 0;
    b.rtsCts = (line.flag1 & 0x08) != 0 || rtsMode == 2;
    b.ixon = (line.flag2 & 0x01) != 0;
    b.ixoff = (line.flag2 & 0x02) != 0;
    return b;
}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& device) {
    // O_NONBLOCK keeps the open from waiting for a carrier and makes a full output queue show up
    // as EAGAIN, which Write relies on. O_NOCTTY keeps the port from becoming the controlling
    // terminal.
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Others may neither read nor write the port while we hold it.
    ::ioctl(fd, TIOCEXCL);
    MakeRaw(fd);
    return std::unique_ptr<SerialPort>(new SerialPort(fd));
}

SerialPort::~SerialPort() {
    if (fd_ >= 0) ::close(fd_);
}

bool SerialPort::Configure(const SerialLine& line) {
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return false;
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, SpeedOf(line.baud));
    ::cfsetospeed(&t, SpeedOf(line.baud));
    // The settings start from what the port has now, so old size, parity, stop and flow bits must
    // be cleared before the new ones are set.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD | (line.dataBits == 7 ? CS7 : CS8);
    // Odd parity needs both bits; PARENB alone means even.
    if (line.parity == 1) t.c_cflag |= PARENB | PARODD;
    if (line.parity == 2) t.c_cflag |= PARENB;
    if (line.stopCode == 1) t.c_cflag |= CSTOPB;
    TermiosBits b = HandshakeBits(line);
    if (b.rtsCts) t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (b.ixon) t.c_iflag |= IXON;
    if (b.ixoff) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    bool ok = ::tcsetattr(fd_, TCSANOW, &t) == 0;
    int bits = TIOCM_DTR;
    ::ioctl(fd_, b.dtrOn ? TIOCMBIS : TIOCMBIC, &bits);
    bits = TIOCM_RTS;
    // Under CRTSCTS the driver moves RTS itself, so it is set by hand only without it.
    if (!b.rtsCts) ::ioctl(fd_, b.rtsOn ? TIOCMBIS : TIOCMBIC, &bits);
    return ok;
}

void SerialPort::SetTimeouts(int writeCs, int readCs) {
    writeCs_ = writeCs;
    readCs_ = readCs;
}

// A time-out ends the loop with the count so far, possibly 0; -1 means an error before the first
// byte went out. The time-out applies to each wait, not to the whole call.
int SerialPort::Write(const uint8_t* data, size_t len) {
    size_t done = 0;
    while (done < len) {
        ssize_t n = ::write(fd_, data + done, len - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return done ? static_cast<int>(done) : -1;
        if (!WaitFd(fd_, POLLOUT, writeCs_ * 10)) break;
    }
    return static_cast<int>(done);
}

int SerialPort::Read(uint8_t* buf, size_t wanted) {
    size_t got = 0;
    while (got < wanted) {
        // The limit starts anew for each wait: 200 hundredths become 2000 ms before the first byte
        // and again before each later piece.
        if (!WaitFd(fd_, POLLIN, readCs_ * 10)) break;
        ssize_t n = ::read(fd_, buf + got, wanted - got);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            // Bytes already gathered are handed over first; -1 is returned only when there are
            // none.
            return got ? static_cast<int>(got) : -1;
        }
    }
    return static_cast<int>(got);
}

bool SerialPort::WaitReadable(int ms) {
    return WaitFd(fd_, POLLIN, ms);
}

}  // namespace qv
