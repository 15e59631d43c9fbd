// QSPY's end of the monitor socket (format: platform/MonitorRecord.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::spy {

inline constexpr size_t kReadSize = 1024;

class MonitorClient {
  public:
    MonitorClient() = default;
    ~MonitorClient();
    MonitorClient(const MonitorClient&) = delete;
    MonitorClient& operator=(const MonitorClient&) = delete;

    // One try; false when there is no server, or one of another user.
    bool Open(const std::string& path);

    // Waits for the next message (longer ones are cut at kReadSize). Returns
    // its size (0 for an empty message or a failed read), or -1 when the
    // server has closed the socket.
    long Read(uint8_t* buffer);

    void Close();

  private:
    bool Connected() const;
    int fd_ = -1;
};

}  // namespace qv::spy
