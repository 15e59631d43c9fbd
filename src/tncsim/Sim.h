// The whole simulation: the virtual clock, the air, the TNCs and the scripted
// stations, and the commands that scenario files and the control socket share.
// Scenario file: one command per line (Words.h syntax), '#' comments;
//   definitions  air, clock, tnc, station, mail
//   actions      CALL connect|send|sendraw|disconnect|reset|sendfile|ui|answer ...,
//                ui SRC DEST TEXT, tnc NAME mute|garble|reset|inject ...
//   queries      transcript, received, status, time, expectations
//   timing       at TIME ACTION, every PERIOD [from=T] [until=T] ACTION,
//                expect TIME sent TNC TEXT | received CALL TEXT, end TIME
// Transcript lines: <ms> H|T <channel> C|D "<bytes>". README.md lists every option.
// Single-threaded; the program's I/O loop feeds it host bytes and runs its events.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tncsim/Air.h"
#include "tncsim/EventQueue.h"
#include "tncsim/Station.h"
#include "tncsim/Tnc.h"
#include "tncsim/WallClock.h"

namespace tncsim {

struct Reply {
    bool ok = true;
    std::string text;  // lines of output (each ends with '\n'), or the reason of a failure
};

struct TncTransport {
    std::string socket;  // pipe name, path or tcp:HOST:PORT; empty = none
    bool pty = false;
};

struct Expectation {
    int64_t at = 0;
    std::string what;
    bool checked = false, passed = false;
};

class Sim {
  public:
    Sim();
    ~Sim();
    EventQueue& Events() { return ev_; }
    Air& TheAir() { return air_; }
    // The KISS modem named by the scenario's `air kiss=` ("" none).
    const std::string& KissName() const { return kiss_; }
    bool KissFullDuplex() const { return kissFullDuplex_; }
    int KissBaud() const { return kissBaud_; }
    // A line for `status` about the air's KISS modem, when there is one.
    std::function<std::string()> portStatus;
    // A note to every TNC's monitor (the KISS modem went away or came back).
    void MonitorNote(const std::string& text);
    WallClock& Clock() { return clock_; }

    // One command line (scenario syntax without "at"/"every"/"expect").
    Reply Execute(const std::string& line);
    // A whole scenario: definitions run now, timed lines are scheduled.
    // An error names the line; the caller then refuses to run the scenario.
    bool LoadScenario(const std::string& text, std::string& error);

    Tnc* FindTnc(const std::string& name);
    Station* FindStation(const std::string& call);
    size_t TncCount() const { return tncs_.size(); }
    Tnc& TncAt(size_t i) { return *tncs_[i]; }
    TncTransport& TransportAt(size_t i) { return transports_[i]; }
    const std::vector<Expectation>& Expectations() const { return expectations_; }
    bool AllExpectationsPassed() const;
    int64_t EndTime() const { return end_; }
    // Called with a line for every failed expectation and scenario error at run time.
    std::function<void(const std::string&)> log;

  private:
    Reply Define(const std::vector<std::string>& w);
    Reply TncAction(Tnc& t, const std::vector<std::string>& w);
    Reply StationAction(Station& s, const std::vector<std::string>& w);
    Reply DefineTnc(const std::vector<std::string>& w);
    Reply DefineStation(const std::vector<std::string>& w);
    Reply DefineMail(const std::vector<std::string>& w);
    Reply ConfigureAir(const std::vector<std::string>& w);
    Reply Ui(const std::vector<std::string>& w);
    Reply Status(const std::vector<std::string>& w);
    Reply SetClock(const std::vector<std::string>& w);
    Reply TncCommand(const std::vector<std::string>& w);
    Reply Time(const std::vector<std::string>& w);
    Reply ListExpectations(const std::vector<std::string>& w);
    Reply ReceivedText(const std::vector<std::string>& w);
    Reply Transcript(const std::vector<std::string>& w);
    bool Schedule(const std::vector<std::string>& w, std::string& error);
    void Check(Expectation& e, const std::vector<std::string>& w);
    void Every(int64_t at, int64_t period, int64_t until, std::function<void()> fn);

    EventQueue ev_;
    WallClock clock_;
    Air air_;
    std::string kiss_;
    bool kissFullDuplex_ = false;
    int kissBaud_ = 0;  // a serial KISS device's line speed (0: as it is)
    std::vector<std::unique_ptr<Tnc>> tncs_;
    std::vector<TncTransport> transports_;
    std::vector<std::unique_ptr<Station>> stations_;
    std::vector<Expectation> expectations_;
    int64_t end_ = 0;
};

}  // namespace tncsim
