// The colour index that travels with every piece of text from the receive
// ring into a window's buffer: 0 received, 1 sent or echoed, 2 status,
// 4 informational note (monitor: frame header), 5 read-message mark,
// 6 keep the line's colour.
#pragma once
#include <cstdint>

namespace qv {

enum ColourIndex : uint8_t {
    kColRx = 0,
    kColTx = 1,
    kColStatus = 2,
    kColInfo = 4,
    kColReadMark = 5,
    kColKeep = 6,
};
inline constexpr ColourIndex kColReadMsg = kColReadMark;

}  // namespace qv
