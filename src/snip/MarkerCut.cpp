#include "snip/MarkerCut.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "snip/MarkerSearch.h"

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
                if (data) data += n;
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
        if (!data) return true;  // the caller writes the rest through its buffer
        return WriteAll(out_, data, len, result);
    }

    bool InKernel() const { return inKernel_; }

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
        const char* hit = FindMarker(buf.data(), total, marker);
        if (hit) {
            result.markerFound = true;
            WriteAll(out, buf.data(), static_cast<size_t>(hit - buf.data()), result);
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
        const char* hit = FindMarker(data, len, marker);
        const size_t upTo = hit ? static_cast<size_t>(hit - data) : std::min(window, len);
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

namespace {

// The copy behind the scan, on a thread of its own: it copies the bytes the
// scan has cleared while the scan reads on, so the two overlap as cp's single
// copy runs alone.
class TrailingCopy {
  public:
    TrailingCopy(int in, int out, off_t start, size_t chunk)
        : in_(in), out_(out), copiedTo_(start), chunk_(chunk), worker_([this] { Run(); }) {}
    ~TrailingCopy() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
            wake_.notify_one();
        }
        if (worker_.joinable()) worker_.join();
    }

    // Everything before `to` holds no marker start; false once the copy failed.
    bool Clear(off_t to) {
        std::lock_guard<std::mutex> lock(mutex_);
        clearedTo_ = to;
        wake_.notify_one();
        return !failed_;
    }

    // The cut: copies up to it and waits for the copy.
    CutResult Finish(off_t cut) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!done_) clearedTo_ = cut;
            done_ = true;
            wake_.notify_one();
        }
        if (worker_.joinable()) worker_.join();
        return result_;
    }

  private:
    // Few large copies: each call into the kernel has its cost.
    static constexpr off_t kPiece = off_t{1} << 23;
    // Pieces end on these boundaries of the file (but the last): ext4 keeps
    // the cache in large folios, and a copy that splits them runs a third slower.
    static constexpr off_t kPieceAlign = off_t{1} << 21;

    off_t ClearedWhole() const { return done_ ? clearedTo_ : clearedTo_ & ~(kPieceAlign - 1); }

    void Run() {
        RangeCopier copier(in_, out_);
        std::vector<char> buf;
        for (;;) {
            off_t to = 0;
            bool last = false;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return done_ || ClearedWhole() - copiedTo_ >= kPiece; });
                to = ClearedWhole();
                last = done_;
            }
            while (copiedTo_ < to) {
                const uint64_t before = result_.bytesWritten;
                if (copier.InKernel()) {
                    if (!copier.Copy(copiedTo_, nullptr, static_cast<size_t>(to - copiedTo_),
                                     result_))
                        return Fail();
                } else {
                    buf.resize(chunk_);
                    const size_t len = static_cast<size_t>(std::min<off_t>(to - copiedTo_, chunk_));
                    ssize_t n = ::pread(in_, buf.data(), len, copiedTo_);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) {  // the input shrank under us, or cannot be read
                        result_.status = CutResult::Status::ReadFailed;
                        result_.error = n < 0 ? errno : EIO;
                        return Fail();
                    }
                    if (!WriteAll(out_, buf.data(), static_cast<size_t>(n), result_)) return Fail();
                }
                copiedTo_ += static_cast<off_t>(result_.bytesWritten - before);
            }
            if (last) return;
        }
    }

    void Fail() {
        std::lock_guard<std::mutex> lock(mutex_);
        failed_ = true;
    }

    int in_;
    int out_;
    off_t copiedTo_;  // the worker's own
    size_t chunk_;
    CutResult result_;  // the worker's until it is joined
    std::mutex mutex_;
    std::condition_variable wake_;
    off_t clearedTo_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::thread worker_;  // last: starts once the rest is set
};

}  // namespace

CutResult ScanThenCopy(int in, int out, std::string_view marker, size_t chunk) {
    struct stat st {};
    const off_t start = ::lseek(in, 0, SEEK_CUR);
    if (marker.empty() || start < 0 || ::fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
        return StreamUpToMarker(in, out, marker, chunk);
    // The scan: blocks read into a buffer that stays in the cache; what it
    // clears goes to the trailing copy.
    const size_t keep = marker.size() - 1;
    std::vector<char> buf(keep + chunk);
    size_t held = 0;
    off_t bufAt = start;  // offset of buf[0] in the input
    bool found = false;
    TrailingCopy copy(in, out, start, chunk);
    for (;;) {
        ssize_t n = ::pread(in, buf.data() + held, chunk, bufAt + static_cast<off_t>(held));
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            copy.Finish(start);
            CutResult result;
            result.status = CutResult::Status::ReadFailed;
            result.error = err;
            return result;
        }
        const size_t total = held + static_cast<size_t>(n);
        off_t cut = -1;
        if (n == 0) {
            cut = bufAt + static_cast<off_t>(total);
        } else if (const char* hit = FindMarker(buf.data(), total, marker)) {
            found = true;
            cut = bufAt + (hit - buf.data());
        }
        if (cut >= 0) {
            CutResult result = copy.Finish(cut);
            result.markerFound = found;
            if (result.status == CutResult::Status::Copied) ::lseek(in, cut, SEEK_SET);
            return result;
        }
        const size_t tail = total < keep ? total : keep;
        std::memmove(buf.data(), buf.data() + total - tail, tail);
        bufAt += static_cast<off_t>(total - tail);
        held = tail;
        if (!copy.Clear(bufAt)) return copy.Finish(bufAt);
    }
}

// Blocks that stay in the cache beat the map, which pays for its page tables.
// From a file the copy runs inside the kernel, as cp copies, a step behind
// the scan; a pipe is cut as it streams.
CutResult CopyUpToMarker(int in, int out, std::string_view marker) {
    return ScanThenCopy(in, out, marker);
}

}  // namespace qv::snip
