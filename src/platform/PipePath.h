// Local socket names. An OS/2-style pipe name "\PIPE\NAME" (any case) maps to
// $XDG_RUNTIME_DIR/qvlk/NAME (or /tmp/qvlk-<uid>/NAME), backslashes becoming
// '/'; a name beginning with '/' is a socket path as it stands; "tcp:HOST:PORT"
// is left for the caller to connect over TCP.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// Directory that holds the mapped sockets.
std::string PipeDirectory();

// The socket path for a pipe name; an unmapped relative name is placed in
// PipeDirectory() too.
std::string MapPipeName(std::string_view name);

bool IsTcpName(std::string_view name);
// Splits "tcp:HOST:PORT"; false when the form is wrong.
bool SplitTcpName(std::string_view name, std::string& host, int& port);

// Creates PipeDirectory() (and parents) with mode 0700; false on failure.
bool EnsurePipeDirectory(const std::string& socketPath);

}  // namespace qv
