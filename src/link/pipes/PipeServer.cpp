#include "link/pipes/PipeServer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "core/Env.h"
#include "core/StatusMsg.h"
#include "platform/PeerCred.h"
#include "platform/SocketFile.h"

namespace qv {
namespace {

constexpr int kConnectAttempts = 11;
constexpr int kConnectRetryMs = 200;

bool IsBroken(int err) {
    return err == EPIPE || err == ECONNRESET || err == ENOTCONN;
}

}  // namespace

PipeServer::PipeServer(const PipeTexts& texts, std::atomic<int32_t>& connected)
    : texts_(texts), connected_(connected), wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PipeServer::~PipeServer() {
    Stop();
    if (wakeFd_ >= 0) close(wakeFd_);
}

void PipeServer::Report(const char* text, int code) {
    // At program end nobody reads the log any more; a stopped server stays quiet.
    if (text && !stop_) StatusMsg(text, code);
}

bool PipeServer::Start(const PipeOptions& options) {
    std::lock_guard<std::mutex> guard(startMutex_);
    if (busy_ || Connected()) return false;
    if (failedRc_ != 0 && options.path == failedPath_ && Clock().MonotonicMs() < retryAtMs_)
        return false;  // backing off
    if (thread_.joinable()) thread_.join();
    uint64_t drain = 0;
    if (wakeFd_ >= 0) (void)!read(wakeFd_, &drain, sizeof drain);
    stop_ = false;
    busy_ = true;
    try {
        thread_ = std::thread(&PipeServer::Run, this, options);
    } catch (const std::system_error& e) {
        busy_ = false;
        StatusMsg(texts_.exit, e.code().value());
        return false;
    }
    return true;
}

bool PipeServer::WaitStop(int ms) {
    if (stop_) return true;
    pollfd p{wakeFd_, POLLIN, 0};
    if (wakeFd_ >= 0) poll(&p, 1, ms);
    return stop_;
}

void PipeServer::Run(PipeOptions options) {
    const bool failedBefore = failedRc_ != 0 && options.path == failedPath_;
    if (!failedBefore) Report(texts_.wait, 0);
    SocketFile listener;
    int rc = OpenSocketFile(options.path, listener);
    if (rc != 0) {
        // Said once: a folder that is refused stays refused until someone
        // acts, and the automatic restarts must not fill the log.
        const bool again = failedBefore && rc == failedRc_;
        backoffMs_ = again ? std::min<int64_t>(backoffMs_ * 2, kMaxBackoffMs) : kFirstBackoffMs;
        retryAtMs_ = Clock().MonotonicMs() + backoffMs_;
        failedPath_ = options.path;
        failedRc_ = rc;
        if (!again) {
            Report(texts_.createFailed, rc);
            Report(texts_.exit, rc);
        }
        busy_ = false;
        return;
    }
    if (failedBefore) Report(texts_.wait, 0);  // served again
    failedRc_ = 0;
    {
        int client = -1;
        for (int attempt = 0; attempt < kConnectAttempts && client < 0 && !stop_; ++attempt) {
            pollfd p[2] = {{listener.fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
            int n = poll(p, 2, -1);
            if (stop_) break;
            if (n < 0 && errno == EINTR) {
                --attempt;
                continue;
            }
            int fd = accept4(listener.fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0 && PeerIsOwnUser(fd)) {
                client = fd;
                break;
            }
            rc = fd >= 0 ? EACCES : errno;
            if (fd >= 0) close(fd);
            WaitStop(kConnectRetryMs);
        }
        // One reader at a time: without the file, later readers wait for the
        // next server instead of hanging on a queue that nobody accepts.
        CloseSocketFile(listener);
        if (client >= 0) {
            rc = 0;
            Report(texts_.connected, 0);
            // The greeting goes out under the same lock that publishes the
            // connection, so no frame of V24Thread can come before it.
            std::lock_guard<std::mutex> guard(writeMutex_);
            conn_ = client;
            options_ = options;
            options_.retry = std::max(1, options_.retry);
            options_.retryWait = std::max(0, options_.retryWait);
            format_ = options.format;
            connected_ = 1;
            if (!options.greeting.empty())
                WriteLocked(options.greeting.data(), options.greeting.size());
        } else if (!stop_) {
            connected_ = 0;
            Report(texts_.connectError, rc);
        }
    }
    Report(texts_.exit, rc);
    busy_ = false;
}

bool PipeServer::Write(const void* data, size_t size) {
    if (!connected_) return false;
    std::lock_guard<std::mutex> guard(writeMutex_);
    if (conn_ < 0) return false;
    return WriteLocked(data, size);
}

bool PipeServer::WriteLocked(const void* data, size_t size) {
    int err = 0;
    for (int attempt = 1; attempt <= options_.retry; ++attempt) {
        if (closeRequested_) return false;  // Close() is waiting for us
        ssize_t n = send(conn_, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n >= 0 && static_cast<size_t>(n) == size) return true;
        err = n < 0 ? errno : -1;  // -1: written short
        // A reader that has gone never comes back to this socket.
        if (IsBroken(err) || attempt == options_.retry) break;
        if (options_.retryWait == 0) continue;
        if (options_.blockMode) {
            pollfd p{conn_, POLLOUT, 0};
            poll(&p, 1, options_.retryWait);
        } else {
            Clock().SleepMs(options_.retryWait);
        }
    }
    connected_ = 0;
    StatusMsg(texts_.writeError, err);
    CloseLocked();
    return false;
}

void PipeServer::CloseLocked() {
    if (conn_ >= 0) {
        shutdown(conn_, SHUT_RDWR);
        close(conn_);
    }
    conn_ = -1;
    connected_ = 0;
}

void PipeServer::Close() {
    closeRequested_ = true;
    {
        std::lock_guard<std::mutex> guard(writeMutex_);
        CloseLocked();
    }
    closeRequested_ = false;
}

bool PipeServer::Connected() {
    if (!connected_) return false;
    std::unique_lock<std::mutex> guard(writeMutex_, std::try_to_lock);
    if (!guard.owns_lock()) return true;  // a writer is busy with it
    if (conn_ < 0) return false;
    pollfd p{conn_, POLLRDHUP, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLRDHUP | POLLERR | POLLNVAL))) {
        StatusMsg(texts_.readerGone, 0);
        CloseLocked();
        return false;
    }
    return true;
}

void PipeServer::Stop() {
    std::lock_guard<std::mutex> guard(startMutex_);
    stop_ = true;
    uint64_t one = 1;
    if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
    Close();
}

}  // namespace qv
