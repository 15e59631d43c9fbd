// tncsim: the virtual TNC. See README.md for the command line, the scenario
// and the control commands.
#include <poll.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tncsim/ControlServer.h"
#include "tncsim/HostPort.h"
#include "tncsim/KissPort.h"
#include "tncsim/Sim.h"

using namespace tncsim;

namespace {

// A volatile sig_atomic_t may be written by a signal handler while the main loop reads it.
volatile sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}

// Used when the command line names no scenario file.
const char kDefaultScenario[] =
    "tnc N0AAA\n"
    "station N0BBS mailbox\n";

const char kUsage[] =
    "usage: tncsim [options] [scenario.scn]\n"
    "  --socket NAME   socket of the next TNC of the scenario (\\PIPE\\NAME, /path or "
    "tcp:HOST:PORT)\n"
    "  --pty           every TNC also gets a pseudo-terminal (its slave path is printed)\n"
    "  --control NAME  control socket\n"
    "  --kiss NAME     the air is a KISS modem: tcp:HOST:PORT (Dire Wolf: tcp:localhost:8001) or "
    "a serial device or pty\n"
    "  --baud N        line speed of a serial KISS device (1200 ... 115200; default: as it is)\n"
    "  --fast          virtual time jumps from event to event instead of following the clock\n"
    "  --run           run the scenario to its end, report the expectations and exit (0: all "
    "passed)\n"
    "  --quiet         print only the ready lines and errors\n";

// The steady clock does not jump when the system time is set. Its zero point is arbitrary, so main
// works only with differences from its start value.
int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Binary mode hands the bytes over unchanged. When the file cannot be opened, out keeps its old
// content.
bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// Sets up in the order of dependence: options, scenario, modem, host ports, control socket, then
// the event loop. Exit status 2 means bad options or a bad scenario, 1 a port that could not be
// opened or a failed expectation, 0 a normal end.
int main(int argc, char** argv) {
    std::vector<std::string> sockets;
    std::string control, scenarioPath, kiss, baud;
    bool allPty = false, fast = false, run = false, quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures the loop index by reference and moves it on, so the value is not read as the
        // next option.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tncsim: %s wants a value\n%s", a.c_str(), kUsage);
                std::exit(2);
            }
            into = argv[++i];
        };
        if (a == "--socket") {
            std::string s;
            value(s);
            sockets.push_back(s);
        } else if (a == "--control")
            value(control);
        else if (a == "--kiss")
            value(kiss);
        else if (a == "--baud")
            value(baud);
        else if (a == "--pty")
            allPty = true;
        else if (a == "--fast")
            fast = true;
        else if (a == "--run")
            run = true;
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "tncsim: unknown option %s\n%s", a.c_str(), kUsage);
            return 2;
        } else
            scenarioPath = a;
    }

    std::string scenario = kDefaultScenario;
    if (!scenarioPath.empty() && !ReadAll(scenarioPath, scenario)) {
        std::fprintf(stderr, "tncsim: cannot read %s\n", scenarioPath.c_str());
        return 2;
    }
    Sim sim;
    // Set before the scenario is loaded, so that messages logged during loading would come out
    // too.
    sim.log = [](const std::string& s) { std::fprintf(stderr, "tncsim: %s\n", s.c_str()); };
    std::string error;
    if (!sim.LoadScenario(scenario, error)) {
        std::fprintf(stderr, "tncsim: %s: %s\n",
                     scenarioPath.empty() ? "scenario" : scenarioPath.c_str(), error.c_str());
        return 2;
    }

    // A real air: the modem keeps the real time, so virtual time may not jump.
    if (kiss.empty()) kiss = sim.KissName();
    // Stays null without a KISS name; the loop tests it before each use.
    std::unique_ptr<KissPort> modem;
    if (!kiss.empty()) {
        if (fast) {
            std::fprintf(stderr, "tncsim: --fast does not go with a KISS modem\n");
            return 2;
        }
        if (!KissPort::ValidName(kiss, error)) {
            std::fprintf(stderr, "tncsim: %s\n", error.c_str());
            return 2;
        }
        modem = std::make_unique<KissPort>(sim.TheAir(), kiss);
        modem->Codec().SetFullDuplex(sim.KissFullDuplex());
        // The command line wins over the scenario. A typed 0 is refused separately below, because
        // atoi also returns 0 for text that is no number.
        const int speed = baud.empty() ? sim.KissBaud() : std::atoi(baud.c_str());
        if (!KissPort::ValidBaud(speed) || (!baud.empty() && speed == 0)) {
            std::fprintf(stderr,
                         "tncsim: --baud wants 1200 2400 4800 9600 19200 38400 57600 or 115200\n");
            return 2;
        }
        modem->SetBaud(speed);
        // Quiet mode silences only stderr; the monitor still gets the note.
        modem->note = [&sim, quiet](const std::string& s) {
            if (!quiet) std::fprintf(stderr, "tncsim: %s\n", s.c_str());
            sim.MonitorNote(s);
        };
        sim.portStatus = [&modem] {
            KissAir& c = modem->Codec();
            return "kiss " + modem->Name() + (modem->Connected() ? " up" : " down") + " in " +
                   std::to_string(c.FramesIn()) + " out " + std::to_string(c.FramesOut()) +
                   " broken " + std::to_string(c.Broken()) + " unparsed " +
                   std::to_string(c.NotParsed()) + " ignored " + std::to_string(c.Ignored()) +
                   " dropped " + std::to_string(modem->Dropped());
        };
        // The air receives a plain pointer; main keeps the ownership.
        sim.TheAir().SetPort(modem.get());
        std::printf("kiss %s\n", kiss.c_str());
    }

    std::vector<std::unique_ptr<HostPort>> ports;
    for (size_t i = 0; i < sim.TncCount(); ++i) {
        TncTransport& tr = sim.TransportAt(i);
        // The sockets are matched by position: the second --socket belongs to the scenario's
        // second TNC and replaces the name given there.
        if (i < sockets.size()) tr.socket = sockets[i];
        if (allPty) tr.pty = true;
        // A TNC with neither socket nor pty gets a default name so that a host can reach it: the
        // first \PIPE\TFKISS, the second \PIPE\TFKISS2.
        if (tr.socket.empty() && !tr.pty)
            tr.socket = i == 0 ? "\\PIPE\\TFKISS" : "\\PIPE\\TFKISS" + std::to_string(i + 1);
        auto port = std::make_unique<HostPort>(sim.TncAt(i));
        std::string where;
        if (!tr.socket.empty()) {
            if (!port->ListenSocket(tr.socket, where, error)) {
                std::fprintf(stderr, "tncsim: %s\n", error.c_str());
                return 1;
            }
            std::printf("tnc %s socket %s\n", sim.TncAt(i).Name().c_str(), where.c_str());
        }
        if (tr.pty) {
            if (!port->OpenPty(where, error)) {
                std::fprintf(stderr, "tncsim: %s\n", error.c_str());
                return 1;
            }
            std::printf("tnc %s pty %s\n", sim.TncAt(i).Name().c_str(), where.c_str());
        }
        ports.push_back(std::move(port));
    }
    // Created even without --control, since the loop asks it for waits and a quit request in
    // either case.
    ControlServer ctl(sim);
    ctl.ptySettings = [&ports](const std::string& tnc) {
        for (auto& p : ports)
            if (p->TheTnc().Name() == tnc) return p->PtySettings();
        return std::string("no pty");
    };
    if (!control.empty()) {
        std::string where;
        if (!ctl.Listen(control, where, error)) {
            std::fprintf(stderr, "tncsim: %s\n", error.c_str());
            return 1;
        }
        std::printf("control %s\n", where.c_str());
    }
    std::printf("ready\n");
    // Stdout is block-buffered when it is a pipe; without the flush, a program waiting for the
    // ready line would not see it.
    std::fflush(stdout);

    struct sigaction sa {};
    // The struct is zeroed, so SA_RESTART is off. A signal ends a blocking poll with an error, and
    // the loop gets to test gStop.
    sa.sa_handler = OnSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // A write to a peer that has gone then returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    EventQueue& ev = sim.Events();
    // Events may make a TNC speak (terminal-mode echo): pass it on at once.
    auto runUntil = [&ev, &ports](int64_t t) {
        ev.RunUntil(t);
        for (auto& p : ports) p->Flush();
    };
    // Virtual time 0 corresponds to this moment; outside fast mode, virtual time follows the
    // milliseconds passed since.
    const int64_t start = WallMs();
    std::vector<pollfd> fds;
    while (!gStop && !ctl.QuitRequested()) {
        int64_t wall = WallMs() - start;
        if (!fast) runUntil(wall);
        int64_t waitDeadline = ctl.ServeWaits(wall);
        if (modem) waitDeadline = std::min(waitDeadline, modem->Tick(wall));
        // Both tests are needed: the end must be reached, and no event due exactly at the end may
        // still be pending.
        if (run && ev.Now() >= sim.EndTime() && ev.NextDue() > sim.EndTime()) break;

        // Block until the next event is due (never busy-wait); in fast mode only look for I/O.
        int64_t due = ev.NextDue();
        // For poll, -1 waits without limit and 0 only looks. With an event due at 12500 and wall
        // at 12000 the timeout is 500; the cap of 60000 keeps the cast within int, and a longer
        // wait just takes another pass.
        int timeout = -1;
        if (fast)
            timeout = due == kNever ? -1 : 0;
        else if (due != kNever)
            timeout = static_cast<int>(std::min<int64_t>(std::max<int64_t>(due - wall, 0), 60000));
        if (waitDeadline != kNever) {
            // A wait deadline can only shorten the timeout: at 12200 it turns the 500 into 200.
            // The -1 is handled apart, because min would take it for the shortest wait.
            int w = static_cast<int>(std::max<int64_t>(waitDeadline - wall, 0));
            timeout = timeout < 0 ? w : std::min(timeout, w);
        }
        // Nothing is left to happen before the end, so time jumps straight there. This stands
        // before poll, which could otherwise block with no event due.
        if (run && fast && (due == kNever || due > sim.EndTime())) {
            runUntil(sim.EndTime());
            break;
        }

        // Rebuilt on each pass, as connections may have come or gone since the last one.
        fds.clear();
        for (auto& p : ports) p->AddPollFds(fds);
        ctl.AddPollFds(fds);
        if (modem) modem->AddPollFds(fds);
        int n = poll(fds.data(), fds.size(), timeout);
        // Nothing in fds may be used after an error; going round again tests the stop flag first.
        if (n < 0) continue;  // a signal
        if (n > 0) {
            // Bring the clock up to the moment the bytes came, so their timers start from now.
            if (!fast) runUntil(WallMs() - start);
            for (auto& p : ports) p->HandleEvents(fds);
            ctl.HandleEvents(fds, WallMs() - start);
            if (modem) modem->HandleEvents(fds, WallMs() - start);
        } else if (fast && due != kNever) {
            // Fast mode jumps only when no descriptor was ready, so waiting input is handled
            // before time moves on.
            runUntil(due);
        }
    }

    if (run) {
        int failed = 0;
        for (const auto& e : sim.Expectations()) {
            // An expectation that was never checked, for instance because a signal ended the run
            // early, counts as failed.
            bool ok = e.checked && e.passed;
            if (!ok) ++failed;
            if (!quiet || !ok)
                std::printf("%s %lld ms %s\n", ok ? "passed" : "FAILED",
                            static_cast<long long>(e.at), e.what.c_str());
        }
        std::printf("%zu expectations, %d failed, simulated %lld ms\n", sim.Expectations().size(),
                    failed, static_cast<long long>(ev.Now()));
        // A scenario without expectations also ends with 0.
        return failed == 0 ? 0 : 1;
    }
    return 0;
}
