/*
 * Computes the replies to three kinds of mailbox password challenge: character positions, a
 * number, and a date with a password file. Each Answer function parses the challenge, refuses with
 * a default PasswordAnswer when it cannot be answered, and otherwise returns the reply ending in
 * CR. Replies to positions and to the new date form can be buried in random characters by
 * HideAnswer; the other replies go out as computed.
 */
#include "services/passwords/PasswordSchemes.h"

#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"

namespace qv {
namespace {

constexpr size_t kHiddenLength = 50;
constexpr int kMinPositionAnswer = 5;
constexpr long kOffsetModulus = 1620;
constexpr size_t kOldFormMinLine = 27;
constexpr int kOldFormLines = 60;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A run of separators counts as one, so no piece is empty. The pieces are views and last only as
// long as the text.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view seps) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && seps.find(text[i]) != std::string_view::npos) ++i;
        size_t start = i;
        while (i < text.size() && seps.find(text[i]) == std::string_view::npos) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// A decimal integer with an optional sign; false for anything else.
bool ReadInteger(std::string_view s, long& value) {
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) s.remove_prefix(1);
    // Nine digits at most keep the value within a 32-bit long; a sign alone is refused here too.
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (char c : s) {
        if (!IsDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    return true;
}

// The caller's generator takes precedence, which allows repeatable draws; otherwise one generator,
// seeded at first use, serves all later calls.
uint32_t Draw(const Padding& pad) {
    if (pad.random) return pad.random();
    static std::mt19937 generator{std::random_device{}()};
    return generator();
}

std::string MaybeHidden(std::string answer, const Padding& pad) {
    return pad.on ? HideAnswer(answer, pad) : answer;
}

// DDMMYYHHMM with day 1..31, month up to 12, hour up to 24, minute below 60.
bool ReadDate(std::string_view c, int& day, int& month, int& year, int& hour, int& minute) {
    if (c.size() != 10) return false;
    for (char ch : c)
        if (!IsDigit(ch)) return false;
    // "0512971455" gives day 5, month 12, year 97, hour 14, minute 55.
    auto two = [&](size_t at) { return (c[at] - '0') * 10 + (c[at + 1] - '0'); };
    day = two(0), month = two(2), year = two(4), hour = two(6), minute = two(8);
    return day >= 1 && day <= 31 && month <= 12 && hour <= 24 && minute < 60;
}

// Takes five digits from the file, mixes them with the date into five sums, and uses each sum as a
// position in the same file. Line ends count as characters in these positions. The result has five
// characters, or is empty when the file is too short.
std::string NewFormAnswer(std::string_view file, int D, int Mo, int Y, int H, int Mi) {
    // Minute 0 starts at offset 27 and minute 55 at 1512; from there the next five digits 1 to 9
    // are collected, with zeros and other characters skipped.
    size_t pos = 27u * static_cast<size_t>(Mi + 1);
    long d[5];
    int got = 0;
    for (; pos < file.size() && got < 5; ++pos)
        if (file[pos] >= '1' && file[pos] <= '9') d[got++] = file[pos] - '0';
    if (got < 5) return "";
    const long y2 = static_cast<long>(Y) * Y;
    // The rows use the same terms with the digits in a different order. With digits 1 2 3 4 5 and
    // 05.12.97 14:55, the first is 110 + 14 + 15 + 48 + 47045 + 12 = 47244.
    const long o[5] = {
        d[1] * Mi + d[0] * H + d[2] * D + d[3] * Mo + y2 * d[4] + d[2] * d[3],
        d[3] * Mi + d[1] * H + d[0] * D + d[4] * Mo + y2 * d[2] + d[0] * d[4],
        d[0] * Mi + d[2] * H + d[4] * D + d[1] * Mo + y2 * d[3] + d[1] * d[2],
        d[4] * Mi + d[3] * H + d[1] * D + d[2] * Mo + y2 * d[0] + d[3] * d[4],
        d[2] * Mi + d[4] * H + d[3] * D + d[0] * Mo + y2 * d[1] + d[0] * d[2],
    };
    std::string out;
    for (long v : o) {
        // The remainder plus one is a position counted from 1, in 1..1620: 47244 leaves 264, so
        // position 265, which is index 264.
        size_t at = static_cast<size_t>(v % kOffsetModulus + 1);
        if (at > file.size()) return "";
        out += file[at - 1];
    }
    return out;
}

// Day and minute choose the line, the hour chooses the column. Day 5 and minute 55 give 60 % 60 =
// 0, the first line that is long enough; hour 14 then takes the four characters at 0-based columns
// 14 to 17.
std::string OldFormAnswer(std::string_view file, int day, int hour, int minute) {
    const int want = (day + minute) % kOldFormLines;
    int counted = 0;
    for (std::string_view line : Pieces(file, "\n")) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Short lines are passed over without being counted, so they do not shift the numbering.
        if (line.size() < kOldFormMinLine) continue;
        if (counted++ != want) continue;
        // A line of the minimum 27 characters just serves hour 23 (23 + 4); only hour 24 can need
        // more.
        if (static_cast<size_t>(hour) + 4 > line.size()) return "";
        return std::string(line.substr(static_cast<size_t>(hour), 4));
    }
    StatusMsg("PW file short, line:", want);
    return "";
}

}  // namespace

std::string HideAnswer(std::string_view answer, const Padding& pad) {
    // A single character would make usable 0, and the modulo in pick would divide by zero.
    if (pad.characters.size() < 2) return std::string(answer);
    const size_t usable = pad.characters.size() - 1;
    auto pick = [&] { return pad.characters[Draw(pad) % usable]; };
    std::string out;
    // Puts 0 to 31 characters in front, then fills up behind the answer to 50. With 12 in front
    // and an answer of 5, 33 follow; if the front part and answer already reach 50, none do.
    for (uint32_t n = Draw(pad) % 32; n > 0; --n) out += pick();
    out += answer;
    while (out.size() < kHiddenLength) out += pick();
    return out;
}

// Positions count from 1 and are answered in the order asked: "3 1 5 2 8" on "ABCDEFGH" gives
// "CAEBH".
PasswordAnswer AnswerPositions(std::string_view challenge, std::string_view password,
                               const Padding& pad) {
    std::string answer;
    std::vector<bool> asked(password.size(), false);
    for (std::string_view piece : Pieces(challenge, " \t")) {
        long n = 0;
        if (!ReadInteger(piece, n)) continue;  // a word of the prompt
        // One position outside the password refuses the whole challenge; the test also guards the
        // two index accesses below.
        if (n < 1 || n > static_cast<long>(password.size())) return {};
        answer += password[static_cast<size_t>(n - 1)];
        asked[static_cast<size_t>(n - 1)] = true;
    }
    // Counts the characters answered, so a position asked twice counts twice.
    if (static_cast<int>(answer.size()) < kMinPositionAnswer) return {};
    bool every = true;
    for (bool a : asked) every = every && a;
    // Such an answer would send the whole password, if in another order. A password of five
    // characters is therefore refused when five different positions are asked.
    if (every) {
        StatusMsg("Password challenge asks for every character, refused", 0);
        return {};
    }
    return {true, MaybeHidden(answer, pad) + "\r"};
}

// The reply is the sum of the products of matching decimal digits, over the lowest five places of
// both numbers.
PasswordAnswer AnswerNumber(std::string_view challenge, std::string_view passwordNumber) {
    auto pieces = Pieces(challenge, "=()<>{}[] ");
    long number = -1, value = 0;
    // The second piece is preferred, as in "PW=12345", where the first is a word; a challenge
    // holding just the number falls back to the first.
    for (size_t i : {size_t{1}, size_t{0}}) {
        if (i < pieces.size() && pieces[i].size() <= 5 && ReadInteger(pieces[i], value) &&
            IsDigit(pieces[i][0]) && value >= 1 && value <= 99999) {
            number = value;
            break;
        }
    }
    long password = 0;
    if (number < 0 || !ReadInteger(passwordNumber, password) || password < 0) return {};
    StatusMsg("RMNC password:", static_cast<int>(number));
    long sum = 0;
    // 12345 with 54321 gives 5*1 + 4*2 + 3*3 + 2*4 + 1*5 = 35. A shorter number acts as if filled
    // with leading zeros, and password digits above the fifth place have no effect.
    for (int place = 0; place < 5; ++place) {
        sum += (number % 10) * (password % 10);
        number /= 10;
        password /= 10;
    }
    return {true, std::to_string(sum) + "\r"};
}

PasswordAnswer AnswerDateText(std::string_view challenge, std::string_view fileText, bool newForm,
                              const Padding& pad) {
    int day, month, year, hour, minute;
    if (!ReadDate(challenge, day, month, year, hour, minute)) return {};
    // Read as text: CR LF is one character, as the mailbox counts it.
    std::string text;
    text.reserve(fileText.size());
    // Drops only a CR directly before an LF, so a file gives the same positions with either line
    // end.
    for (size_t i = 0; i < fileText.size(); ++i)
        if (!(fileText[i] == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n'))
            text += fileText[i];
    if (newForm) {
        std::string a = NewFormAnswer(text, day, month, year, hour, minute);
        if (a.empty()) return {};
        // Only the computed characters are padded; the "PRIV " prefix stays in front and readable.
        return {true, "PRIV " + MaybeHidden(a, pad) + "\r"};
    }
    std::string a = OldFormAnswer(text, day, hour, minute);
    if (a.empty()) return {};
    return {true, "PRIV " + a + "\r"};
}

PasswordAnswer AnswerDate(std::string_view challenge, const std::string& passwordFile, bool newForm,
                          const Padding& pad) {
    int day, month, year, hour, minute;
    // Checked before the file is opened, so that a malformed challenge brings up no error box;
    // AnswerDateText parses the date again for its own use.
    if (!ReadDate(challenge, day, month, year, hour, minute)) return {};
    std::ifstream in(passwordFile, std::ios::binary);
    if (!in) {
        Ui().MessageBox(passwordFile, ResString(kResFileOpenFailed), UiButtons::Ok, UiIcon::Error);
        return {};
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return AnswerDateText(challenge, text, newForm, pad);
}

}  // namespace qv
