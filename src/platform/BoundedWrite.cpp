#include "platform/BoundedWrite.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

WriteResult WriteBounded(int fd, const void* data, size_t size, StallLimit limit) {
    const char* bytes = static_cast<const char*>(data);
    WriteResult r;
    bool socket = true;
    int waits = 0;
    while (r.written < size) {
        const size_t left = size - r.written;
        ssize_t n = socket ? ::send(fd, bytes + r.written, left, MSG_NOSIGNAL)
                           : ::write(fd, bytes + r.written, left);
        if (n < 0 && errno == ENOTSOCK && socket) {
            socket = false;
            continue;
        }
        if (n > 0) {
            r.written += static_cast<size_t>(n);
            waits = 0;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waits++ >= limit.maxWaits) {
                r.end = WriteEnd::Stalled;
                return r;
            }
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, limit.waitMs);
            continue;
        }
        r.end = n < 0 && (errno == EPIPE || errno == ECONNRESET || errno == ENOTCONN)
                    ? WriteEnd::Gone
                    : WriteEnd::Failed;
        return r;
    }
    return r;
}

}  // namespace qv
