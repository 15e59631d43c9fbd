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

#include <QApplication>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <thread>

#include "app/StartUp.h"
#include "core/ChannelTable.h"
#include "display/TextBuffer.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

// Two KISS clients on one tcp port, each one's bytes passed to the other.
class KissCable {
  public:
    KissCable() {
        listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            listen(listen_, 2) != 0 ||
            getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        port_ = ntohs(a.sin_port);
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
    sim::SimProcess mailbox, tnc;
    ASSERT_TRUE(mailbox.Start(air + "clock 1997-03-12 14:55:00\nstation N0BBS mailbox\n"))
        << mailbox.Error();
    ASSERT_TRUE(tnc.Start(air + "tnc N0AAA channels=4 termecho=fast\n")) << tnc.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), tnc.SocketPath());
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    test::EnsureApp();
    {
        gui::GuiStartupHost host;
        ASSERT_EQ(StartUp(ParseCommandLine({"/N001"}), host), -1);
        ASSERT_TRUE(WaitFor(
            [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 15000));
        gui::SessionWindow* s1 = host.Session(1);
        ASSERT_NE(s1, nullptr);
        s1->show();

        test::TypeIntoNextDialog(QStringLiteral("C N0BBS"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([] { return Contains(BufferText(1), "Hello N0AAA"); }, 30000))
            << BufferText(1);
        ASSERT_TRUE(WaitFor([] { return gui::ChannelAcceptsInput(1); }, 10000));

        // "l" typed into channel 1: the mailbox's list comes back over the air.
        test::TypeIntoNextDialog(QString());
        QTest::keyClick(s1->Pane(), Qt::Key_L);
        EXPECT_TRUE(tnc.WaitSent("N0AAA", "l\r", 5000));
        EXPECT_TRUE(
            WaitFor([] { return Contains(BufferText(1), "Welcome to the simulator"); }, 30000))
            << BufferText(1);

        test::TypeIntoNextDialog(QStringLiteral("D"));
        QTest::keyClick(s1->Pane(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "DISCONNECTED"); }, 30000))
            << Channels().slot[1].statusText.str();

        // Both sides' frames, as the modem heard and sent them.
        for (const char* h : {"fm N0AAA to N0BBS ctl SABM+", "fm N0BBS to N0AAA ctl UA-",
                              "fm N0BBS to N0AAA ctl I00^", "fm N0AAA to N0BBS ctl DISC+"})
            EXPECT_TRUE(WaitFor([h] { return Contains(BufferText(0), h); }, 10000))
                << h << "\n"
                << BufferText(0);
        const sim::SimReply st = tnc.Command("status");
        EXPECT_NE(st.text.find(" broken 0 unparsed 0"), std::string::npos) << st.text;

        gui::PresetQuitDialog(true, 1);
        EXPECT_TRUE(host.Control()->RequestQuit(false));
        ShutDown(host);
    }
    std::filesystem::current_path(oldDir);
}

}  // namespace
}  // namespace qv
