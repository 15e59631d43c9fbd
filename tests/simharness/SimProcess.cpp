#include "simharness/SimProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tncsim/Words.h"

extern char** environ;

namespace qv::sim {

namespace {

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads one line from fd within the deadline; false on time-out or end.
bool ReadLine(int fd, std::string& buf, std::string& line, int64_t deadline) {
    for (;;) {
        size_t nl = buf.find('\n');
        if (nl != std::string::npos) {
            line = buf.substr(0, nl);
            buf.erase(0, nl + 1);
            return true;
        }
        int64_t left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char tmp[4096];
        ssize_t n = read(fd, tmp, sizeof tmp);
        if (n <= 0) return false;
        buf.append(tmp, static_cast<size_t>(n));
    }
}

// One quoted word of the control syntax back to its bytes.
std::string Unquote(const std::string& q) {
    std::vector<std::string> words;
    std::string error;
    if (!tncsim::SplitWords(q, words, error) || words.empty()) return q;
    return words[0];
}

}  // namespace

SimProcess::SimProcess() {
    const char* base = std::getenv("TMPDIR");
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tncsim-XXXXXX";
    std::vector<char> b(tmpl.begin(), tmpl.end());
    b.push_back('\0');
    if (mkdtemp(b.data())) dir_ = b.data();
}

SimProcess::~SimProcess() {
    Stop();
    if (!dir_.empty()) {
        // The directory is ours alone and flat: scenario, sockets, files a test put there.
        if (DIR* d = opendir(dir_.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") unlink((dir_ + "/" + n).c_str());
            }
            closedir(d);
        }
        rmdir(dir_.c_str());
    }
}

std::string SimProcess::Quote(const std::string& bytes) {
    return tncsim::Quote(bytes);
}

bool SimProcess::Start(const std::string& scenario, const SimOptions& opt) {
    if (dir_.empty()) {
        error_ = "no temporary directory";
        return false;
    }
    std::string scn = dir_ + "/scenario.scn";
    std::ofstream(scn, std::ios::binary) << scenario;
    // One socket per "tnc" definition line.
    std::istringstream in(scenario);
    size_t tncs = 0;
    for (std::string l; std::getline(in, l);) {
        std::istringstream w(l);
        std::string a, b, c;
        w >> a >> b >> c;
        bool action = c == "mute" || c == "garble" || c == "reset" || c == "inject" ||
                      c == "status" || c == "transcript";
        if (a == "tnc" && !b.empty() && !action) ++tncs;
    }
    const char* binDir = std::getenv("QV_BIN_DIR");
    std::string exe = std::string(binDir && *binDir ? binDir : ".") + "/tncsim";
    control_ = dir_ + "/ctl.sock";
    std::vector<std::string> args = {exe, "--control", control_};
    sockets_.clear();
    for (size_t i = 0; i < tncs; ++i) {
        sockets_.push_back(dir_ + "/tnc" + std::to_string(i + 1) + ".sock");
        args.push_back("--socket");
        args.push_back(sockets_.back());
    }
    if (opt.pty) args.push_back("--pty");
    if (opt.fast) args.push_back("--fast");
    for (const auto& a : opt.extraArgs) args.push_back(a);
    args.push_back(scn);

    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 1);
    // Its complaints go to a log beside the scenario, which nobody has to keep reading.
    std::string log = dir_ + "/tncsim.log";
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        pid_ = -1;
        error_ = "cannot start " + exe + ": " + std::strerror(rc);
        return false;
    }
    outFd_ = pipeFds[0];
    std::string buf, line;
    int64_t deadline = NowMs() + 10000;
    ptys_.assign(tncs, "");
    size_t ptyIndex = 0;
    while (ReadLine(outFd_, buf, line, deadline)) {
        if (line == "ready") {
            // Nothing more comes on stdout; closing it means tncsim never blocks on it.
            close(outFd_);
            outFd_ = -1;
            return Connect();
        }
        if (line.find(" pty ") != std::string::npos && ptyIndex < ptys_.size())
            ptys_[ptyIndex++] = line.substr(line.rfind(' ') + 1);
    }
    std::ifstream logFile(log);
    std::string said, l;
    while (std::getline(logFile, l))
        if (said.empty() && l.rfind("tncsim: ", 0) == 0) said = l;
    error_ = said.empty() ? "tncsim did not get ready" : said;
    Stop();
    return false;
}

bool SimProcess::Connect() {
    ctlFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, control_.c_str(), sizeof a.sun_path - 1);
    if (connect(ctlFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        error_ = "cannot reach the control socket";
        Stop();
        return false;
    }
    return true;
}

bool SimProcess::Attach(const std::string& controlPath) {
    Stop();
    control_ = controlPath;
    return Connect();
}

void SimProcess::Stop() {
    if (ctlFd_ >= 0) close(ctlFd_);
    ctlFd_ = -1;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int st = 0;
        for (int i = 0; i < 200; ++i) {
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            usleep(10000);
        }
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &st, 0);
        }
    }
    pid_ = -1;
    if (outFd_ >= 0) close(outFd_);
    outFd_ = -1;
    ctlBuf_.clear();
}

std::string SimProcess::SocketPath(size_t tnc) const {
    return tnc < sockets_.size() ? sockets_[tnc] : "";
}
std::string SimProcess::PtyPath(size_t tnc) const {
    return tnc < ptys_.size() ? ptys_[tnc] : "";
}

SimReply SimProcess::Command(const std::string& line, int timeoutMs) {
    SimReply r;
    if (ctlFd_ < 0) {
        r.text = "tncsim is not running";
        return r;
    }
    std::string out = line + "\n";
    if (send(ctlFd_, out.data(), out.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(out.size())) {
        r.text = "control socket write failed";
        return r;
    }
    int64_t deadline = NowMs() + timeoutMs;
    std::string l;
    while (ReadLine(ctlFd_, ctlBuf_, l, deadline)) {
        if (l == "OK" || l.rfind("OK ", 0) == 0) {
            r.ok = true;
            if (l.size() > 3) r.text += l.substr(3);
            return r;
        }
        if (l.rfind("ERR", 0) == 0) {
            r.text = l.size() > 4 ? l.substr(4) : "error";
            return r;
        }
        r.text += l + "\n";
    }
    r.text = "no answer from tncsim";
    return r;
}

SimReply SimProcess::StationConnect(const std::string& station, const std::string& target,
                                    const std::string& via) {
    return Command(station + " connect " + target + (via.empty() ? "" : " via " + via));
}
SimReply SimProcess::StationSend(const std::string& station, const std::string& text) {
    return Command(station + " send " + Quote(text));
}
SimReply SimProcess::StationSendRaw(const std::string& station, const std::string& bytes) {
    return Command(station + " sendraw " + Quote(bytes));
}
SimReply SimProcess::StationDisconnect(const std::string& station) {
    return Command(station + " disconnect");
}
SimReply SimProcess::StationSendFile(const std::string& station, const std::string& type,
                                     const std::string& name, size_t size, int parts) {
    return Command(station + " sendfile " + type + " " + Quote(name) +
                   " size=" + std::to_string(size) + " parts=" + std::to_string(parts));
}
std::string SimProcess::Received(const std::string& station) {
    SimReply r = Command("received " + station);
    if (!r.ok) return "";
    std::string t = r.text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return Unquote(t);
}
SimReply SimProcess::InjectUi(const std::string& from, const std::string& to,
                              const std::string& text) {
    return Command("ui " + from + " " + to + " " + Quote(text));
}
SimReply SimProcess::InjectMonitor(const std::string& tnc, int code, const std::string& text) {
    return Command("tnc " + tnc + " inject " + std::to_string(code) + " " + Quote(text));
}
SimReply SimProcess::StopAnswering(const std::string& tnc, bool stop) {
    return Command("tnc " + tnc + " mute " + (stop ? "on" : "off"));
}
SimReply SimProcess::Garble(const std::string& tnc, const std::string& mode) {
    return Command("tnc " + tnc + " garble " + mode);
}
SimReply SimProcess::ResetTnc(const std::string& tnc) {
    return Command("tnc " + tnc + " reset");
}

std::vector<SentFrame> SimProcess::Transcript(const std::string& tnc) {
    std::vector<SentFrame> out;
    SimReply r = Command("transcript " + tnc);
    if (!r.ok) return out;
    std::istringstream in(r.text);
    for (std::string l; std::getline(in, l);) {
        // <ms> H|T <channel> C|D "<body>"
        std::istringstream w(l);
        SentFrame f;
        std::string mode, kind;
        w >> f.ms >> mode >> f.channel >> kind;
        f.hostmode = mode == "H";
        f.command = kind == "C";
        size_t q = l.find('"');
        if (q != std::string::npos) f.body = Unquote(l.substr(q));
        out.push_back(f);
    }
    return out;
}

bool SimProcess::WaitSent(const std::string& tnc, const std::string& text, int timeoutMs,
                          int64_t sinceMs) {
    return Command("waitsent " + tnc + " " + Quote(text) + " timeout=" + std::to_string(timeoutMs) +
                       " since=" + std::to_string(sinceMs),
                   timeoutMs + 5000)
        .ok;
}

}  // namespace qv::sim
