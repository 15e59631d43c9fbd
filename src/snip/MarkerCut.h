// Copies one descriptor into another up to, and not including, the first
// occurrence of a marker, in one pass and in constant memory whatever the size
// of the input. The input is read in blocks that stay in the processor's cache
// for the scan. From a file the whole cut is found first and the bytes before
// it are then copied inside the kernel (copy_file_range, as cp copies: one
// copy of the data, not two), through the buffer where the kernel cannot; a
// pipe is written as it is scanned. The moving memory map is a third way,
// measured slower. Windows and blocks overlap by the marker's length less one
// byte, so a marker that straddles two of them is still found.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv::snip {

inline constexpr std::string_view kIndexMarker = "7PLUS-index";
inline constexpr size_t kReadChunk = size_t{1} << 18;
inline constexpr size_t kMapWindow = size_t{1} << 23;  // a multiple of every page size

struct CutResult {
    enum class Status { Copied, ReadFailed, WriteFailed };
    Status status = Status::Copied;
    uint64_t bytesWritten = 0;
    bool markerFound = false;
    int error = 0;  // errno of the failed call
};

// Byte for byte and case-sensitive; works on pipes as well as on files.
// The input is read from its current position.
CutResult CopyUpToMarker(int in, int out, std::string_view marker = kIndexMarker);

// The ways, for tests of their own: read() in blocks, the scan then the copy
// (streams what is not a file), and the moving map (which falls back to
// reading when the input cannot be mapped).
CutResult ScanThenCopy(int in, int out, std::string_view marker, size_t chunk = kReadChunk);
CutResult StreamUpToMarker(int in, int out, std::string_view marker, size_t chunk = kReadChunk);
CutResult MapUpToMarker(int in, int out, std::string_view marker, size_t window = kMapWindow);

}  // namespace qv::snip
