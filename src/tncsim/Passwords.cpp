/*
 * Computes login answers in free functions that share no state. The position and number schemes
 * work on the password, the two date schemes on a password file's text held in memory. A date
 * answer that cannot be completed comes back empty.
 */
#include "tncsim/Passwords.h"

#include <cctype>
#include <sstream>

namespace tncsim {

std::string PositionAnswer(const std::string& password, const std::vector<int>& positions) {
    std::string out;
    // Positions count from 1, and those outside the password are skipped, so the answer can be
    // shorter than the challenge.
    for (int p : positions)
        if (p >= 1 && p <= static_cast<int>(password.size()))
            out += password[static_cast<size_t>(p - 1)];
    return out;
}

// Digits pair up from the right: 123 with 45 gives 3*5 + 2*4 + 1*0 = 23.
int NumberAnswer(int challenge, int password) {
    int sum = 0;
    for (int place = 0; place < 5; ++place) {
        sum += (challenge % 10) * (password % 10);
        challenge /= 10;
        password /= 10;
    }
    return sum;
}

std::string DateAnswerNew(const std::string& file, const DateTime& t) {
    size_t pos = 27u * static_cast<size_t>(t.minute + 1);
    int d[5];
    int got = 0;
    for (; pos < file.size() && got < 5; ++pos) {
        char c = file[pos];
        // Zeros are passed over like letters, so each factor in d is 1 to 9.
        if (c >= '1' && c <= '9') d[got++] = c - '0';
    }
    if (got < 5) return "";
    long D = t.day, Mo = t.month, Y = t.year % 100, H = t.hour, Mi = t.minute;
    long y2 = Y * Y;
    long o[5] = {
        d[1] * Mi + d[0] * H + d[2] * D + d[3] * Mo + y2 * d[4] + d[2] * d[3],
        d[3] * Mi + d[1] * H + d[0] * D + d[4] * Mo + y2 * d[2] + d[0] * d[4],
        d[0] * Mi + d[2] * H + d[4] * D + d[1] * Mo + y2 * d[3] + d[1] * d[2],
        d[4] * Mi + d[3] * H + d[1] * D + d[2] * Mo + y2 * d[0] + d[3] * d[4],
        d[2] * Mi + d[4] * H + d[3] * D + d[0] * Mo + y2 * d[1] + d[0] * d[2],
    };
    std::string out;
    for (long v : o) {
        size_t at = static_cast<size_t>(v % 1620 + 1);
        if (at > file.size()) return "";
        out += file[at - 1];
    }
    return out;
}

std::string DateAnswerOld(const std::string& file, const DateTime& t) {
    // Day 31, minute 45 gives 76 % 60 = 16, the seventeenth line of at least 27 characters.
    int want = (t.day + t.minute) % 60;
    std::istringstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 27) continue;
        if (n++ == want)
            return static_cast<size_t>(t.hour) + 4 <= line.size()
                       ? line.substr(static_cast<size_t>(t.hour), 4)
                       : "";
    }
    return "";
}

}  // namespace tncsim
