// The wide marker search against memmem: every place of the marker around the
// 32-byte steps, decoys that match the three tested bytes, and a marker that
// would be complete only with bytes beyond the end of the block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "snip/MarkerCut.h"
#include "snip/MarkerSearch.h"

namespace {

using qv::snip::FindMarker;
using qv::snip::kIndexMarker;

// Offset of the first marker in the first len bytes of text, -1 for none.
long Find(const std::string& text, size_t len, std::string_view marker = kIndexMarker) {
    const char* hit = FindMarker(text.data(), len, marker);
    return hit ? hit - text.data() : -1;
}

TEST(MarkerSearch, FindsTheFirstMarkerAtEveryPlace) {
    // Decoys: the marker with one inner byte wrong, a candidate to reject.
    std::vector<std::string> decoys;
    for (size_t wrong = 2; wrong < 10; ++wrong) {
        decoys.emplace_back(kIndexMarker);
        decoys.back()[wrong] = '_';
    }
    for (size_t len = 0; len <= 100; ++len) {
        for (long at = -1; at + 11 <= static_cast<long>(len); ++at) {
            SCOPED_TRACE("length " + std::to_string(len) + ", marker at " + std::to_string(at));
            std::string text(len, '.');
            for (size_t d = 0; d + 11 <= len; d += 13) text.replace(d, 11, decoys[d % 8]);
            if (at >= 0) {
                text.replace(static_cast<size_t>(at), 11, kIndexMarker);
                if (at + 22 <= static_cast<long>(len))
                    text.replace(static_cast<size_t>(at) + 11, 11, kIndexMarker);  // a second one
            }
            const size_t expected = text.find(kIndexMarker);
            ASSERT_EQ(Find(text, len),
                      expected == std::string::npos ? -1 : static_cast<long>(expected));
        }
    }
}

TEST(MarkerSearch, NeverLooksPastTheEndOfTheBlock) {
    // The block ends one byte short of a marker whose last byte follows it.
    for (size_t before = 0; before <= 70; ++before) {
        SCOPED_TRACE(before);
        std::string text = std::string(before, '7') + std::string(kIndexMarker);
        EXPECT_EQ(Find(text, text.size() - 1), -1);
        EXPECT_EQ(Find(text, text.size()), static_cast<long>(before));
    }
}

TEST(MarkerSearch, ShortMarkersAreFoundToo) {
    const std::string text(40, 'a');
    EXPECT_EQ(Find(text + "b", 41, "ab"), 39);
    EXPECT_EQ(Find(text + "b", 41, "b"), 40);
    EXPECT_EQ(Find(text, 40, "abc"), -1);
}

}  // namespace
