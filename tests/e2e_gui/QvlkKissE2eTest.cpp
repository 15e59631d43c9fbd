// QVLK on a KISS air: its TNC is a virtual TNC whose frames go through a KISS
// port, the mailbox is a second virtual TNC's station on another KISS port,
// and a cable of our own joins the two ports (what one sends to its modem the
// other hears, full duplex). QVLK connects from the command line, reads the
// mailbox's list, disconnects; the monitor shows both sides' frames.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "e2e_gui/KissMailboxSession.h"
#include "support/LoopbackListen.h"

namespace qv {
namespace {

// Two KISS clients on one tcp port, each one's bytes passed to the other.
class KissCable {
  public:
    KissCable() {
        listen_ = test::ListenOnLoopback(2, port_);
        if (listen_ < 0) return;
        thread_ = std::thread([this] { Run(); });
    }
    ~KissCable() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (int fd : {listen_, ends_[0], ends_[1]})
            if (fd >= 0) close(fd);
    }
    std::string Name() const { return "tcp:127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

  private:
    void Run() {
        char buf[4096];
        while (!stop_) {
            pollfd p[3] = {{listen_, POLLIN, 0}, {ends_[0], POLLIN, 0}, {ends_[1], POLLIN, 0}};
            if (poll(p, 3, 20) <= 0) continue;
            if (p[0].revents & POLLIN) {
                const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                int& slot = ends_[0] < 0 ? ends_[0] : ends_[1];
                if (slot >= 0) close(slot);
                slot = fd;
            }
            for (int side = 0; side < 2; ++side) {
                if (!(p[side + 1].revents & (POLLIN | POLLHUP)) || ends_[side] < 0) continue;
                const ssize_t n = read(ends_[side], buf, sizeof buf);
                if (n <= 0) {
                    close(ends_[side]);
                    ends_[side] = -1;
                    continue;
                }
                if (ends_[1 - side] >= 0) (void)!write(ends_[1 - side], buf, n);
            }
        }
    }
    int listen_ = -1;
    int ends_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(QvlkKissE2e, ConnectReadTheMailboxListDisconnectMonitorShowsBothSides) {
    KissCable cable;
    ASSERT_NE(cable.port(), 0);
    const std::string air = "air duplex=full kiss=" + cable.Name() + "\n";
    test::ConnectReadTheMailboxListDisconnect(air, air);
}

}  // namespace
}  // namespace qv
