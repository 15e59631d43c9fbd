// The serial transport on termios. The port is opened existing-only,
// exclusive (TIOCEXCL), not inherited, in raw byte mode (no echo, line
// editing or CR/LF translation; bit rate, format and flow control as the
// system has them until Configure), and read with poll() so that the read
// time-out of the hostmode code (hundredths of a second) holds exactly.
//
// Line settings come from the identifiers the port dialog stores:
//   SerBaud      516 2400, 517 4800, 518 9600, 519 19200, 520 38400, 533 57600
//   SerDataBits  521 7, 522 8
//   SerParity    523 none, 525 odd, 524 even
//   SerStopBits  526 one stop bit, 527 two
// An identifier outside its table leaves that part as it was last set.
//
// The three handshake bytes of the original device control block map by
// their bits:
//   flag 1 (handshake):  bits 0-1 DTR mode (01 on, 00 off, else on);
//                        0x08 CTS output handshake -> CRTSCTS
//   flag 2 (flow):       0x01 automatic transmit flow (XON/XOFF) -> IXON,
//                        0x02 automatic receive flow -> IXOFF,
//                        bits 6-7 RTS mode (01 on, 00 off, 10 input handshake
//                        -> CRTSCTS)
//   flag 3 (time-outs):  read time-out processing; reads here always use the
//                        given time-out
// XON is 0x11, XOFF 0x13.
#pragma once
#include <memory>
#include <string>

#include "platform/transport/Transport.h"

namespace qv {

struct SerialLine {
    int baud = 9600;
    int dataBits = 8;
    int parity = 0;    // 0 none, 1 odd, 2 even
    int stopCode = 0;  // 0 one stop bit, 1 two
    uint8_t flag1 = 0, flag2 = 3, flag3 = 2;
};

// Applies the stored identifiers to `line`; unknown values leave their part.
void MapSerialIds(SerialLine& line, int baudId, int dataBitsId, int parityId, int stopBitsId);

// termios flags for a line (exposed for tests).
struct TermiosBits {
    bool rtsCts = false, ixon = false, ixoff = false;
    bool dtrOn = true, rtsOn = true;
};
TermiosBits HandshakeBits(const SerialLine& line);

class SerialPort final : public ITransport {
  public:
    // nullptr when the device cannot be opened (errno tells why).
    static std::unique_ptr<SerialPort> Open(const std::string& device);
    ~SerialPort() override;
    bool IsPipe() const override { return false; }
    int Write(const uint8_t* data, size_t len) override;
    int Read(uint8_t* buf, size_t wanted) override;
    bool WaitReadable(int ms) override;
    void SetTimeouts(int writeCs, int readCs) override;
    // Sets bit rate, line control and handshake; false when the system refused.
    bool Configure(const SerialLine& line);

  private:
    explicit SerialPort(int fd) : fd_(fd) {}
    int fd_;
    int writeCs_ = 100;
    int readCs_ = 200;
};

}  // namespace qv
