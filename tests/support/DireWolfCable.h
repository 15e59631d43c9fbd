// Two Dire Wolf soundcard modems joined by an audio cable made of files: each
// one's transmit audio goes through ALSA's `file` plugin (over its `null`
// device) into a FIFO that is the other one's stdin. The folder holding the
// FIFOs, the configurations, the logs and the `.asoundrc` is the modems' HOME,
// so no sound card and no user's home folder take part.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>

namespace qv::test {

// Dire Wolf's program, or "" when it is not installed.
std::string FindDirewolf();

// One Dire Wolf: its call N0<name>, its KISS port, the FIFO it hears and the
// ALSA device it plays to.
class Direwolf {
  public:
    Direwolf(std::string exe, std::string dir, std::string name, std::string in, std::string out);
    ~Direwolf();
    Direwolf(const Direwolf&) = delete;
    Direwolf& operator=(const Direwolf&) = delete;

    // Started and listening on its KISS port within 5 s. The first start picks a free port
    // (another when that one is taken meanwhile); a restart keeps it.
    bool Start();
    void Stop();
    int Port() const { return port_; }
    // The KISS port as a virtual TNC names it.
    std::string KissName() const;
    // A virtual TNC's air on this modem. The cable carries sound only while a
    // modem sends, so a receiver never hears the carrier drop and would wait
    // for a clear channel for ever: the cable is a wire each way, the modems
    // full duplex.
    std::string AirLine() const;

  private:
    enum class Outcome { Ready, PortTaken, Failed };
    void WriteConf();
    Outcome Spawn();

    std::string exe_, dir_, name_, in_, out_;
    int port_;
    pid_t pid_ = -1;
};

// The cable with modem A (call N0DWA) and modem B (call N0DWB) on its ends,
// in a fresh folder removed with the cable.
class DireWolfCable {
  public:
    explicit DireWolfCable(const std::string& exe);
    ~DireWolfCable();
    DireWolfCable(const DireWolfCable&) = delete;
    DireWolfCable& operator=(const DireWolfCable&) = delete;

    // Both modems started; false with Error() saying what failed.
    bool Start();
    const std::string& Error() const { return error_; }
    const std::string& Dir() const { return dir_; }
    Direwolf& A() { return *a_; }
    Direwolf& B() { return *b_; }

  private:
    std::string dir_, error_;
    int holdAb_ = -1, holdBa_ = -1;
    std::unique_ptr<Direwolf> a_, b_;
};

}  // namespace qv::test
