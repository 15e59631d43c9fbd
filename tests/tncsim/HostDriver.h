// Drives one virtual TNC in-process as a terminal would: frames in, one
// answer out, simulated time stepped by hand.
#pragma once
#include <string>

#include "tncsim/Sim.h"

namespace tncsim::test {

struct Answer {
    int channel = -1, code = -1;
    std::string body;  // text of codes 1..5, bytes of codes 6 and 7
    bool operator==(const Answer&) const = default;
};

// Splits one answer off the front of `bytes`; false when it is incomplete.
inline bool TakeAnswer(std::string& bytes, Answer& a) {
    if (bytes.size() < 2) return false;
    a.channel = static_cast<unsigned char>(bytes[0]);
    a.code = static_cast<unsigned char>(bytes[1]);
    if (a.code == 0) {
        a.body.clear();
        bytes.erase(0, 2);
        return true;
    }
    if (a.code >= 6) {
        if (bytes.size() < 3) return false;
        size_t n = static_cast<unsigned char>(bytes[2]) + 1u;
        if (bytes.size() < 3 + n) return false;
        a.body = bytes.substr(3, n);
        bytes.erase(0, 3 + n);
        return true;
    }
    size_t z = bytes.find('\0', 2);
    if (z == std::string::npos) return false;
    a.body = bytes.substr(2, z - 2);
    bytes.erase(0, z + 1);
    return true;
}

class HostDriver {
  public:
    HostDriver(Sim& sim, const std::string& tnc) : sim_(sim), tnc_(*sim.FindTnc(tnc)) {}
    Tnc& TheTnc() { return tnc_; }
    std::string Raw(const std::string& bytes) {
        tnc_.FeedHost(bytes);
        return tnc_.TakeOutput();
    }
    // ESC JHOST 1 CR, and time for a TNC that works through terminal-mode input slowly.
    void EnterHostmode() {
        Raw("\x1bJHOST 1\r");
        for (int i = 0; i < 50 && !tnc_.InHostmode(); ++i) Run(100);
        tnc_.TakeOutput();
    }
    Answer Frame(int ch, bool command, const std::string& body) {
        std::string f{static_cast<char>(ch), static_cast<char>(command ? 1 : 0),
                      static_cast<char>(body.size() - 1)};
        std::string out = Raw(f + body);
        Answer a;
        if (!TakeAnswer(out, a) || !out.empty()) a = Answer{-2, -2, out};
        return a;
    }
    Answer Cmd(int ch, const std::string& c) { return Frame(ch, true, c); }
    Answer Data(int ch, const std::string& d) { return Frame(ch, false, d); }
    // Polls channel ch until it says code 0; returns everything it gave.
    std::vector<Answer> Drain(int ch) {
        std::vector<Answer> all;
        for (int i = 0; i < 10000; ++i) {
            Answer a = Cmd(ch, "G");
            if (a.code == 0) break;
            all.push_back(a);
        }
        return all;
    }
    void Run(int64_t ms) { sim_.Events().RunUntil(sim_.Events().Now() + ms); }

  private:
    Sim& sim_;
    Tnc& tnc_;
};

inline Sim& Load(Sim& sim, const std::string& scenario) {
    std::string err;
    if (!sim.LoadScenario(scenario, err)) throw std::runtime_error(err);
    return sim;
}

}  // namespace tncsim::test
