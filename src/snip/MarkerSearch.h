// The search for the marker in one block of memory: the first, second and
// last byte of the marker tested at 32 places at once where the processor can,
// memmem elsewhere. Either way the first occurrence is found.
#pragma once
#include <cstddef>
#include <string_view>

namespace qv::snip {

// The first occurrence of marker in [data, data + len), or nullptr.
const char* FindMarker(const char* data, size_t len, std::string_view marker);

// The same, always by memmem: the reference the wide search is tested against.
const char* FindMarkerPlain(const char* data, size_t len, std::string_view marker);

}  // namespace qv::snip
