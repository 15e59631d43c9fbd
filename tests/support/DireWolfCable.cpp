/*
 * Runs two Dire Wolf processes back to back for tests that need real modems. The cable's
 * constructor makes the folder, two FIFOs and the ALSA configuration, and keeps a failure in
 * error_ for Start to report. Start brings up A, then B; each Direwolf picks a port, writes its
 * configuration, spawns the program and polls its log until the port answers. The port survives
 * Stop, so a modem can be restarted under the same KissName. Destruction stops both modems before
 * the FIFOs are closed and the folder is removed.
 */
#include "support/DireWolfCable.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

namespace qv::test {
namespace {

// A free port below 49152 (Dire Wolf takes no KISS port in the ephemeral range), drawn at
// random: suites that run side by side start at nearly the same time.
int FreeTcpPort() {
    static std::mt19937 pick{std::random_device{}()};
    std::uniform_int_distribution<int> range(20000, 48999);
    for (int tries = 0; tries < 1000; ++tries) {
        const int port = range(pick);
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        // Bound to every local address, so a port in use on just one of them counts as taken.
        // Closing the socket gives the port up again; a result of 0 means that 1000 draws found
        // none.
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        bool free = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (free) return port;
    }
    return 0;
}

bool Listening(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}

// A file that cannot be opened gives an empty string, and so does one with nothing after the
// offset, so a log can be polled from the start.
std::string ReadFrom(const std::string& path, std::streamoff from = 0) {
    std::ifstream f(path, std::ios::binary);
    f.seekg(from);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Tail(const std::string& path) {
    std::string t = ReadFrom(path);
    return t.size() > 2000 ? t.substr(t.size() - 2000) : t;
}

std::streamoff FileSize(const std::string& path) {
    std::error_code ec;
    const auto n = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<std::streamoff>(n);
}

}  // namespace

std::string FindDirewolf() {
    for (const char* d : {"/usr/bin/", "/usr/local/bin/"}) {
        std::string p = std::string(d) + "direwolf";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return "";
}

Direwolf::Direwolf(std::string exe, std::string dir, std::string name, std::string in,
                   std::string out)
    : exe_(std::move(exe)),
      dir_(std::move(dir)),
      name_(std::move(name)),
      in_(std::move(in)),
      out_(std::move(out)),
      port_(0) {}

void Direwolf::WriteConf() {
    std::ofstream(dir_ + "/" + name_ + ".conf")
        << "ADEVICE stdin " << out_ << "\nARATE 44100\nACHANNELS 1\nCHANNEL 0\nMYCALL "
        << "N0" << name_ << "\nMODEM 1200\nAGWPORT 0\nKISSPORT " << port_ << "\n";
}

Direwolf::~Direwolf() {
    Stop();
}

std::string Direwolf::KissName() const {
    return "tcp:127.0.0.1:" + std::to_string(port_);
}

std::string Direwolf::AirLine() const {
    return "air duplex=full kiss=" + KissName() + "\n";
}

bool Direwolf::Start() {
    // A port already chosen means a restart: the configuration on disk still names it, so only the
    // process has to be started.
    if (port_ != 0) return Spawn() == Outcome::Ready;
    // A port found free can be taken by another program before this modem binds it: then
    // another one.
    for (int tries = 0; tries < 10; ++tries) {
        port_ = FreeTcpPort();
        WriteConf();
        const Outcome o = Spawn();
        if (o == Outcome::Ready) return true;
        // A modem that lost its port still runs and must go before the next one is spawned,
        // because Spawn overwrites pid_. After Failed, another port would not help.
        Stop();
        if (o == Outcome::Failed) break;
    }
    // Back to 0, so that the next Start draws a port again instead of taking this for a restart.
    port_ = 0;
    return false;
}

Direwolf::Outcome Direwolf::Spawn() {
    // Opened for reading and writing, so that neither side waits for the other's open.
    int in = open(in_.c_str(), O_RDWR | O_CLOEXEC);
    std::string log = dir_ + "/" + name_ + ".log";
    int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (in < 0 || out < 0) {
        if (in >= 0) close(in);
        if (out >= 0) close(out);
        return Outcome::Failed;
    }
    // The log is appended to across restarts; reading from its present end keeps an earlier run's
    // ready line from being taken for this one's.
    const std::streamoff logStart = FileSize(log);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in, 0);
    posix_spawn_file_actions_adddup2(&fa, out, 1);
    posix_spawn_file_actions_adddup2(&fa, out, 2);
    std::string conf = dir_ + "/" + name_ + ".conf", home = "HOME=" + dir_;
    std::vector<std::string> args = {exe_, "-c", conf, "-t", "0", "-q", "hd", "stdin"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // ALSA reads the cable's devices from $HOME/.asoundrc.
    std::vector<char*> env = {home.data(), nullptr};
    // The environment holds HOME alone; nothing of the caller's own is passed on.
    int rc = posix_spawn(&pid_, exe_.c_str(), &fa, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&fa);
    close(in);
    close(out);
    if (rc != 0) {
        pid_ = -1;
        return Outcome::Failed;
    }
    // Its own words, since on a port already taken Dire Wolf runs on without it and another
    // program would answer on the port.
    const std::string ready =
        "Ready to accept KISS TCP client application 0 on port " + std::to_string(port_) + " ";
    // 100 rounds of 50 ms make the 5 s limit. The space at the end of the ready text keeps a port
    // from matching the start of a longer number.
    for (int i = 0; i < 100; ++i) {
        const std::string said = ReadFrom(log, logStart);
        if (said.find(ready) != std::string::npos && Listening(port_)) return Outcome::Ready;
        if (said.find("Bind failed") != std::string::npos) return Outcome::PortTaken;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            // The process is already reaped; with the old number left here, Stop could signal
            // another program that has been given it since.
            pid_ = -1;
            return Outcome::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return Outcome::Failed;
}

void Direwolf::Stop() {
    // Besides skipping a modem that is not running, this keeps -1 away from kill, which would take
    // it as every process it may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

DireWolfCable::DireWolfCable(const std::string& exe) {
    char tmpl[] = "/tmp/qv-direwolf-XXXXXX";
    if (!mkdtemp(tmpl)) {
        error_ = "no temporary folder";
        return;
    }
    dir_ = tmpl;
    if (mkfifo((dir_ + "/ab").c_str(), 0600) != 0 || mkfifo((dir_ + "/ba").c_str(), 0600) != 0) {
        error_ = "no FIFOs in " + dir_;
        return;
    }
    std::ofstream(dir_ + "/.asoundrc")
        << "pcm.toab { type file; slave.pcm \"null\"; file \"" << dir_ << "/ab\"; format raw; }\n"
        << "pcm.toba { type file; slave.pcm \"null\"; file \"" << dir_ << "/ba\"; format raw; }\n";
    // Held open on both ends, so that a Dire Wolf opening its output never waits for the other
    // one to start (or restart).
    holdAb_ = open((dir_ + "/ab").c_str(), O_RDWR | O_CLOEXEC);
    holdBa_ = open((dir_ + "/ba").c_str(), O_RDWR | O_CLOEXEC);
    // Crossed over: A plays to toab, which writes the FIFO ab that B reads as stdin, and B plays
    // to toba, which feeds ba to A.
    a_ = std::make_unique<Direwolf>(exe, dir_, "DWA", dir_ + "/ba", "toab");
    b_ = std::make_unique<Direwolf>(exe, dir_, "DWB", dir_ + "/ab", "toba");
}

DireWolfCable::~DireWolfCable() {
    a_.reset();
    b_.reset();
    for (int fd : {holdAb_, holdBa_})
        if (fd >= 0) close(fd);
    if (dir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

bool DireWolfCable::Start() {
    // The modems exist only if the constructor ran to its end, so its error must be checked before
    // a_ and b_ are used.
    if (!error_.empty()) return false;
    if (holdAb_ < 0 || holdBa_ < 0) {
        error_ = "cannot open the FIFOs in " + dir_;
        return false;
    }
    for (auto* m : {a_.get(), b_.get()})
        if (!m->Start()) {
            error_ = "a Dire Wolf did not start; its logs:\n" + Tail(dir_ + "/DWA.log") + "\n" +
                     Tail(dir_ + "/DWB.log");
            return false;
        }
    return true;
}

}  // namespace qv::test
