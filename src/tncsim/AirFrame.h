// One AX.25 frame as the simulated air carries it, and its monitor header in
// TheFirmware's form:
//   [P:]fm SRC to DST[ via D1 D2*] ctl NAME[ pid F0]
// NAME is I<nr><ns>, RR<n>, RNR<n>, REJ<n>, SABM, DISC, DM, UA, FRMR or UI,
// followed by one mark: '^' command, 'v' response, '+' command with poll,
// '-' response with final. The asterisk stands behind the last digipeater
// that has repeated the frame. "pid F0" marks frames with an information
// field (I and UI).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tncsim {

enum class FrameKind : uint8_t { I, RR, RNR, REJ, SABM, DISC, DM, UA, FRMR, UI };

struct Via {
    std::string call;
    bool repeated = false;
};

struct AirFrame {
    std::string src, dst;
    std::vector<Via> vias;
    FrameKind kind = FrameKind::UI;
    bool command = true;  // command (^ +) or response (v -)
    bool pf = false;      // poll / final bit
    int nr = 0, ns = 0;   // sequence numbers (I, RR, RNR, REJ)
    int pid = 0xF0;       // I and UI: the layer-3 protocol (F0 none)
    std::string info;     // I and UI (FRMR: its three bytes)

    bool HasInfo() const { return kind == FrameKind::I || kind == FrameKind::UI; }
    // True when every digipeater has repeated the frame (it reached its destination's ears).
    bool ViaDone() const;
    // Index of the next digipeater that must repeat the frame, or -1.
    int NextVia() const;
    // Size on the air in bytes: addresses, control, pid, info, FCS and flags.
    int WireBytes() const;
};

// "fm N0AAA to N0BBB via N0DIG* ctl I21^ pid F0"; port > 0 adds "P:" in front.
std::string MonitorHeader(const AirFrame& f, int port = 0);

// Upper case, trimmed; calls compare this way.
std::string NormCall(const std::string& call);

// The reverse of a received via path, as the answer must travel it.
std::vector<Via> ReversePath(const std::vector<Via>& vias);

// "N0BBB via N0DIG1 N0DIG2" ("N0BBB" without digipeaters).
std::string CallWithPath(const std::string& call, const std::vector<Via>& vias);

// The DM answer to a frame that finds no link (or no free one).
AirFrame Refusal(const AirFrame& f);

// True for a frame that gets a DM when it finds no link: a DISC, or any other
// command with the poll bit (a partner that still thinks it is connected asks
// with RR+ and learns the link is gone).
bool WantsDm(const AirFrame& f);

// An amateur call: 1 to 6 letters and digits, optionally "-" and an SSID 0..15.
bool ValidCall(const std::string& call);

// "N0CCC", "N0CCC via N0BBB N0DDD", "N0CCC v N0BBB,N0DDD", "N0CCC N0BBB" (calls upper-cased);
// false when a call is not valid or a digipeater list is empty or longer than 8.
bool ParseCallPath(const std::string& text, std::string& call, std::vector<Via>& vias);

}  // namespace tncsim
