// One pipe served to one reader: a short-lived server thread creates the
// socket, waits for the reader and ends; writes come later from the thread
// that has something to send. The monitor and the map pipe are two of these
// with their own texts.
//
// Writes never block: every send is MSG_DONTWAIT, and a failed attempt waits
// at most retryWait ms before the next (block mode: until the socket has room,
// within the same bound), so one record costs the writer at most about
// retry x retryWait ms. After the last failed attempt the pipe is closed and a
// new server may be started.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace qv {

// The waits before a socket that could not be made is tried again.
inline constexpr int64_t kFirstBackoffMs = 1000;
inline constexpr int64_t kMaxBackoffMs = 30000;

// Status texts of one pipe; createFailed may be null (no message of its own).
struct PipeTexts {
    const char* wait;
    const char* createFailed;
    const char* connectError;
    const char* connected;
    const char* exit;
    const char* writeError;
    const char* readerGone;  // the reader hung up while nothing was written
};

struct PipeOptions {
    std::string path;        // the socket path (already mapped)
    bool blockMode = false;  // wait for room between attempts instead of sleeping
    int retry = 1;           // attempts per record, at least one
    int retryWait = 0;       // ms between attempts
    std::string greeting;    // first message after the connect, if any
    int format = 0;          // record format the writers build (monitor pipe)
};

class PipeServer {
  public:
    // connected is the shared flag that other threads test before writing.
    PipeServer(const PipeTexts& texts, std::atomic<int32_t>& connected);
    ~PipeServer();
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    // Starts the server thread. False, and nothing started, while a server
    // waits (busy) or a reader is connected (one reader at a time).
    bool Start(const PipeOptions& options);
    // One record in one message; false when not connected or when it failed
    // (the pipe is then closed).
    bool Write(const void* data, size_t size);
    // Disconnects and closes a connected pipe.
    void Close();
    // Close, end a waiting server and wait for its thread (program end).
    void Stop();

    bool Busy() const { return busy_; }
    // The format of the server that connected.
    int Format() const { return format_; }
    // Connected, after letting go of a reader that has hung up.
    bool Connected();

  private:
    void Run(PipeOptions options);
    bool WriteLocked(const void* data, size_t size);
    void CloseLocked();
    bool WaitStop(int ms);  // true when a stop was requested
    void Report(const char* text, int code);

    const PipeTexts& texts_;
    std::atomic<int32_t>& connected_;
    std::atomic<bool> busy_{false};
    std::atomic<int> format_{0};
    std::atomic<bool> stop_{false};
    std::atomic<bool> closeRequested_{false};
    int wakeFd_ = -1;  // eventfd: wakes a waiting server on Stop

    std::mutex startMutex_;  // Start and Stop
    std::thread thread_;

    // A socket that could not be made: the same failure again is not
    // reported, and the next start waits a growing time (kFirstBackoffMs
    // doubling up to kMaxBackoffMs). Written by the server thread before it
    // clears busy_, read by Start after it saw busy_ clear.
    int failedRc_ = 0;
    std::string failedPath_;
    int64_t backoffMs_ = 0;
    int64_t retryAtMs_ = 0;

    std::mutex writeMutex_;  // the connection's lifetime against writers
    int conn_ = -1;
    PipeOptions options_;  // of the server that connected
};

}  // namespace qv
