// Test harness around the virtual TNC: starts the built `tncsim` from
// $QV_BIN_DIR with a scenario in a fresh temporary directory, on socket paths
// of its own (so tests may run in parallel), waits until it listens, drives
// it through its control socket and stops it when the object goes.
//
//   qv::sim::SimProcess sim;
//   ASSERT_TRUE(sim.Start("tnc N0AAA\nstation N0BBS mailbox\n"));
//   // point the terminal's TncPipeName at sim.SocketPath() (or SerDevName at sim.PtyPath())
//   sim.StationConnect("N0CHT", "N0AAA");
//   EXPECT_TRUE(sim.WaitSent("N0AAA", "C N0BBS", 5000));
//
// tncsim's own messages go to Dir()/tncsim.log.
// Every control call returns the reply; ok is false with the reason in text
// when tncsim refused the command or did not answer.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv::sim {

struct SimReply {
    bool ok = false;
    std::string text;  // output lines before the final OK, or the reason of a failure
};

struct SentFrame {
    int64_t ms = 0;        // simulated time
    bool hostmode = true;  // false: a line typed in terminal mode
    int channel = 0;
    bool command = false;  // command frame (else data)
    std::string body;      // bytes as sent
};

struct SimOptions {
    bool pty = false;   // every TNC also gets a pseudo-terminal
    bool fast = false;  // virtual time jumps (only for scripted runs)
    std::vector<std::string> extraArgs;
};

class SimProcess {
  public:
    SimProcess();
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Writes the scenario, starts tncsim and waits (up to 10 s) for "ready".
    // Each "tnc" line of the scenario gets its own socket in the temp dir.
    bool Start(const std::string& scenario, const SimOptions& opt = {});
    void Stop();
    // Drives a tncsim that someone else started, through its control socket;
    // Stop() then only lets go of the socket.
    bool Attach(const std::string& controlPath);
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    const std::string& Error() const { return error_; }
    const std::string& Dir() const { return dir_; }

    // Socket and pty of the i-th TNC of the scenario.
    std::string SocketPath(size_t tnc = 0) const;
    std::string PtyPath(size_t tnc = 0) const;
    std::string ControlPath() const { return control_; }

    // Raw control command (one line).
    SimReply Command(const std::string& line, int timeoutMs = 10000);

    SimReply StationConnect(const std::string& station, const std::string& target,
                            const std::string& via = "");
    SimReply StationSend(const std::string& station, const std::string& text);  // a CR is added
    SimReply StationSendRaw(const std::string& station, const std::string& bytes);
    SimReply StationDisconnect(const std::string& station);
    SimReply StationSendFile(const std::string& station, const std::string& type,
                             const std::string& name, size_t size = 1000, int parts = 1);
    std::string Received(const std::string& station);
    // A UI frame on the air from any call: every monitoring TNC shows it.
    SimReply InjectUi(const std::string& from, const std::string& to, const std::string& text);
    // Monitor item of the given code (4, 5, 6 or 3) straight into a TNC's channel 0.
    SimReply InjectMonitor(const std::string& tnc, int code, const std::string& text);
    SimReply StopAnswering(const std::string& tnc, bool stop = true);
    // mode: truncate, code, channel or drop; spoils the TNC's next answer.
    SimReply Garble(const std::string& tnc, const std::string& mode = "truncate");
    SimReply ResetTnc(const std::string& tnc);
    std::vector<SentFrame> Transcript(const std::string& tnc);
    // Waits (wall time) until the terminal sent a frame containing `text`.
    bool WaitSent(const std::string& tnc, const std::string& text, int timeoutMs = 5000,
                  int64_t sinceMs = 0);

    // Quotes bytes in the control syntax.
    static std::string Quote(const std::string& bytes);

  private:
    bool Connect();

    pid_t pid_ = -1;
    int ctlFd_ = -1;
    int outFd_ = -1;
    std::string ctlBuf_;
    std::string dir_, control_, error_;
    std::vector<std::string> sockets_, ptys_;
};

}  // namespace qv::sim
