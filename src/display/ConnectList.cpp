/*
 * Reads the connect list, turns its entries into connect commands, filters them by node and
 * derives node names from heard headers. DetectPortNodes and IsMultiPort rely on the newest-first
 * order that HeardHeadersNewestFirst produces: the first usable header of a port names its node,
 * and the very first header decides whether the TNC is multi-port. StorePortNodes carries the
 * detected names into the settings.
 */
#include "display/ConnectList.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "config/Settings.h"
#include "display/HeardList.h"

namespace qv {

namespace {

constexpr size_t kLineMax = 79;

// Exactly one digit before the colon counts, so "12:" is no port prefix.
bool PortPrefix(std::string_view s) {
    return s.size() >= 2 && std::isdigit(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string CutSsid(std::string s) {
    if (const size_t dash = s.find('-'); dash != std::string::npos) s.resize(dash);
    return s;
}

}  // namespace

bool ReadConnectList(const std::string& path, ConnectList& out) {
    out = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.size() > kLineMax) line.resize(kLineMax);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '=') {
            // The search starts behind the opening sign. "=AB= CD" splits at index 3 into the name
            // "AB" and the replacement "CD"; a line without "= " adds no alias.
            const size_t split = line.find("= ", 1);
            if (split != std::string::npos)
                out.aliases.emplace_back(line.substr(1, split - 1), line.substr(split + 2));
            continue;
        }
        if (line.size() > 3) out.entries.push_back(line);
    }
    return true;
}

std::string ApplyAlias(const ConnectList& list, const std::string& name) {
    // The comparison is exact, the first equal name wins, and its replacement is not looked up
    // again.
    for (const auto& [from, to] : list.aliases)
        if (from == name) return to;
    return name;
}

bool BuildConnectCommand(std::string_view entry, bool multiPort, int port, bool createPortNr,
                         ConnectCommand& out) {
    if (entry.size() < 4) return false;
    std::string prefix;
    std::string_view rest = entry;
    if (PortPrefix(entry)) {
        const int own = entry[0] - '0';
        // Digits 0 to 2 are kept, while 3 to 9 become port 1.
        prefix = std::string(1, static_cast<char>('0' + (own >= 3 ? 1 : own))) + ":";
        rest = entry.substr(2);
    }
    // Searching behind the port prefix keeps the prefix's own colon from being taken for the start
    // of the port text. "2:NODE : 9k6 fast" gives the target "NODE", the port text "9k6" and the
    // command "c 2:NODE".
    const size_t colon = rest.find(':');
    std::string target(rest.substr(0, colon));
    while (!target.empty() && target.back() == ' ') target.pop_back();
    out.portText = "        ";
    if (colon != std::string_view::npos) {
        std::string_view after = rest.substr(colon + 1);
        const size_t start = after.find_first_not_of(' ');
        if (start != std::string_view::npos) {
            after = after.substr(start);
            out.portText = std::string(after.substr(0, std::min<size_t>(7, after.find(' '))));
        }
    }
    // A port written in the entry takes precedence; the caller's port is added only to an entry
    // without one.
    if (prefix.empty() && createPortNr && multiPort && (port == 1 || port == 2))
        prefix = std::string(1, static_cast<char>('0' + port)) + ":";
    out.command = "c " + prefix + target;
    return true;
}

bool MatchPortNode(std::string_view entry, int port, std::string_view node, bool noSsid,
                   bool showPort0) {
    // With no node to compare there is no filter, so even entries too short for the next test
    // pass.
    if (node.empty()) return true;
    if (entry.size() < 4) return false;
    if (PortPrefix(entry)) {
        const int own = entry[0] - '0';
        // An entry that names port 0 passes for other ports when showPort0 is set. One without a
        // port prefix skips this test and is judged by its node alone.
        if (own != port && !(own == 0 && showPort0)) return false;
        entry = entry.substr(2);
    }
    std::vector<std::string> words;
    size_t i = 0;
    while (words.size() < 3 && i < entry.size()) {
        while (i < entry.size() && (entry[i] == ' ' || entry[i] == ':')) ++i;
        const size_t start = i;
        while (i < entry.size() && entry[i] != ' ' && entry[i] != ':') ++i;
        // A word is cut to 19 characters, but the scan has already moved past all of it, so the
        // rest does not turn into another word.
        if (i > start) words.emplace_back(entry.substr(start, std::min<size_t>(19, i - start)));
    }
    if (words.empty()) return false;
    // Picks the word taken as the node. Three words with a short middle one, as in "TARGET V
    // NODE", yield the third; otherwise the second is used, or the single word there is.
    std::string word = words.size() == 1                           ? words[0]
                       : words.size() == 3 && words[1].size() <= 3 ? words[2]
                                                                   : words[1];
    if (noSsid) word = CutSsid(word);
    // The entry's word has to occur within the node's name, not the other way round: "node"
    // matches "NODE-5", but "NODE-5" does not match "NODE".
    return Upper(node).find(Upper(word)) != std::string::npos;
}

bool DetectPortNodes(const std::vector<std::string>& headers, bool noSsid,
                     std::array<std::string, 3>& nodes) {
    std::array<bool, 3> found{};
    for (const std::string& h : headers) {
        std::string header = h;
        while (!header.empty() && header.back() == ' ') header.pop_back();
        // Only headers that end in "*" can name a node. A leading "0" rules a header out, so port
        // 0 below stands for headers that start with neither "1" nor "2".
        if (header.empty() || header.back() != '*' || header[0] == '0') continue;
        const int port = header[0] == '1' ? 1 : header[0] == '2' ? 2 : 0;
        if (found[static_cast<size_t>(port)]) continue;
        header.pop_back();
        // The name is the last word. Without a blank, npos + 1 wraps to 0 and the whole header is
        // taken.
        std::string name = header.substr(header.find_last_of(' ') + 1);
        if (noSsid) name = CutSsid(name);
        nodes[static_cast<size_t>(port)] = name;
        found[static_cast<size_t>(port)] = true;
        if (found[0] || (found[1] && found[2])) return true;
    }
    return false;
}

void StorePortNodes(const std::vector<std::string>& headers, bool noSsid) {
    std::array<std::string, 3> nodes;
    // The result is not needed, because names found before an unfinished scan are in the array as
    // well.
    DetectPortNodes(headers, noSsid, nodes);
    Settings& s = Cfg();
    if (!nodes[1].empty()) s.AQDdigi1 = nodes[1];
    if (!nodes[2].empty()) s.AQDdigi2 = nodes[2];
    // Written last, so a node of port 0 replaces the one just stored for port 1.
    if (!nodes[0].empty()) s.AQDdigi1 = nodes[0];
}

bool IsMultiPort(const std::vector<std::string>& headers, std::string_view digi2) {
    if (headers.empty()) return !digi2.empty();
    // Once a header exists, digi2 no longer matters; an empty newest header counts as a blank and
    // gives false.
    const char c = headers.front().empty() ? ' ' : headers.front()[0];
    return c == '0' || c == '1' || c == '2';
}

std::vector<std::string> HeardHeadersNewestFirst() {
    const HeardList& h = Mheard();
    std::vector<const MheardEntry*> used;
    for (int i = 0; i < kMheardEntries; ++i)
        if (h.Entry(i).frames > 0) used.push_back(&h.Entry(i));
    // Times are compared as text, and entries with equal times keep their order in the heard list.
    std::stable_sort(used.begin(), used.end(), [](const MheardEntry* a, const MheardEntry* b) {
        return a->time.view() > b->time.view();
    });
    std::vector<std::string> out;
    for (const MheardEntry* e : used) out.push_back(e->header.str());
    return out;
}

}  // namespace qv
