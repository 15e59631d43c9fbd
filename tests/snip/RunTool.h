// Runs a program of the build as a child process and captures what it prints.
#pragma once
#include <string>
#include <vector>

namespace qv::test {

struct ToolRun {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out;    // standard output
    long maxRssKb = 0;
};

struct ToolOptions {
    std::string workDir = ".";
    std::string lang = "C.UTF-8";  // LANG of the child; LC_ALL and LC_CTYPE are cleared
    std::string stdinData;         // fed through a pipe
    unsigned umask = 022;
    long fileSizeLimit = -1;  // RLIMIT_FSIZE in bytes, -1 for none
};

// The path of a program in the bin directory (QV_BIN_DIR).
std::string ToolPath(const std::string& name);
ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                const ToolOptions& options = {});

}  // namespace qv::test
