/*
 * Turns the socket layer's errno value into a readable message; the caller finds the open listener
 * in out on success and the reason in error on failure.
 */
#include "tncsim/LocalListen.h"

#include <cerrno>
#include <cstring>

namespace tncsim {

bool ListenLocal(const std::string& path, qv::SocketFile& out, std::string& error) {
    const int err = qv::OpenSocketFile(path, out, {qv::SocketKind::Stream, 8, true});
    if (err == 0) return true;
    if (err == EADDRINUSE)
        error = path + " is in use by another program";
    else if (err == EEXIST)
        error = path + " exists and is no socket";
    else
        error = "cannot listen on " + path + ": " + std::strerror(err);
    return false;
}

}  // namespace tncsim
