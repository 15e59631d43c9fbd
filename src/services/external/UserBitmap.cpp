/*
 * Finds the photo of a call, decodes it to 32-bit pixels and computes where it goes in a window.
 * PreparePicture drives the path: it builds the file name, tests that the file exists, loads it
 * and reports failures in message boxes. The loader reads the whole file into memory and hands it
 * to DecodeBitmap, which proves the header, palette and rows to lie inside the buffer before it
 * reads a pixel. FitPicture stands apart and is plain arithmetic on the sizes.
 */
#include "services/external/UserBitmap.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/Env.h"

namespace qv {
namespace {

constexpr size_t kFileHeader = 14;
constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeaderMin = 40;
constexpr uint32_t kInfoHeaderMax = 124;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// A file larger than this is no station photo.
constexpr size_t kMaxFileBytes = 256u * 1024 * 1024;

// Little-endian read without a bounds check: the caller must have made sure that `at` + 1 lies
// inside the buffer.
uint32_t U16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}
uint32_t U32(std::span<const uint8_t> b, size_t at) {
    return U16(b, at) | (U16(b, at + 2) << 16);
}

BitmapLoad Fail(const char* message) {
    BitmapLoad r;
    r.error = message;
    return r;
}

}  // namespace

BitmapLoad DecodeBitmap(std::span<const uint8_t> b) {
    if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return Fail("Format not supported.");
    const char* badHeader = "GpiCreateBitmap Error";
    // 18 bytes are enough to read the data offset at 10 and the header length at 14.
    if (b.size() < kFileHeader + 4) return Fail(badHeader);
    const uint32_t offset = U32(b, 10);
    const uint32_t headerSize = U32(b, kFileHeader);
    const bool core = headerSize == kCoreHeader;
    if (!core && (headerSize < kInfoHeaderMin || headerSize > kInfoHeaderMax))
        return Fail(badHeader);
    // From here the whole header is in the buffer, so the fixed field offsets below need no test
    // of their own: the last one read ends at header byte 36, and the long header has at least 40.
    if (kFileHeader + headerSize > b.size()) return Fail(badHeader);
    const size_t h = kFileHeader;
    int64_t width, height;
    uint32_t planes, bits, compression = kBiRgb, used = 0;
    if (core) {
        width = U16(b, h + 4);
        height = U16(b, h + 6);
        planes = U16(b, h + 8);
        bits = U16(b, h + 10);
    } else {
        // The cast to a signed 32-bit value keeps the sign; the 64-bit variable then lets even the
        // most negative height be negated below without overflow.
        width = static_cast<int32_t>(U32(b, h + 4));
        height = static_cast<int32_t>(U32(b, h + 8));
        planes = U16(b, h + 12);
        bits = U16(b, h + 14);
        compression = U32(b, h + 16);
        used = U32(b, h + 32);
    }
    const bool topDown = height < 0;
    if (topDown) height = -height;
    // Both sides are limited before they are multiplied, and the product is 64-bit. 8192 x 4096 is
    // just allowed; 16384 x 16384 passes the side limit but fails the pixel limit.
    if (planes != 1 || width <= 0 || height <= 0 || width > kMaxPictureSide ||
        height > kMaxPictureSide || width * height > kMaxPicturePixels)
        return Fail(badHeader);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return Fail(badHeader);
    if (compression != kBiRgb && !(compression == kBiBitfields && (bits == 16 || bits == 32)))
        return Fail(badHeader);
    // Bit fields are read as the usual 5-5-5 and 8-8-8 masks.

    // The palette sits between the header and the data.
    const size_t entry = core ? 3 : 4;
    size_t colours = 0;
    if (bits <= 8) {
        // A count of 0 or one above the depth's range means the full palette. With 4 bits, 0 gives
        // 16 entries and 10 gives 10.
        colours = (used == 0 || used > (1u << bits)) ? (1u << bits) : used;
    }
    const size_t paletteAt = kFileHeader + headerSize + (compression == kBiBitfields ? 12 : 0);
    if (paletteAt + colours * entry > b.size()) return Fail(badHeader);
    // This also keeps the subtraction of `offset` from the file size below from wrapping around.
    if (offset < paletteAt + colours * entry || offset > b.size()) return Fail(badHeader);

    // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes with one of padding.
    const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    // Dividing the remaining bytes by the row length avoids a product of row count and length. The
    // last row must be there in full, padding included.
    if ((b.size() - offset) / stride < static_cast<size_t>(height))
        return Fail("GpiSetBitmap Bits error");

    std::vector<uint32_t> palette(colours);
    for (size_t i = 0; i < colours; ++i) {
        const size_t p = paletteAt + i * entry;
        // Entries are stored blue, green, red; the alpha byte is set to opaque.
        palette[i] = 0xFF000000u | (uint32_t{b[p + 2]} << 16) | (uint32_t{b[p + 1]} << 8) | b[p];
    }
    BitmapLoad r;
    r.width = static_cast<int>(width);
    r.height = static_cast<int>(height);
    r.pixels.resize(static_cast<size_t>(width * height));
    for (int64_t row = 0; row < height; ++row) {
        const size_t src = offset + static_cast<size_t>(row) * stride;
        // A positive height means the file's first row is the bottom one, so it is written to the
        // last output row.
        const int64_t dstRow = topDown ? row : height - 1 - row;
        uint32_t* out = r.pixels.data() + dstRow * width;
        for (int64_t x = 0; x < width; ++x) {
            uint32_t px = 0;
            switch (bits) {
                case 1:
                case 4:
                case 8: {
                    const size_t bit = static_cast<size_t>(x) * bits;
                    const uint32_t byte = b[src + bit / 8];
                    // The leftmost pixel sits in the highest bits. With 4 bits, x = 0 shifts by 4
                    // and x = 1 by 0, both in the same byte.
                    const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                    // A short palette can be smaller than the index range; indices beyond it
                    // become opaque black.
                    px = index < colours ? palette[index] : 0xFF000000u;
                    break;
                }
                case 16: {
                    const uint32_t v = U16(b, src + static_cast<size_t>(x) * 2);
                    // Each 5-bit part is stretched to 0..255 by * 255 / 31, so 31 becomes 255 and
                    // 16 becomes 131.
                    const uint32_t red = (v >> 10) & 31, green = (v >> 5) & 31, blue = v & 31;
                    px = 0xFF000000u | ((red * 255 / 31) << 16) | ((green * 255 / 31) << 8) |
                         (blue * 255 / 31);
                    break;
                }
                // 24 and 32 bits differ only in the step per pixel; the fourth byte of a 32-bit
                // pixel is ignored.
                default: {
                    const size_t p = src + static_cast<size_t>(x) * (bits / 8);
                    px =
                        0xFF000000u | (uint32_t{b[p + 2]} << 16) | (uint32_t{b[p + 1]} << 8) | b[p];
                }
            }
            out[x] = px;
        }
    }
    r.ok = true;
    return r;
}

BitmapLoad LoadUserBitmap(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("DosOpen error");
    std::vector<uint8_t> bytes;
    char buf[65536];
    // The last, partly filled read fails but still reports its bytes through gcount(), so the tail
    // of the file is kept. The next read yields 0 bytes and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buf, buf + in.gcount());
        if (bytes.size() > kMaxFileBytes) return Fail("GpiCreateBitmap Error");
    }
    return DecodeBitmap(bytes);
}

std::string UserBitmapFile(std::string_view userBmpPath, std::string_view call) {
    std::string name;
    for (char c : call.substr(0, 10)) {
        if (c == ' ') break;
        // Other characters are dropped rather than ending the name, so no dot or path separator
        // gets from the call into the file name.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            name += c;
    }
    if (call.size() <= 3 || name.empty()) return {};
    std::string dir(userBmpPath);
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return (dir.empty() ? "" : dir + "/") + name + ".BMP";
}

PictureShow PreparePicture(std::string_view userBmpPath, std::string_view call, BitmapLoad& out) {
    out = BitmapLoad{};
    const std::string file = UserBitmapFile(userBmpPath, call);
    if (file.empty()) return PictureShow::Nothing;
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // having no file and shows the program's own picture.
    if (!std::filesystem::exists(file, ec)) return PictureShow::Fallback;
    out = LoadUserBitmap(file);
    if (!out.ok) {
        Ui().ErrorBox(kBmpCaption, out.error);
        Ui().ErrorBox(file, "Read Error in ReadBitmap");
        return PictureShow::Nothing;
    }
    if (out.width < kMinPictureSide || out.height < kMinPictureSide) {
        Ui().ErrorBox(file, "Invalid size entry of Bitmap");
        // The decoded pixels are dropped, so `out` holds a picture only together with the result
        // Picture.
        out = BitmapLoad{};
        return PictureShow::Nothing;
    }
    return PictureShow::Picture;
}

PictureRect FitPicture(int pw, int ph, int ww, int wh) {
    if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0) return {0, 0, 0, 0};
    // Narrower than the window (compared exactly): the height limits.
    const bool narrower = int64_t{pw} * wh < int64_t{ww} * ph;
    const int64_t percent = narrower ? int64_t{wh} * 100 / ph : int64_t{ww} * 100 / pw;
    const int w = static_cast<int>(pw * percent / 100), h = static_cast<int>(ph * percent / 100);
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

}  // namespace qv
