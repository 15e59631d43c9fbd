/*
 * Reads a file in 64 KB chunks at explicit offsets, so the descriptor's own file position is
 * neither used nor moved. Lines inside one chunk are handed out as views into the buffer; a line
 * that crosses chunks is first put together in carry. Either view is valid only during the visit
 * call.
 */
#include "tracking/LogLines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace qv {
namespace {

constexpr size_t kChunk = 64 * 1024;

std::string_view StripCr(std::string_view s) {
    while (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

ssize_t ReadAt(int fd, char* buf, size_t n, long offset) {
    for (;;) {
        ssize_t got = ::pread(fd, buf, n, offset);
        if (got >= 0 || errno != EINTR) return got;
    }
}

}  // namespace

long FileSize(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

bool ForEachLine(int fd, long from, const std::function<bool(long, std::string_view)>& visit) {
    if (from < 0) from = 0;
    long pos = from;
    bool skipping = false;
    // The byte before `from` tells whether a line starts there; if it is not LF, everything up to
    // the next LF is skipped.
    if (from > 0) {
        char before = 0;
        ssize_t got = ReadAt(fd, &before, 1, from - 1);
        if (got < 0) return false;
        skipping = got == 1 && before != '\n';
    }
    std::string carry;  // the start of a line that runs on into the next chunk
    long lineStart = from;
    std::string buf(kChunk, '\0');
    for (;;) {
        ssize_t got = ReadAt(fd, buf.data(), buf.size(), pos);
        if (got < 0) return false;
        if (got == 0) break;
        const char* p = buf.data();
        const char* end = p + got;
        while (p < end) {
            const char* nl =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!nl) {
                if (!skipping) carry.append(p, end);
                break;
            }
            // File offset just behind the LF, where the next line starts.
            long next = pos + (nl - buf.data()) + 1;
            if (!skipping) {
                std::string_view line;
                if (carry.empty()) {
                    line = std::string_view(p, static_cast<size_t>(nl - p));
                } else {
                    carry.append(p, nl);
                    line = carry;
                }
                // A stop asked for by the visitor still counts as a successful read.
                if (!visit(lineStart, StripCr(line))) return true;
            }
            skipping = false;
            carry.clear();
            lineStart = next;
            p = nl + 1;
        }
        pos += got;
    }
    // Delivers a last line without LF. When the file ends in LF, pos equals lineStart and no empty
    // extra line is reported.
    if (!skipping && pos > lineStart) visit(lineStart, StripCr(carry));
    return true;
}

}  // namespace qv
