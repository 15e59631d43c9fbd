// Who is at the other end of a local socket. The pipe servers and QSPY only
// talk to a peer of their own user (or root); this stands alone so that QSPY
// can use it without the engine.
#pragma once
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace qv {

inline bool PeerIsOwnUser(int fd) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == geteuid() || cred.uid == 0;
}

}  // namespace qv
