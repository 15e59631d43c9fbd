// Writing to a non-blocking descriptor whose reader may stall: the writer
// waits for room a bounded number of times and then gives up on the rest, so
// a reader that stops reading never holds up the writing thread for long.
#pragma once
#include <cstddef>

namespace qv {

struct StallLimit {
    int waitMs;    // one wait for room
    int maxWaits;  // waits in a row without progress before giving up
};

enum class WriteEnd {
    Done,     // everything written
    Stalled,  // the reader took nothing for maxWaits waits
    Gone,     // the other end has closed (EPIPE, ECONNRESET, ENOTCONN)
    Failed,   // any other error
};

struct WriteResult {
    size_t written = 0;
    WriteEnd end = WriteEnd::Done;
};

// Sockets are written without SIGPIPE; other descriptors (a pty) with write().
WriteResult WriteBounded(int fd, const void* data, size_t size, StallLimit limit);

}  // namespace qv
