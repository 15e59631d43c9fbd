/*
 * Finds onward connects in received text and turns each into a status text. A line is stripped of
 * its line end, dropped if the link was judged passive, and then offered to the fixed and the
 * configurable parser. Both end in SetNodeStatus, which hands the result to SetStatusText, so the
 * logbook and the connect handling treat it like any other status change.
 */
#include "tracking/NodeLine.h"

#include <cstdio>
#include <optional>
#include <string>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "tracking/StatusChange.h"
#include "tracking/StatusText.h"

namespace qv {
namespace {

constexpr size_t kFixedCallLen = 13;
constexpr size_t kParsedWordLen = 39;

// Control bytes end a call taken from remote text.
std::string_view CutAtControl(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) < 0x20 || s[i] == 0x7F) return s.substr(0, i);
    return s;
}

// The blanks around the kind matter: ClassifyStatusText looks for " viaconnected to " and "
// reconnected to " in this text, ignoring case.
void SetNodeStatus(int channel, const char* kind, std::string_view call) {
    std::string callText(call);
    char buf[200];
    std::snprintf(buf, sizeof buf, "(%d) %s to %s - %s", channel, kind, callText.c_str(),
                  DateTimeStamp(Clock().Now()).c_str());
    SetStatusText(channel, call, buf);
}

// Fixed form: the call right behind the pattern, at most 13 characters.
bool FixedForm(int channel, std::string_view line) {
    bool hit = false;
    struct Form {
        const char* pattern;
        size_t minLen;
        const char* kind;
    };
    static constexpr Form kForms[] = {{"*** connected to ", 19, "VIACONNECTED"},
                                      {"*** reconnected to ", 21, "RECONNECTED"}};
    for (const Form& f : kForms) {
        if (line.size() <= f.minLen) continue;
        std::string_view pattern(f.pattern);
        pattern.remove_suffix(1);  // the blank behind "to" is skipped, not tested
        std::optional<size_t> at = FindNoCase(line, pattern);
        if (!at) continue;
        // For "*** connected to CALL" the shortened pattern has 16 characters and is found at 0,
        // so the call starts at 17.
        size_t callAt = *at + pattern.size() + 1;
        if (callAt >= line.size()) continue;
        SetNodeStatus(channel, f.kind, CutAtControl(line.substr(callAt, kFixedCallLen)));
        hit = true;
    }
    return hit;
}

bool ParsedForm(int channel, std::string_view line) {
    const Settings& c = Cfg();
    if (!c.ParseTnnViaCon || line.size() <= c.ParseTnnViaRow) return false;
    if (!LooksLikeNodePrompt(line, c.ParseTnnViaRow)) return false;
    struct Form {
        std::string_view pattern;
        size_t minLen;
        const char* kind;
    };
    const Form forms[] = {{c.ParseTnnConStr.view(), 16, "VIACONNECTED"},
                          {c.ParseTnnReConStr.view(), 18, "RECONNECTED"}};
    for (const Form& f : forms) {
        if (line.size() <= f.minLen || f.pattern.empty()) continue;
        std::optional<size_t> at = FindNoCase(line, f.pattern);
        if (!at) continue;
        size_t wordAt = *at + f.pattern.size() + 1;  // the separator is skipped unseen
        std::string_view word = wordAt < line.size() ? line.substr(wordAt) : std::string_view{};
        // The word ends at the first blank or control byte, and only then is it cut to 39
        // characters.
        word = CutAtControl(word.substr(0, word.find(' ')));
        word = word.substr(0, kParsedWordLen);
        size_t colon = word.rfind(':');
        // From "NODE:CALL" this takes "NODE" with ParseTnnUse1st set and "CALL" without it.
        if (colon != std::string_view::npos)
            word = c.ParseTnnUse1st ? word.substr(0, colon) : word.substr(colon + 1);
        SetNodeStatus(channel, f.kind, word);
        return true;
    }
    return false;
}

}  // namespace

bool LooksLikeNodePrompt(std::string_view line, int row) {
    if (row <= 0) return true;
    std::string_view head = line.substr(0, static_cast<size_t>(row));
    size_t colons = 0, greaters = 0, colonAt = 0, greaterAt = 0;
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i] == ':') ++colons, colonAt = i;
        if (head[i] == '>') ++greaters, greaterAt = i;
    }
    // With row 12, "NODE:MYCALL>" has its ":" at 4 and its ">" at 11, and passes because 11 >= 6.
    // With row 11 the ">" falls outside the head and the test fails.
    return colons == 1 && colonAt != 0 && greaters == 1 && greaterAt >= colonAt + 2;
}

bool InspectNodeLine(int channel, std::string_view line) {
    if (!IsLinkChannel(channel)) return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (Channels().slot[channel].connectOrigin == kOriginPassive) return false;
    bool hit = false;
    if (line.size() > 15 && line.starts_with("*** ")) hit = FixedForm(channel, line);
    // Runs even after a fixed hit. SetStatusText then processes the first text before it takes the
    // second.
    if (ParsedForm(channel, line)) hit = true;
    return hit;
}

}  // namespace qv
