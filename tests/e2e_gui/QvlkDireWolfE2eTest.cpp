// QVLK on two Dire Wolf modems joined by an audio cable made of files: its
// TNC is a virtual TNC on Dire Wolf A's KISS port, the mailbox a second
// virtual TNC's station on Dire Wolf B's. QVLK connects from the command line,
// reads the mailbox's list, disconnects; the monitor shows both sides' frames.
#include <gtest/gtest.h>

#include "e2e_gui/KissMailboxSession.h"
#include "support/DireWolfCable.h"

namespace qv {
namespace {

TEST(QvlkDireWolfE2e, ConnectReadTheMailboxListDisconnectMonitorShowsBothSides) {
    const std::string exe = test::FindDirewolf();
    if (exe.empty()) GTEST_SKIP() << "direwolf is not installed (scripts/bootstrap.sh installs it)";
    test::DireWolfCable cable(exe);
    ASSERT_TRUE(cable.Start()) << cable.Error();
    test::ConnectReadTheMailboxListDisconnect(cable.A().AirLine(), cable.B().AirLine());
}

}  // namespace
}  // namespace qv
