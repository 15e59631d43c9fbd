#include "snip/MarkerCut.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace qv::snip {
namespace {

bool WriteAll(int fd, const char* data, size_t len, CutResult& result) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = CutResult::Status::WriteFailed;
            result.error = errno;
            return false;
        }
        data += n;
        len -= static_cast<size_t>(n);
        result.bytesWritten += static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

CutResult CopyUpToMarker(int in, int out, std::string_view marker, size_t chunk) {
    CutResult result;
    if (marker.empty()) {
        result.markerFound = true;  // an empty marker is found at offset 0
        return result;
    }
    // The last marker.size()-1 bytes of every read are held back: they may be
    // the start of a marker that the next read completes.
    const size_t keep = marker.size() - 1;
    std::vector<char> buf(keep + chunk);
    size_t held = 0;
    for (;;) {
        ssize_t n = ::read(in, buf.data() + held, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = CutResult::Status::ReadFailed;
            result.error = errno;
            return result;
        }
        if (n == 0) {
            WriteAll(out, buf.data(), held, result);
            return result;
        }
        const size_t total = held + static_cast<size_t>(n);
        const void* hit = ::memmem(buf.data(), total, marker.data(), marker.size());
        if (hit) {
            result.markerFound = true;
            WriteAll(out, buf.data(), static_cast<size_t>(static_cast<const char*>(hit) - buf.data()),
                     result);
            return result;
        }
        const size_t tail = total < keep ? total : keep;
        if (!WriteAll(out, buf.data(), total - tail, result)) return result;
        std::memmove(buf.data(), buf.data() + total - tail, tail);
        held = tail;
    }
}

}  // namespace qv::snip
