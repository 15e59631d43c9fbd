// The command line of QVLK. Every argument is tested, case-insensitively,
// for containing each option (not a prefix test); later arguments win.
//   /MSG     status messages shown and logged
//   /QUIET   SoundEnabled off after the configuration is read
//   /INI0..3 configuration QVLK.INI, QVLK1.INI .. QVLK3.INI
//   /N       an argument of exactly 5 characters replaces the code page of
//            "QV_N049" with its characters 3 to 5; any other length leaves
//            the module name empty (loading then fails with its message)
#pragma once
#include <string>
#include <vector>

namespace qv {

struct CommandLine {
    bool msg = false;
    bool quiet = false;
    std::string iniFile = "QVLK.INI";
    std::string moduleName = "QV_N049";
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
CommandLine ParseCommandLine(int argc, char** argv);

}  // namespace qv
