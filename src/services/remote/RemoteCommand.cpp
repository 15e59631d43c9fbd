/*
 * Splits a received line into command word and argument and finds the command by comparing up to
 * three characters behind "//" with a rule table. ParseRemoteLine upper-cases the first word
 * before the comparison, so the rules hold capitals only. RemoteCmdName reads the same table
 * backwards for the name.
 */
#include "services/remote/RemoteCommand.h"

#include <array>
#include <cstring>

#include "core/TextOps.h"

namespace qv {

namespace {

constexpr int kAny = 0;
// Characters are read as 0..255, so -1 cannot be mistaken for one.
constexpr int kEnd = -1;  // behind the end of the line

struct Rule {
    RemoteCmd cmd;
    int c1;
    const char* c2;  // one of these characters; nullptr: any
    int c3;          // kAny: any
    const char* name;
    // With this flag "//D" alone is DISC, just as "//D " is; "//R" alone matches no rule.
    bool c2MayEnd = false;  // the line may end behind c1
};

// In the order of the tests; the first match wins (no line matches two).
constexpr std::array<Rule, 16> kRules{{
    {RemoteCmd::kQuit, 'Q', nullptr, kAny, "QUIT"},
    {RemoteCmd::kHelp, 'H', nullptr, kAny, "HELP"},
    {RemoteCmd::kInfo, 'I', nullptr, kAny, "INFO"},
    {RemoteCmd::kEcho, 'E', nullptr, kAny, "ECHO"},
    {RemoteCmd::kPuls, 'P', nullptr, kAny, "PULS"},
    {RemoteCmd::kRing, 'R', "I", kAny, "RING"},
    {RemoteCmd::kRtt, 'R', "T", kAny, "RTT"},
    {RemoteCmd::kVers, 'V', "E", kAny, "VERS"},
    {RemoteCmd::kCstat, 'C', "S", kAny, "CSTAT"},
    {RemoteCmd::kCat, 'C', "A", kAny, "CAT"},
    {RemoteCmd::kCat, 'D', "I", 'R', "CAT"},
    {RemoteCmd::kRead, 'R', "E BP", kAny, "READ"},
    {RemoteCmd::kName, 'N', "A", kAny, "NAME"},
    {RemoteCmd::kWprg, 'W', "P", kAny, "WPRG"},
    {RemoteCmd::kWrite, 'W', nullptr, kAny, "WRITE"},
    {RemoteCmd::kDisc, 'D', " ", kAny, "DISC", true},
}};

int At(std::string_view s, size_t i) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : kEnd;
}

bool InSet(const char* set, int c) {
    // strchr also finds the terminating zero of the set, so a zero byte has to be ruled out first,
    // and kEnd with it.
    return c > 0 && std::strchr(set, c) != nullptr;
}

bool Matches(const Rule& r, int c1, int c2, int c3) {
    if (r.c1 != c1) return false;
    if (r.c2 && !InSet(r.c2, c2) && !(r.c2MayEnd && c2 == kEnd)) return false;
    return r.c3 == kAny || r.c3 == c3;
}

}  // namespace

// "//rb data.bin" becomes the line "//RB data.bin" with argument "data.bin", command kRead and
// binary set.
RemoteLine ParseRemoteLine(std::string_view text) {
    RemoteLine out;
    out.line.assign(text);
    const size_t wordEnd = std::min(out.line.find(' '), out.line.size());
    std::string word = out.line.substr(0, wordEnd);
    UpperCase(word);
    // wordEnd is still used as an index below, so upper-casing must not change the length of the
    // word.
    out.line.replace(0, wordEnd, word);
    size_t arg = wordEnd;
    while (arg < out.line.size() && out.line[arg] == ' ') ++arg;
    out.argument = out.line.substr(arg);
    if (!out.line.starts_with("//")) return out;
    const int c1 = At(out.line, 2), c2 = At(out.line, 3), c3 = At(out.line, 4);
    for (const Rule& r : kRules) {
        // Order counts where rules overlap: "//WP" fits both WPRG and the bare W of WRITE, and has
        // to meet WPRG first.
        if (Matches(r, c1, c2, c3)) {
            out.cmd = r.cmd;
            break;
        }
    }
    out.binary = out.cmd == RemoteCmd::kRead && (c2 == 'B' || c2 == 'P');
    return out;
}

const char* RemoteCmdName(RemoteCmd cmd) {
    // kCat stands in two rules, but both carry the same name.
    for (const Rule& r : kRules)
        if (r.cmd == cmd) return r.name;
    return "";
}

}  // namespace qv
