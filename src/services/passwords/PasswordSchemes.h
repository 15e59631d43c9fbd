// Answers to the login challenges of mailboxes and nodes. The password data
// is the user's secret: it goes into the answer and nowhere else (no log,
// no message, no window). Answers end with a carriage return.
//
// Position scheme: the challenge is blank-separated positions (from 1) of
// the password text; the answer holds those characters. Pieces that are not
// numbers (the words of a prompt) are skipped; a position below 1 or beyond
// the password, fewer than 5 characters, or a challenge that would reveal
// every character of the password fails.
// Number scheme (RMNC nodes): the challenge number (1..99999) is the second
// piece of the line split at "=()<>{}[]" and blank, else the first; the
// answer is the sum over five decimal places of challenge digit times
// password digit, "%d\r".
// Date scheme (DieBox): the challenge is DDMMYYHHMM from the "Login:" line;
// the answer, drawn from the password file, goes out as "PRIV %s\r".
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

struct PasswordAnswer {
    bool ok = false;
    std::string text;  // what is sent, with its line end
};

// Hiding the answer among random characters (PassRndFill, PassRndChr).
struct Padding {
    bool on = false;
    std::string_view characters;  // all but the last are drawn from
    // Random numbers; empty: a generator seeded by the system.
    std::function<uint32_t()> random;
};

// 0..31 random characters, the answer, then random ones up to 50 in all.
// A character set of fewer than 2 characters leaves the answer as it is.
std::string HideAnswer(std::string_view answer, const Padding& pad);

PasswordAnswer AnswerPositions(std::string_view challenge, std::string_view password,
                               const Padding& pad);
PasswordAnswer AnswerNumber(std::string_view challenge, std::string_view passwordNumber);
// fileText: the password file read as text (CR LF as one line end).
PasswordAnswer AnswerDateText(std::string_view challenge, std::string_view fileText, bool newForm,
                              const Padding& pad);
// Reads the file; an unreadable file shows its name with the open-failure
// text and fails.
PasswordAnswer AnswerDate(std::string_view challenge, const std::string& passwordFile, bool newForm,
                          const Padding& pad);

}  // namespace qv
