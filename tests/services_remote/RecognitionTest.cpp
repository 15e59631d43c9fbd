// Recognition of remote lines: the command from c1..c3, the upper-cased
// first word and the argument.
#include <gtest/gtest.h>

#include "services/remote/RemoteCommand.h"

namespace qv::test {
namespace {

// Checks ParseRemoteLine by itself: it takes one line and returns the command, the line with its
// first word upper-cased, the argument and the binary mark, with no channel or setting involved.
// The first table covers which words select a command, the second case how the rest of the line is
// split.
TEST(RemoteRecognition, CommandsByTheirFirstCharacters) {
    // Some commands need one letter, others more. //D disconnects only when the word ends there,
    // so //DI and //DISC are unknown and //DIR lists files. //R needs something behind it, and the
    // two slashes must stand together.
    struct Case {
        const char* line;
        RemoteCmd cmd;
    } cases[] = {
        {"//quit", RemoteCmd::kQuit},      {"//Q", RemoteCmd::kQuit},
        {"//help me", RemoteCmd::kHelp},   {"//i", RemoteCmd::kInfo},
        {"//E text", RemoteCmd::kEcho},    {"//PULS 2", RemoteCmd::kPuls},
        {"//RING", RemoteCmd::kRing},      {"//RTT", RemoteCmd::kRtt},
        {"//vers full", RemoteCmd::kVers}, {"//V", RemoteCmd::kUnknown},
        {"//CSTAT", RemoteCmd::kCstat},    {"//CAT *.TXT", RemoteCmd::kCat},
        {"//DIR", RemoteCmd::kCat},        {"//DI", RemoteCmd::kUnknown},
        {"//READ A", RemoteCmd::kRead},    {"//R A", RemoteCmd::kRead},
        {"//RB A", RemoteCmd::kRead},      {"//RP A", RemoteCmd::kRead},
        {"//R", RemoteCmd::kUnknown},      {"//RX", RemoteCmd::kUnknown},
        {"//NAME Hans", RemoteCmd::kName}, {"//N", RemoteCmd::kUnknown},
        {"//WPRG", RemoteCmd::kWprg},      {"//W name", RemoteCmd::kWrite},
        {"//WRITE", RemoteCmd::kWrite},    {"//W", RemoteCmd::kWrite},
        {"//D", RemoteCmd::kDisc},         {"//d now", RemoteCmd::kDisc},
        {"//DISC", RemoteCmd::kUnknown},   {"//", RemoteCmd::kUnknown},
        {"//X", RemoteCmd::kUnknown},      {"/ /Q", RemoteCmd::kUnknown},
        {"//\x01", RemoteCmd::kUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRemoteLine(c.line).cmd, c.cmd) << c.line;
}

TEST(RemoteRecognition, FirstWordUpperCasedArgumentBehindTheBlanks) {
    RemoteLine r = ParseRemoteLine("//read   sub/File.txt  x");
    // Only the first word changes case; the file name keeps its own.
    EXPECT_EQ(r.line, "//READ   sub/File.txt  x");
    // The blanks before the argument go, while those inside it stay.
    EXPECT_EQ(r.argument, "sub/File.txt  x");
    EXPECT_FALSE(r.binary);
    // The B in the command word asks for a binary send, in either case.
    EXPECT_TRUE(ParseRemoteLine("//rb a").binary);
    EXPECT_EQ(ParseRemoteLine("//cat").argument, "");
    EXPECT_EQ(ParseRemoteLine("//cat   ").argument, "");
}

}  // namespace
}  // namespace qv::test
