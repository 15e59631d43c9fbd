/*
 * Finds the first occurrence of a marker in a block of memory, testing 32 start positions at a
 * time with AVX2 or handing the block to memmem. The way is picked on each call by marker length
 * and processor. The wide scan leaves the tail it cannot load in full to memmem.
 */
#include "snip/MarkerSearch.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QV_SNIP_WIDE_SEARCH 1
#endif

namespace qv::snip {

const char* FindMarkerPlain(const char* data, size_t len, std::string_view marker) {
    return static_cast<const char*>(::memmem(data, len, marker.data(), marker.size()));
}

#ifdef QV_SNIP_WIDE_SEARCH
namespace {

// Candidates are the places where three bytes of the marker match; only those
// are compared whole. memmem finishes the last few bytes of the block.
__attribute__((target("avx2"))) const char* FindWide(const char* data, size_t len,
                                                     std::string_view marker) {
    const size_t last = marker.size() - 1;
    const __m256i first = _mm256_set1_epi8(marker[0]);
    const __m256i second = _mm256_set1_epi8(marker[1]);
    const __m256i final = _mm256_set1_epi8(marker[last]);
    size_t at = 0;
    // The furthest load ends at at + last + 32, so this test keeps it inside the block. With an
    // 11-byte marker and len 100 the loop runs at 0 and 32, and memmem gets the 36 bytes from 64.
    for (; at + last + 32 <= len; at += 32) {
        const char* p = data + at;
        __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
        __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + last));
        __m256i hit = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second)),
            _mm256_cmpeq_epi8(c, final));
        // Lowest bit first, so the earliest match in the block is returned.
        for (unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit)); mask;
             mask &= mask - 1) {
            const char* candidate = p + __builtin_ctz(mask);
            if (std::memcmp(candidate + 2, marker.data() + 2, last - 2) == 0) return candidate;
        }
    }
    return FindMarkerPlain(data + at, len - at, marker);
}

// FindWide must not run on a processor without AVX2: its instructions would be illegal there.
bool HaveWide() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

}  // namespace
#endif

const char* FindMarker(const char* data, size_t len, std::string_view marker) {
#ifdef QV_SNIP_WIDE_SEARCH
    // Below three bytes, last - 2 in FindWide would wrap around.
    if (marker.size() >= 3 && HaveWide()) return FindWide(data, len, marker);
#endif
    return FindMarkerPlain(data, len, marker);
}

}  // namespace qv::snip
