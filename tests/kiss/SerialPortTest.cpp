// A serial KISS device at a chosen line speed, on a pseudo-terminal: the
// slave is opened raw at the speed, frames go out as KISS bytes; a speed for
// a file that is no terminal is refused, as are speeds no line has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include "support/Fakes.h"
#include "tncsim/Air.h"
#include "tncsim/EventQueue.h"
#include "tncsim/KissPort.h"

namespace tncsim {
namespace {

TEST(KissSerial, ThePtyIsOpenedRawAtTheChosenSpeed) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    for (int baud : {9600, 115200}) {
        SCOPED_TRACE(baud);
        EventQueue ev;
        Air air(ev);
        KissPort port(air, slave);
        std::string note;
        port.note = [&note](const std::string& s) { note += s + "\n"; };
        port.SetBaud(baud);
        port.Tick(0);
        ASSERT_TRUE(port.Connected()) << note;
        termios t{};
        ASSERT_EQ(tcgetattr(master, &t), 0);
        EXPECT_EQ(cfgetospeed(&t), baud == 9600 ? B9600 : B115200);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    }
    close(master);

    qv::test::TempDir dir;
    qv::test::WriteFile(dir.File("plain"), "");
    EventQueue ev;
    Air air(ev);
    KissPort file(air, dir.File("plain"));
    std::string note;
    file.note = [&note](const std::string& s) { note += s; };
    file.SetBaud(9600);
    file.Tick(0);
    EXPECT_FALSE(file.Connected());
    EXPECT_NE(note.find("not a serial device"), std::string::npos) << note;

    for (int baud : {0, 1200, 115200}) EXPECT_TRUE(KissPort::ValidBaud(baud)) << baud;
    for (int baud : {-1, 300, 9601, 230400}) EXPECT_FALSE(KissPort::ValidBaud(baud)) << baud;
}

}  // namespace
}  // namespace tncsim
