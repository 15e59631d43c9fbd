// Streams one descriptor into another up to, and not including, the first
// occurrence of a marker. Memory stays at one read buffer whatever the size
// of the input; a marker that straddles two reads is still found.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv::snip {

inline constexpr std::string_view kIndexMarker = "7PLUS-index";
inline constexpr size_t kReadChunk = size_t{1} << 20;

struct CutResult {
    enum class Status { Copied, ReadFailed, WriteFailed };
    Status status = Status::Copied;
    uint64_t bytesWritten = 0;
    bool markerFound = false;
    int error = 0;  // errno of the failed call
};

// Byte for byte and case-sensitive; works on pipes as well as on files.
CutResult CopyUpToMarker(int in, int out, std::string_view marker = kIndexMarker,
                         size_t chunk = kReadChunk);

}  // namespace qv::snip
