// Station photos: the BMP file of a call in `UserBmpPath` and its loader.
//
// BMP: "BM", file size (4), reserved (4), data offset (4) at byte 10; the
// bitmap header at byte 14 with its length first: 12 (16-bit width and
// height, then planes and bit count; palette entries of 3 bytes) or 40 and
// more (32-bit width and height at header offsets 4 and 8, a negative
// height meaning top-down rows, planes, bit count, compression at 16, used
// colours at 32; palette entries of 4 bytes). Rows are padded to 4 bytes.
// Read here: 1, 4, 8 bits with a palette, 16 (5-5-5), 24 and 32 bits,
// uncompressed. The header's sizes, the data offset, the line count and
// the file's size are checked against each other before a pixel is read.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr const char* kBmpCaption = "ReadBitmap";
inline constexpr int kMinPictureSide = 5;
inline constexpr int kMaxPictureSide = 16384;
inline constexpr int64_t kMaxPicturePixels = 32LL * 1024 * 1024;

struct BitmapLoad {
    bool ok = false;
    std::string error;  // the message of the failure, shown titled kBmpCaption
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows top down
};

// "DosOpen error", "Format not supported.", "GpiCreateBitmap Error" (a
// header that describes no bitmap this file can hold) or "GpiSetBitmap Bits
// error" (fewer rows than the picture has).
BitmapLoad DecodeBitmap(std::span<const uint8_t> bytes);
BitmapLoad LoadUserBitmap(const std::string& file);

// UserBmpPath/CALL.BMP for a call of more than 3 characters (cut to 10 and at
// its first blank); empty for a shorter one, which shows no picture. The
// name keeps call characters only.
std::string UserBitmapFile(std::string_view userBmpPath, std::string_view call);

enum class PictureShow {
    Nothing,   // the grey background only
    Fallback,  // the program's own picture: the call has no file
    Picture,   // `out` holds it
};
// What the picture window shows for a call. A file that does not load shows
// the loader's message, then "Read Error in ReadBitmap" titled with the file
// name; a side below kMinPictureSide "Invalid size entry of Bitmap".
PictureShow PreparePicture(std::string_view userBmpPath, std::string_view call, BitmapLoad& out);

struct PictureRect {
    int x, y, width, height;
};
// The picture scaled to fill the window in the limiting direction, keeping
// its aspect, centred.
PictureRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

}  // namespace qv
