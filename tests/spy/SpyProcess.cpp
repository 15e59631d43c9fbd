/*
 * Starts QSPY with its standard streams on pipes and lets a test wait for its output or its end.
 * The constructor forks, hands over the prepared input and closes it, then leaves a thread to
 * drain the output pipe into output_ under m_. Callers poll copies of that string, while Wait
 * reaps the child once, joins the thread and remembers the result in exitCode_, where -2 means not
 * yet reaped.
 */
#include "SpyProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace qv::test {
namespace {

std::string QspyPath() {
    const char* dir = std::getenv("QV_BIN_DIR");
    return std::string(dir && *dir ? dir : ".") + "/QSPY";
}

}  // namespace

SpyProcess::SpyProcess(const std::vector<std::string>& args, const std::string& runtimeDir,
                       const std::string& input) {
    int outPipe[2], inPipe[2];
    // Close-on-exec keeps the original descriptors out of the started program; the dup2 copies on
    // 0, 1 and 2 do not carry the flag.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const std::string program = QspyPath();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        setsid();  // no controlling terminal: "CON" is standard output
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(outPipe[1], 2);
        if (chdir(runtimeDir.c_str()) != 0) _exit(126);
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        // LC_ALL and LC_CTYPE take precedence over LANG, so they have to go for the UTF-8 setting
        // to count.
        unsetenv("LC_ALL");
        unsetenv("LC_CTYPE");
        setenv("LANG", "C.UTF-8", 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // A child that ends before reading its input would otherwise kill the test with SIGPIPE; this
    // way the write just fails.
    signal(SIGPIPE, SIG_IGN);
    // The reader meets end of file only when no write end is left open, so the parent's copy must
    // go.
    close(outPipe[1]);
    close(inPipe[0]);
    if (!input.empty()) (void)!write(inPipe[1], input.data(), input.size());
    close(inPipe[1]);
    out_ = outPipe[0];
    reader_ = std::thread([this] {
        char buf[4096];
        for (;;) {
            ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) break;
            std::lock_guard<std::mutex> g(m_);
            output_.append(buf, static_cast<size_t>(n));
        }
    });
}

SpyProcess::~SpyProcess() {
    // A zero timeout kills a child that is still running, which also ends the reader's loop.
    if (exitCode_ == -2) Wait(0);
    if (reader_.joinable()) reader_.join();
    if (out_ >= 0) close(out_);
}

std::string SpyProcess::Output() {
    std::lock_guard<std::mutex> g(m_);
    return output_;
}

bool SpyProcess::WaitForOutput(const std::string& text, int timeoutMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int SpyProcess::Wait(int timeoutMs) {
    if (exitCode_ != -2) return exitCode_;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // A death by signal stays distinct from a normal exit 0: SIGSEGV, number 11, gives
            // 139.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > end) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            exitCode_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (reader_.joinable()) reader_.join();
    return exitCode_;
}

}  // namespace qv::test
