// A WA8DED TNC behind a 57 600 bit/s line, for the throughput of busy
// channels: each busy link channel holds an endless backlog of received frames.
// It sits on one end of a socket pair (the terminal's socket transport on
// the other) or on the master of a pseudo-terminal (the terminal's serial
// transport on the slave), and answers as the TNC does: exactly one answer per host
// frame, "G" on a link channel the next frame of up to 256 bytes (code 7),
// "G" on 255 the list of channels with something pending, "L" the link
// record, "V" the version, "JHOST" (the probe) "1", everything else code 0. Before
// ESC "JHOST 1" CR it is in terminal mode and answers nothing.
//
// Both directions are paced at the line rate: an answer starts once the
// host's frame has come in over the line, and its bytes leave one byte time
// after another (written in pieces of about a millisecond), so the
// terminal sees what a serial line would bring.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <thread>

namespace bench {

inline constexpr int kPacedChannels = 10;
inline constexpr double kLineBytesPerSecond = 57600.0 / 8;

struct PacedCounts {
    std::array<std::atomic<uint64_t>, kPacedChannels + 1> frames{};  // code 7 answers
    std::array<std::atomic<uint64_t>, kPacedChannels + 1> polls{};   // "G" asked
    std::atomic<uint64_t> generalPolls{0};                           // "G" on 255
    std::atomic<uint64_t> otherFrames{0};                            // L, data, commands
    std::atomic<uint64_t> bytesOut{0};                               // every byte sent to the host
    std::atomic<uint64_t> bytesIn{0};
    // Line time towards the host with no answer to send: waiting for the
    // host's next frame; gaps above 5 ms (the host had nothing queued).
    std::atomic<uint64_t> idleNs{0};
    std::atomic<uint64_t> longGaps{0};
};

class PacedTnc {
  public:
    // fd: the TNC's end of a connected stream socket pair or a pty master
    // (taken over);
    // channels 1..busy hold the backlog, the others nothing.
    PacedTnc(int fd, int frameBytes, int busy = kPacedChannels);
    ~PacedTnc();
    PacedTnc(const PacedTnc&) = delete;
    PacedTnc& operator=(const PacedTnc&) = delete;

    const PacedCounts& Counts() const { return counts_; }
    // Payload bytes of one frame.
    int FrameBytes() const { return frameBytes_; }

  private:
    void Run();

    int fd_;
    int frameBytes_;
    int busy_;
    PacedCounts counts_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace bench
