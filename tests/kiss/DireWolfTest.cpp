// Two Dire Wolf soundcard modems joined by an audio cable made of files
// (support/DireWolfCable.h). The terminal's TNC is on one Dire Wolf's KISS
// port, a mailbox on the other's: connect, read the list, disconnect, with the
// monitor showing both sides' frames; then the first Dire Wolf restarts and
// the TNC says so and reconnects.
#include <gtest/gtest.h>

#include "../tncsim/HostWire.h"
#include "simharness/SimProcess.h"
#include "support/DireWolfCable.h"

namespace tncsim::test {
namespace {

using qv::sim::SimProcess;

std::vector<Answer> Monitor(Wire& w) {
    std::vector<Answer> items;
    for (int i = 0; i < 500; ++i) {
        Answer a = w.Cmd(0, "G");
        if (a.code <= 0) break;
        items.push_back(a);
    }
    return items;
}

bool Has(const std::vector<Answer>& items, const std::string& text) {
    for (const auto& a : items)
        if (a.body.find(text) != std::string::npos) return true;
    return false;
}

Answer WaitStatus(Wire& w, int ch, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
        Answer a = w.Cmd(ch, "G");
        if (a.code == 3) return a;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

TEST(DireWolf, MailboxThroughTwoModemsJoinedByAFileCable) {
    const std::string exe = qv::test::FindDirewolf();
    if (exe.empty()) GTEST_SKIP() << "direwolf is not installed (scripts/bootstrap.sh installs it)";
    qv::test::DireWolfCable cable(exe);
    ASSERT_TRUE(cable.Start()) << cable.Error();
    qv::test::Direwolf& dwa = cable.A();
    qv::test::Direwolf& dwb = cable.B();

    SimProcess a, b;
    ASSERT_TRUE(b.Start(dwb.AirLine() + "clock 1997-03-12 14:55:00\nstation N0BBS mailbox\n"))
        << b.Error();
    ASSERT_TRUE(a.Start(dwa.AirLine() + "tnc N0AAA termecho=fast\n")) << a.Error();
    Wire w(Wire::Unix(a.SocketPath()));
    BringIntoHostmode(w);
    EXPECT_EQ(w.Cmd(0, "m usic"), (Answer{0, 0, ""}));
    EXPECT_EQ(w.Cmd(0, "P 255"), (Answer{0, 0, ""}));  // the modem keys up without waiting
    EXPECT_EQ(w.Cmd(1, "C N0BBS"), (Answer{1, 0, ""}));
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
    std::string hello = w.PollText(1, 30);
    EXPECT_NE(hello.find("Hello N0AAA"), std::string::npos) << hello;
    EXPECT_EQ(w.Frame(1, false, "L\r"), (Answer{1, 0, ""}));
    std::string list = w.PollText(1, 30);
    EXPECT_NE(list.find("Welcome to the simulator"), std::string::npos) << list;
    EXPECT_EQ(w.Cmd(1, "D"), (Answer{1, 0, ""}));
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) DISCONNECTED fm N0BBS"}));

    // Our own frames and the mailbox's, heard through the modems.
    std::vector<Answer> mon = Monitor(w);
    EXPECT_TRUE(Has(mon, "fm N0AAA to N0BBS ctl SABM+"));
    EXPECT_TRUE(Has(mon, "fm N0BBS to N0AAA ctl UA-"));
    EXPECT_TRUE(Has(mon, "fm N0BBS to N0AAA ctl I00^ pid F0"));
    EXPECT_TRUE(Has(mon, "fm N0AAA to N0BBS ctl DISC+"));
    qv::sim::SimReply st = a.Command("status");
    EXPECT_NE(st.text.find(" up in "), std::string::npos) << st.text;
    EXPECT_NE(st.text.find(" broken 0 unparsed 0"), std::string::npos) << st.text;

    // Dire Wolf restarts: the TNC says so in the monitor and takes up the port again.
    dwa.Stop();
    ASSERT_TRUE(dwa.Start());
    bool back = false;
    std::vector<Answer> notes;
    for (int i = 0; i < 60 && !back; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const auto& n : Monitor(w)) notes.push_back(n);
        back = Has(notes, " reconnected");
    }
    EXPECT_TRUE(Has(notes, "KISS " + dwa.KissName() + " lost"));
    EXPECT_TRUE(back);
    w.Cmd(1, "C N0BBS");
    EXPECT_EQ(WaitStatus(w, 1, 30), (Answer{1, 3, "(1) CONNECTED to N0BBS"}));
    a.Stop();
    b.Stop();
}

}  // namespace
}  // namespace tncsim::test
