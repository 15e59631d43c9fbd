/*
 * Finds a built program and runs it as a child whose directory, umask, locale and file size limit
 * the caller sets. RunTool makes both pipes before the fork, so the child can put its ends on
 * standard input and output. The parent writes the input, closes that pipe to signal its end,
 * reads the output until it ends and then collects the exit status. Standard error is not
 * captured.
 */
#include "RunTool.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace qv::test {

std::string ToolPath(const std::string& name) {
    const char* dir = std::getenv("QV_BIN_DIR");
    if (dir && *dir) return std::string(dir) + "/" + name;
    // Run by hand: the programs lie beside the test.
    char self[4096];
    // readlink adds no terminating zero, so the returned length sets the string's size.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, n > 0 ? static_cast<size_t>(n) : 0);
    // Cuts after the last slash. With an empty path rfind gives npos, npos + 1 wraps to 0, and the
    // bare name is returned.
    return path.substr(0, path.rfind('/') + 1) + name;
}

ToolRun RunTool(const std::string& program, const std::vector<std::string>& args,
                const ToolOptions& options) {
    int outPipe[2];
    int inPipe[2];
    if (::pipe(outPipe) != 0 || ::pipe(inPipe) != 0) throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::dup2(inPipe[0], 0);
        ::dup2(outPipe[1], 1);
        ::close(inPipe[0]);
        ::close(inPipe[1]);
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        // A relative program path is resolved after this change of directory, so it counts from
        // workDir.
        if (::chdir(options.workDir.c_str()) != 0) ::_exit(126);
        ::umask(options.umask);
        if (options.fileSizeLimit >= 0) {
            struct rlimit rl {};
            rl.rlim_cur = rl.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
            ::setrlimit(RLIMIT_FSIZE, &rl);
            ::signal(SIGXFSZ, SIG_IGN);  // so that writes fail with EFBIG instead
        }
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_CTYPE");
        ::setenv("LANG", options.lang.c_str(), 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::signal(SIGPIPE, SIG_IGN);  // a child that exits early must not kill the test
    ::close(inPipe[0]);
    ::close(outPipe[1]);
    // Small inputs only: they fit the pipe, so writing first cannot dead-lock.
    if (!options.stdinData.empty() &&
        ::write(inPipe[1], options.stdinData.data(), options.stdinData.size()) < 0) {
        throw std::runtime_error("write to child failed");
    }
    ::close(inPipe[1]);

    ToolRun run;
    char buf[4096];
    for (;;) {
        // Reading comes before waiting, since a child that fills the pipe would otherwise never
        // exit.
        ssize_t n = ::read(outPipe[0], buf, sizeof buf);
        if (n <= 0) break;
        run.out.append(buf, static_cast<size_t>(n));
    }
    ::close(outPipe[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    // A child killed by signal 9 gives 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.maxRssKb = usage.ru_maxrss;
    return run;
}

}  // namespace qv::test
