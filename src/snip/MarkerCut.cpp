#include "snip/MarkerCut.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Copies len bytes of the input from offset `from` (mapped at `data`) to the
// output: inside the kernel while it can, by write() once it cannot.
class RangeCopier {
  public:
    RangeCopier(int in, int out) : in_(in), out_(out) {}

    bool Copy(off_t from, const char* data, size_t len, CutResult& result) {
        while (len > 0 && inKernel_) {
            off_t pos = from;
            ssize_t n = ::copy_file_range(in_, &pos, out_, nullptr, len, 0);
            if (n > 0) {
                from += n;
                data += n;
                len -= static_cast<size_t>(n);
                result.bytesWritten += static_cast<uint64_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && !NotSupported(errno)) {
                result.status = CutResult::Status::WriteFailed;
                result.error = errno;
                return false;
            }
            inKernel_ = false;  // unsupported pair of files, or no progress
        }
        return WriteAll(out_, data, len, result);
    }

  private:
    static bool NotSupported(int err) {
        return err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP ||
               err == EBADF || err == ETXTBSY || err == EPERM;
    }

    int in_;
    int out_;
    bool inKernel_ = true;
};

}  // namespace

CutResult StreamUpToMarker(int in, int out, std::string_view marker, size_t chunk) {
    CutResult result;
    if (marker.empty()) {
        result.markerFound = true;  // found at the very start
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
            WriteAll(out, buf.data(),
                     static_cast<size_t>(static_cast<const char*>(hit) - buf.data()), result);
            return result;
        }
        const size_t tail = total < keep ? total : keep;
        if (!WriteAll(out, buf.data(), total - tail, result)) return result;
        std::memmove(buf.data(), buf.data() + total - tail, tail);
        held = tail;
    }
}

CutResult MapUpToMarker(int in, int out, std::string_view marker, size_t window) {
    struct stat st {};
    const off_t start = ::lseek(in, 0, SEEK_CUR);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (marker.empty() || start < 0 || start % page != 0 || window % page != 0 ||
        ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        return StreamUpToMarker(in, out, marker);
    }
    CutResult result;
    const off_t size = st.st_size;
    const size_t keep = marker.size() - 1;
    RangeCopier copier(in, out);
    for (off_t at = start; at < size; at += static_cast<off_t>(window)) {
        // Each window reaches keep bytes into the next, so any marker that
        // starts inside it is seen whole here.
        const size_t len =
            static_cast<size_t>(std::min<off_t>(static_cast<off_t>(window + keep), size - at));
        void* map = ::mmap(nullptr, len, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, at);
        if (map == MAP_FAILED) {
            if (at == start) return StreamUpToMarker(in, out, marker);
            result.status = CutResult::Status::ReadFailed;
            result.error = errno;
            return result;
        }
        ::madvise(map, len, MADV_SEQUENTIAL);
        const char* data = static_cast<const char*>(map);
        const void* hit = ::memmem(data, len, marker.data(), marker.size());
        const size_t upTo =
            hit ? static_cast<size_t>(static_cast<const char*>(hit) - data) : std::min(window, len);
        bool ok = copier.Copy(at, data, upTo, result);
        ::munmap(map, len);
        if (!ok) return result;
        if (hit) {
            result.markerFound = true;
            return result;
        }
    }
    return result;
}

// Blocks that stay in the cache beat the map: it pays for its page tables
// and reads every byte twice (the scan, then the copy).
CutResult CopyUpToMarker(int in, int out, std::string_view marker) {
    return StreamUpToMarker(in, out, marker);
}

}  // namespace qv::snip
