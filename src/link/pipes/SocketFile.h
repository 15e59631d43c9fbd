// The listening end of a pipe server: a SOCK_SEQPACKET socket bound at a
// path, mode 0600, in a directory that only its owner can change.
#pragma once
#include <sys/types.h>

#include <string>

namespace qv {

struct SocketFile {
    int fd = -1;
    std::string path;
    ino_t inode = 0;  // of the file we bound, so that we never remove another
    dev_t device = 0;
};

// Binds and listens. A stale socket file at the path (nobody accepts on it)
// is replaced; a live one, or a file that is not a socket, is left alone and
// the call fails. Missing directories of a mapped name are created with mode
// 0700. Returns 0 or the errno of the failure; out.fd is -1 on failure.
int OpenSocketFile(const std::string& path, SocketFile& out);

// Closes the listener and removes its file if it is still the one we bound.
void CloseSocketFile(SocketFile& file);

}  // namespace qv
