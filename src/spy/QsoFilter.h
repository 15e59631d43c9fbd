// Picks the conversation of two stations out of the monitor records
// (MonitorRecord.h, format 2): the information frames that A sends to B and
// B to A, each sequence number once.
//
// A header record (code 4 or 5) matches direction AB when it contains
// "fm A to B" anywhere (exact and case-sensitive, so A must match exactly
// while B also matches B with an SSID), BA likewise. Its "ctl I" field gives
// the frame's sequence digit (the second digit, N(S)). The information record
// (code 6) that follows is shown when the header was new for its direction:
// the first I frame of that direction, or the digit one above the direction's
// last digit modulo 8. Direction B takes every new digit at once; direction A
// takes it when its text is shown. Other records are ignored.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv::spy {

struct QsoText {
    bool show = false;
    bool fromA = false;  // the header matched AB: shown in colour
    bool fromB = false;  // the header matched BA: shown in the normal colour
    std::string text;    // the information with every CR followed by LF
};

class QsoFilter {
  public:
    // The calls are upper-cased here.
    QsoFilter(std::string_view callA, std::string_view callB);

    const std::string& PatternAB() const { return patternAB_; }
    const std::string& PatternBA() const { return patternBA_; }

    // One message as read, possibly empty (an empty one keeps the record
    // type of the last). The result refers to storage of the filter that the
    // next call reuses.
    const QsoText& Feed(const uint8_t* message, size_t size);

  private:
    struct Direction {
        int last = 0;
        bool first = true;
    };
    // The digit for direction d: whether the frame is new.
    static bool IsNew(const Direction& d, int digit);

    std::string patternAB_, patternBA_;
    int recordType_ = 0;
    bool show_ = false;
    bool matchAB_ = false, matchBA_ = false;
    int digitA_ = -1;  // of the last AB header, until its text is shown
    Direction a_, b_;
    QsoText out_;
};

// The sequence digit N(S) of a header: the character six places after the
// start of "ctl I"; -1 when there is none or it is not a digit 0..7.
int SequenceDigit(const uint8_t* message, size_t size);

// Appends text to out with a LF after every CR.
void AppendWithLineFeeds(std::string& out, const uint8_t* text, size_t size);

}  // namespace qv::spy
