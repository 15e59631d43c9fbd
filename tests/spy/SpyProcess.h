// QSPY as a child process: without a controlling terminal (so its console is
// standard output), with its own runtime directory, its output collected as
// it comes.
#pragma once
#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class SpyProcess {
  public:
    // runtimeDir becomes XDG_RUNTIME_DIR and the working directory.
    SpyProcess(const std::vector<std::string>& args, const std::string& runtimeDir,
               const std::string& input = "");
    ~SpyProcess();  // kills it if it still runs

    std::string Output();
    // Waits until the output contains text (real time).
    bool WaitForOutput(const std::string& text, int timeoutMs = 10000);
    // Exit code, or -1 when it had to be killed after timeoutMs.
    int Wait(int timeoutMs = 10000);

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::thread reader_;
    std::mutex m_;
    std::string output_;
    int exitCode_ = -2;
};

}  // namespace qv::test
