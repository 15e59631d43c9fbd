#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>
#include <thread>

extern char** environ;

namespace qv {
namespace {

struct Child {
    int pid;
    int pidfd;  // -1: polled with WNOHANG instead
};

// Without pidfds (old kernels) the reaper looks for ended children this often.
constexpr int kPollMs = 200;

class Reaper {
  public:
    void Watch(int pid) {
        std::lock_guard g(m_);
#ifdef SYS_pidfd_open
        int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
        int fd = -1;
#endif
        children_.push_back({pid, fd});
        // One reaper for the run: a detached thread is no longer joinable, so
        // that cannot tell whether it was started.
        if (!started_) {
            started_ = true;
            wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);  // set once, before the thread
            std::thread([this] { Run(); }).detach();         // lives as long as the program
        }
        if (wake_ >= 0) {
            const uint64_t one = 1;
            (void)!write(wake_, &one, sizeof one);
        }
    }
    void SetHandler(ChildEndHandler h) {
        std::lock_guard g(m_);
        handler_ = std::move(h);
    }

  private:
    void Run() {
        for (;;) {
            std::vector<pollfd> fds;
            bool polling = false;
            {
                std::lock_guard g(m_);
                fds.push_back({wake_, POLLIN, 0});
                for (const Child& c : children_) {
                    if (c.pidfd >= 0)
                        fds.push_back({c.pidfd, POLLIN, 0});
                    else
                        polling = true;
                }
            }
            const int timeout = polling || wake_ < 0 ? kPollMs : -1;
            if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) {
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            }
            if (fds[0].revents & POLLIN) {
                uint64_t n;
                (void)!read(wake_, &n, sizeof n);
            }
            ReapEnded();
        }
    }

    void ReapEnded() {
        std::vector<std::pair<int, int>> ended;
        ChildEndHandler handler;
        {
            std::lock_guard g(m_);
            for (size_t i = 0; i < children_.size();) {
                int status = 0;
                const int r = waitpid(children_[i].pid, &status, WNOHANG);
                if (r == 0) {
                    ++i;
                    continue;
                }
                int code = -1;
                if (r > 0 && WIFEXITED(status)) code = WEXITSTATUS(status);
                if (r > 0 && WIFSIGNALED(status)) code = 128 + WTERMSIG(status);
                ended.emplace_back(children_[i].pid, code);
                if (children_[i].pidfd >= 0) close(children_[i].pidfd);
                children_.erase(children_.begin() + static_cast<long>(i));
            }
            handler = handler_;
        }
        if (handler)
            for (auto [pid, code] : ended) handler(pid, code);
    }

    std::mutex m_;
    std::vector<Child> children_;
    ChildEndHandler handler_;
    int wake_ = -1;
    bool started_ = false;
};

Reaper& TheReaper() {
    static Reaper* r = new Reaper;  // its thread outlives static destruction
    return *r;
}

// The terminal's environment with the changes made: each change replaces
// every entry of its name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes) {
    auto nameOf = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view entry(*e);
        bool changed = false;
        for (const std::string& c : changes) changed |= nameOf(c) == nameOf(entry);
        if (!changed) env.emplace_back(entry);
    }
    for (const std::string& c : changes)
        if (c.find('=') != std::string::npos) env.push_back(c);
    return env;
}

}  // namespace

SpawnResult SpawnProgram(const std::vector<std::string>& argv, const std::string& workDir,
                         const std::vector<std::string>& envChanges) {
    SpawnResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = ENOENT;
        return result;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    // The TNC's socket, the pipes and the logs stay the terminal's.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    // The reaper must know the child before it can end; the lock of Watch is
    // taken after the start, and a child that has already ended is reaped
    // by its first look all the same.
    pid_t pid = 0;
    std::vector<std::string> envText;
    std::vector<char*> envp;
    if (!envChanges.empty()) {
        envText = ChildEnvironment(envChanges);
        for (std::string& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(),
                                envChanges.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        result.error = rc;
        return result;
    }
    result.pid = pid;
    TheReaper().Watch(pid);
    return result;
}

void SetChildEndHandler(ChildEndHandler handler) {
    TheReaper().SetHandler(std::move(handler));
}

}  // namespace qv
