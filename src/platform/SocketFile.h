// The listening end of a local socket: bound at a path, mode 0600, in a
// directory that only its owner can change. The pipe servers and the virtual
// TNC listen through it.
#pragma once
#include <sys/types.h>

#include <string>

namespace qv {

enum class SocketKind { SeqPacket, Stream };

struct ListenOptions {
    SocketKind kind = SocketKind::SeqPacket;
    int backlog = 1;
    bool nonBlocking = false;  // the listening descriptor
};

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
int OpenSocketFile(const std::string& path, SocketFile& out, const ListenOptions& options = {});

// Closes the listener and removes its file if it is still the one we bound.
void CloseSocketFile(SocketFile& file);

}  // namespace qv
