// The connect list "QVLK.CON" and the nodes heard on the TNC's ports.
//
// File format (text, lines of at most 79 characters):
//   # comment
//   =NAME= REPLACEMENT      alias: a detected node NAME is shown as REPLACEMENT
//   [p:]TARGET[:PORTTEXT]   connect entry (longer than 3 characters); p the
//                           port of a multi-port TNC, TARGET the call and an
//                           optional via path, PORTTEXT's first word (at most
//                           7 characters) goes into the logbook
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kConnectListFile = "QVLK.CON";

struct ConnectList {
    std::vector<std::string> entries;
    std::vector<std::pair<std::string, std::string>> aliases;  // name, replacement
};

// False when the file cannot be read (the list stays empty).
bool ReadConnectList(const std::string& path, ConnectList& out);
// The replacement of an alias whose name equals `name`, else `name`.
std::string ApplyAlias(const ConnectList& list, const std::string& name);

struct ConnectCommand {
    std::string command;   // "c TARGET" or "c 1:TARGET"
    std::string portText;  // 8 blanks when the entry has none
};
// False for an entry shorter than 4 characters.
bool BuildConnectCommand(std::string_view entry, bool multiPort, int port, bool createPortNr,
                         ConnectCommand& out);

// Whether the entry belongs to the port's node (see the list's filter).
bool MatchPortNode(std::string_view entry, int port, std::string_view node, bool noSsid,
                   bool showPort0);

// Node names of ports 0, 1 and 2 from heard headers, newest first. True
// when the scan ended early (port 0 named, or ports 1 and 2 both).
bool DetectPortNodes(const std::vector<std::string>& headersNewestFirst, bool noSsid,
                     std::array<std::string, 3>& nodes);

// The auto-QRG detector: the nodes DetectPortNodes finds go into AQDdigi1
// and AQDdigi2 (a node of port 0 into AQDdigi1); a port without one keeps
// its name.
void StorePortNodes(const std::vector<std::string>& headersNewestFirst, bool noSsid);

// A multi-port TNC: no header heard and a second node set, or the newest
// header begins with a port digit 0, 1 or 2.
bool IsMultiPort(const std::vector<std::string>& headersNewestFirst, std::string_view digi2);

// The heard list's headers, newest first.
std::vector<std::string> HeardHeadersNewestFirst();

}  // namespace qv
