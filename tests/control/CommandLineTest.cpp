/*
 * Runs argument lists through ParseCommandLine and compares the flags, ini file and module name it
 * returns.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace qv {
namespace {

TEST(CommandLineTest, SubstringCaseBlindLastWins) {
    // Three digits after /N make the module name, as /n850 gives QV_N850; four digits or none
    // leave it empty. /INI0 keeps QVLK.INI, and of /INI2 and /INI1 the later one counts.
    struct {
        std::vector<std::string> args;
        bool msg, quiet;
        std::string ini, module;
    } cases[] = {
        {{}, false, false, "QVLK.INI", "QV_N049"},
        {{"/n850"}, false, false, "QVLK.INI", "QV_N850"},
        {{"/N8500"}, false, false, "QVLK.INI", ""},
        {{"/N"}, false, false, "QVLK.INI", ""},
        {{"xx/msgyy"}, true, false, "QVLK.INI", "QV_N049"},
        {{"/INI2", "/INI1"}, false, false, "QVLK1.INI", "QV_N049"},
        {{"/quiet", "/ini3"}, false, true, "QVLK3.INI", "QV_N049"},
        {{"/N001", "/INI0"}, false, false, "QVLK.INI", "QV_N001"},
    };
    for (const auto& c : cases) {
        auto cl = ParseCommandLine(c.args);
        EXPECT_EQ(cl.msg, c.msg);
        EXPECT_EQ(cl.quiet, c.quiet);
        EXPECT_EQ(cl.iniFile, c.ini);
        EXPECT_EQ(cl.moduleName, c.module);
    }
}

}  // namespace
}  // namespace qv
