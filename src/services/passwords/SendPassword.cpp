/*
 * Turns the password data of a station record into the answer to a login challenge and sends it.
 * SendPassword gathers record, settings and received text into a PasswordRequest; PreparePassword
 * picks the challenge and lets Compute work out the answer, which goes out only on success. The
 * date scheme searches older lines for its challenge, while the others try the last line and then
 * the unfinished prompt.
 */
#include "services/passwords/SendPassword.h"

#include <cctype>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "link/HostCommands.h"

namespace qv {
namespace {

constexpr int kLoginSearchLines = 50;
constexpr size_t kMinLoginLine = 21;

size_t FindNoCase(const std::string& text, std::string_view word) {
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                                      std::tolower(static_cast<unsigned char>(word[k])))
            ++k;
        if (k == word.size()) return i;
    }
    return std::string::npos;
}

void FailureBox(const std::string& challenge) {
    Ui().MessageBox(
        ResString(kResPassCaption),
        std::string(ResString(kResPassFailed1)) + challenge + ResString(kResPassFailed2),
        UiButtons::Ok, UiIcon::Warning);
}

// For the date scheme `data` is the name of the password file, not the secret itself. A scheme
// outside the three cases yields ok = false, which the caller reports like a failed challenge.
PasswordAnswer Compute(int scheme, const std::string& challenge, const std::string& data,
                       const PasswordRequest& r) {
    switch (scheme) {
        case kSchemePosition:
            return AnswerPositions(challenge, data, r.pad);
        case kSchemeNumber:
            return AnswerNumber(challenge, data);
        case kSchemeDate:
            return AnswerDate(challenge, data, r.dieBoxNew, r.pad);
        default:
            return {};
    }
}

}  // namespace

bool FindDateChallenge(const IMailLines& lines, int currentLine, std::string& challenge,
                       std::string& found) {
    std::string t;
    bool rx = false;
    for (int l = currentLine - 1; l >= 0 && l >= currentLine - kLoginSearchLines; --l) {
        if (!lines.Line(l, t, rx) || !rx || t.size() < kMinLoginLine) continue;
        size_t at = FindNoCase(t, "Login:");
        if (at == std::string::npos) continue;
        size_t i = at + 6;
        while (i < t.size() && t[i] == ' ') ++i;
        // Set before the checks below, so that a malformed date can still be shown to the user.
        found = t.substr(i);
        size_t dateEnd = t.find(' ', i);
        // The newest login line decides: if its date is malformed, the search ends here and no
        // older line is tried.
        if (dateEnd == std::string::npos) return false;
        std::string date = t.substr(i, dateEnd - i);
        size_t j = dateEnd;
        while (j < t.size() && t[j] == ' ') ++j;
        // With no blank behind the time, find gives npos and substr cuts the huge count to the
        // rest of the line.
        std::string time = t.substr(j, t.find(' ', j) - j);
        if (date.size() < 8 || date[2] != '.' || date[5] != '.' || time.size() < 5 ||
            time[2] != ':')
            return false;
        // "Login: 05.03.97 12:34", at 21 characters just long enough, gives "0503971234".
        challenge = date.substr(0, 2) + date.substr(3, 2) + date.substr(6, 2) + time.substr(0, 2) +
                    time.substr(3, 2);
        return true;
    }
    return false;
}

int PasswordSchemeOf(const PasswordRequest& r) {
    if (!r.type) return kSchemeNone;
    return r.system ? r.type->systemScheme : r.type->userScheme;
}

bool PreparePassword(const PasswordRequest& r, std::string& answer) {
    // A missing record counts as empty data and ends in the "too short" box.
    const std::string& data = r.record ? r.record->Text(r.system ? ':' : ';') : std::string();
    if (data.size() < 2) {
        Ui().MessageBox(ResString(kResPassCaption), ResString(kResPassTooShort), UiButtons::Ok,
                        UiIcon::Warning);
        return false;
    }
    const int scheme = PasswordSchemeOf(r);
    std::string challenge = r.lastLine;
    if (scheme == kSchemeDate) {
        std::string shown;
        if (!r.lines || !FindDateChallenge(*r.lines, r.currentLine, challenge, shown)) {
            FailureBox(shown);
            return false;
        }
        PasswordAnswer a = Compute(scheme, challenge, data, r);
        if (!a.ok) {
            FailureBox(shown);
            return false;
        }
        answer = a.text;
        return true;
    }
    PasswordAnswer a = Compute(scheme, challenge, data, r);
    // The challenge may stand in a prompt without a line end. Overwriting `challenge` makes the
    // failure box show the text tried last.
    if (!a.ok && !r.partialLine.empty()) {
        challenge = r.partialLine;
        a = Compute(scheme, challenge, data, r);
    }
    if (!a.ok) {
        FailureBox(challenge);
        return false;
    }
    answer = a.text;
    return true;
}

bool SendPassword(int channel, bool system, const IMailLines& lines, int currentLine,
                  const std::string& lastLine, const std::string& partialLine) {
    const StationRecord& record = ChannelRecord(channel);
    PasswordRequest r;
    r.record = &record;
    // Only a box entry has a type; null leads to kSchemeNone and so to a failure box.
    r.type = record.kind == ListKind::Box ? TheBoxTypes().Find(record.boxType) : nullptr;
    r.system = system;
    r.lines = &lines;
    r.currentLine = currentLine;
    r.lastLine = lastLine;
    r.partialLine = partialLine;
    r.pad.on = Cfg().PassRndFill != 0;
    // A view, not a copy: the settings text must stay unchanged until the answer is computed.
    r.pad.characters = Cfg().PassRndChr.view();
    r.dieBoxNew = Cfg().PassDieBoxNew != 0;
    std::string answer;
    if (!PreparePassword(r, answer)) return false;
    return SendHostData(channel, answer, true);
}

}  // namespace qv
