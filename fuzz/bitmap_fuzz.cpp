// Any bytes as a BMP file: a result or a message, never a read outside the
// file or a picture larger than the file can hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/external/UserBitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const qv::BitmapLoad r = qv::DecodeBitmap({data, size});
    if (r.ok && r.pixels.size() != static_cast<size_t>(r.width) * static_cast<size_t>(r.height))
        std::abort();
    if (!r.ok && r.error.empty()) std::abort();
    return 0;
}
