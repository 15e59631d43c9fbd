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

// Creates the socket's folder (and parents) with mode 0700; false (errno
// set) on failure. For PipeDirectory() also false when CheckPipeDirectory
// refuses it.
bool EnsurePipeDirectory(const std::string& socketPath);

// The folder of the mapped sockets must be ours alone, or another local
// user who made it first (/tmp/qvlk-<uid> is a guessable name) would serve
// or receive the whole TNC session: a directory, not a link, owned by us,
// nobody else able to write into it (a mode wider than 0700 is narrowed).
// 0 or the errno of the refusal (EACCES, ENOTDIR, ELOOP).
int CheckPipeDirectory(const std::string& dir);
// CheckPipeDirectory of the socket's folder when it is PipeDirectory(),
// else 0 (a path the user named stands as it is). For the connecting side.
int CheckMappedSocket(const std::string& socketPath);

}  // namespace qv
