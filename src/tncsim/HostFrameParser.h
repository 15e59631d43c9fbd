// WA8DED hostmode frames from the host, parsed one byte at a time as a real
// TNC does:
//   channel byte, info/cmd byte (1 command, any other value data), count byte
//   (number of bytes - 1), then 1..256 bytes. No terminator.
// A lost byte leaves the parser waiting inside a frame; the host regains step
// by sending single 0x01 bytes until an answer comes (five of them form the
// command 01 01 on channel 1, which the TNC refuses).
// Answers to the host:
//   code 0                       channel, 0
//   codes 1..5 (texts)           channel, code, text, 0
//   codes 6, 7 (information)     channel, code, count - 1, bytes
#pragma once
#include <cstdint>
#include <string>

namespace tncsim {

struct HostFrame {
    uint8_t channel = 0;
    bool command = false;
    std::string body;  // 1..256 bytes
};

class HostFrameParser {
  public:
    // Returns true when the byte completed a frame (then read Frame()).
    bool Feed(uint8_t b);
    const HostFrame& Frame() const { return frame_; }
    // True between the first byte of a frame and its last.
    bool InFrame() const { return state_ != kChannel; }
    void Reset() { state_ = kChannel; }

  private:
    enum State { kChannel, kCode, kCount, kBody };
    State state_ = kChannel;
    int want_ = 0;
    HostFrame frame_;
    HostFrame partial_;
};

// Encoders of the TNC's answers.
std::string AnswerCode0(uint8_t channel);
std::string AnswerText(uint8_t channel, uint8_t code, const std::string& text);
std::string AnswerInfo(uint8_t channel, uint8_t code, const std::string& bytes);

}  // namespace tncsim
