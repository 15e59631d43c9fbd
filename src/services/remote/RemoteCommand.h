// Recognition of a remote command line: the first word is upper-cased (code
// page 850), the argument is what follows the blanks behind it, and the
// command is told from the first three characters behind "//" by a table.
#pragma once
#include <string>
#include <string_view>

namespace qv {

enum class RemoteCmd {
    kUnknown,
    kQuit,
    kHelp,
    kInfo,
    kEcho,
    kPuls,
    kRing,
    kRtt,
    kVers,
    kCstat,
    kCat,
    kRead,
    kName,
    kWprg,
    kWrite,
    kDisc,
};

struct RemoteLine {
    std::string line;      // the whole line, first word upper-cased
    std::string argument;  // empty when there is none
    RemoteCmd cmd = RemoteCmd::kUnknown;
    // "//RB", "//RP": always as AutoBin.
    bool binary = false;
};

RemoteLine ParseRemoteLine(std::string_view line);

// The name the status log gives a command ("Remote: " + name).
const char* RemoteCmdName(RemoteCmd cmd);

}  // namespace qv
