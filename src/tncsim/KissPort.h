// The KISS modem a TNC's air goes out through: `tcp:HOST:PORT` (Dire Wolf's
// KISS server, port 8001 by default) or a serial device or pty (set raw, at
// the chosen line speed).
// Non-blocking; a modem that goes away (Dire Wolf restarting) is reconnected
// every two seconds, and both events are told through `note`.
#pragma once
#include <poll.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tncsim/KissAir.h"

namespace tncsim {

class KissPort : public IAirPort {
  public:
    static constexpr int64_t kRetryMs = 2000;
    // Output that waits for a stalled modem is bounded; frames beyond it are lost, as on air.
    static constexpr size_t kMaxPending = 64 * 1024;

    KissPort(Air& air, std::string name);
    ~KissPort() override;
    KissPort(const KissPort&) = delete;
    KissPort& operator=(const KissPort&) = delete;

    // True for a name of a form we can open ("tcp:HOST:PORT" or a path).
    static bool ValidName(const std::string& name, std::string& error);
    // A serial device's line speed (1200 ... 115200); 0 keeps the device's.
    static bool ValidBaud(int baud);
    void SetBaud(int baud) { baud_ = baud; }

    void AddPollFds(std::vector<pollfd>& fds);
    void HandleEvents(const std::vector<pollfd>& fds, int64_t nowMs);
    // Opens the modem when it is due (at once the first time); returns when to call again.
    int64_t Tick(int64_t nowMs);
    bool Connected() const { return fd_ >= 0 && !connecting_; }
    const std::string& Name() const { return name_; }
    KissAir& Codec() { return codec_; }
    uint64_t Dropped() const { return dropped_; }

    void Send(const AirFrame& f) override;
    void ModemParam(char name, int value) override;

    std::function<void(const std::string&)> note;

  private:
    bool Open(std::string& error);
    void Up();
    void Lost(const std::string& why, int64_t nowMs);
    void Queue(const std::string& bytes);
    void FlushOut(int64_t nowMs);

    KissAir codec_;
    std::string name_;
    int fd_ = -1;
    int baud_ = 0;
    bool connecting_ = false, wasUp_ = false, toldDown_ = false;
    int64_t retryAt_ = 0;
    std::string pending_;
    uint64_t dropped_ = 0;
    int index_ = -1;  // of our pollfd
};

}  // namespace tncsim
