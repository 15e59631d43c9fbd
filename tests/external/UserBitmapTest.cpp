/*
 * Checks the path from BMP bytes to a placed picture. Helpers build small bitmaps in memory, and
 * the decoder tests compare single pixels or damage one part of a good file and expect a message
 * without pixels. A further test puts such files into a folder and checks which outcome and
 * messages a call sign leads to. The last checks the scaling arithmetic alone.
 */
#include <gtest/gtest.h>

#include "services/external/UserBitmap.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// BMP fields are little-endian, so the low byte goes first. The string must already reach past at
// + 1, as nothing here makes it grow.
void Put16(std::string& b, size_t at, uint32_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

// A 24-bit BMP with a 40-byte header; pixel (x, y) from the bottom row up
// is blue x, green y, red 0x80.
std::string Bmp24(int w, int h) {
    // Rows are padded to a multiple of 4 bytes: 6 pixels need 18 bytes, and (18 + 3) / 4 * 4 gives
    // 20.
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    std::string b(54 + stride * static_cast<size_t>(h), '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<uint32_t>(b.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<uint32_t>(w));
    Put32(b, 22, static_cast<uint32_t>(h));
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t p = 54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
            b[p] = static_cast<char>(x);
            b[p + 1] = static_cast<char>(y);
            b[p + 2] = static_cast<char>(0x80);
        }
    return b;
}

BitmapLoad Decode(const std::string& b) {
    return DecodeBitmap({reinterpret_cast<const uint8_t*>(b.data()), b.size()});
}

TEST(UserBitmapTest, ReadsRowsBottomUpAndTheShortHeaderWithItsPalette) {
    const BitmapLoad r = Decode(Bmp24(6, 5));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.width, 6);
    EXPECT_EQ(r.height, 5);
    // The file's last row has y = 4, so its first pixel has blue 0, green 4 and red 0x80, under an
    // opaque alpha of 0xFF.
    EXPECT_EQ(r.pixels[0], 0xFF800400u);          // top row = the file's last
    EXPECT_EQ(r.pixels[4 * 6 + 5], 0xFF800005u);  // bottom right

    // 12-byte header, 8 bits, palette of 3-byte entries, one row of 5.
    std::string b(14 + 12 + 256 * 3 + 8, '\0');
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 14 + 12 + 256 * 3);
    Put32(b, 14, 12);
    // The short header holds width and height as 16-bit values at 18 and 20, where the long one
    // uses 32 bits each at 18 and 22.
    Put16(b, 18, 5);
    Put16(b, 20, 1);
    Put16(b, 22, 1);
    Put16(b, 24, 8);
    // The palette starts at 26 and its entries run blue, green, red, so entry 2 begins at 32 and
    // its red byte is at 34.
    b[26 + 2 * 3 + 2] = static_cast<char>(0xFF);  // colour 2 is red
    b[14 + 12 + 256 * 3 + 1] = 2;
    const BitmapLoad c = Decode(b);
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_EQ(c.pixels[1], 0xFFFF0000u);
    EXPECT_EQ(c.pixels[0], 0xFF000000u);
}

TEST(UserBitmapTest, BrokenFilesGiveTheirMessageAndNoPicture) {
    const std::string good = Bmp24(8, 8);
    // Works on a fresh copy, so a case never carries the damage of another.
    auto with = [&](auto change) {
        std::string b = good;
        change(b);
        return b;
    };
    // The message tells the stage that failed: the signature, the header fields, or too few pixel
    // bytes. An 8 by 8 file holds 8 rows of 24 bytes, 192 in all, while 4000 lines would need
    // 96000.
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "Format not supported."},
        {"GIF", "GIF89a" + good.substr(6), "Format not supported."},
        {"tiny", "BM\x10", "GpiCreateBitmap Error"},
        {"header cut", good.substr(0, 30), "GpiCreateBitmap Error"},
        {"header size 0", with([](std::string& b) { Put32(b, 14, 0); }), "GpiCreateBitmap Error"},
        {"header larger than the file", with([](std::string& b) { Put32(b, 14, 0x7FFFFFFF); }),
         "GpiCreateBitmap Error"},
        {"offset past the end", with([](std::string& b) { Put32(b, 10, 0xFFFFFFF0u); }),
         "GpiCreateBitmap Error"},
        {"offset inside the header", with([](std::string& b) { Put32(b, 10, 20); }),
         "GpiCreateBitmap Error"},
        {"huge", with([](std::string& b) {
             // The product is 10,000,000,000 pixels, which a 32-bit count would wrap to
             // 1,410,065,408.
             Put32(b, 18, 100000);
             Put32(b, 22, 100000);
         }),
         "GpiCreateBitmap Error"},
        {"more lines than the file holds", with([](std::string& b) { Put32(b, 22, 4000); }),
         "GpiSetBitmap Bits error"},
        {"truncated data", good.substr(0, good.size() - 1), "GpiSetBitmap Bits error"},
        {"compressed", with([](std::string& b) { Put32(b, 30, 1); }), "GpiCreateBitmap Error"},
        {"bit count 7", with([](std::string& b) { Put16(b, 28, 7); }), "GpiCreateBitmap Error"},
    };
    for (const Case& c : cases) {
        const BitmapLoad r = Decode(c.bytes);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_TRUE(r.pixels.empty()) << c.what;
    }
}

TEST(UserBitmapTest, ThePictureWindowsChoiceAndMessages) {
    FakeEnv env;
    TempDir dir;
    WriteFile(dir.File("DL1ABC.BMP"), Bmp24(20, 10));
    WriteFile(dir.File("N0CALL.BMP"), Bmp24(4, 100));
    WriteFile(dir.File("DB0XYZ.BMP"), "GIF89a...");
    BitmapLoad out;
    // A call that is too short gives Nothing, whereas a longer one without a file gives Fallback;
    // neither shows a message.
    EXPECT_EQ(PreparePicture(dir.path(), "AB1", out), PictureShow::Nothing);  // 3 characters
    EXPECT_EQ(PreparePicture(dir.path(), "DK0NONE", out), PictureShow::Fallback);
    // A trailing slash on the folder and words after the call make no difference to the file
    // found.
    EXPECT_EQ(PreparePicture(dir.path() + "/", "DL1ABC extra", out), PictureShow::Picture);
    EXPECT_EQ(out.width, 20);
    EXPECT_TRUE(env.ui.calls.empty());

    // This file is a well-formed bitmap, but 4 by 100 is refused for its size, with one message
    // instead of two.
    EXPECT_EQ(PreparePicture(dir.path(), "N0CALL", out), PictureShow::Nothing);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, "Invalid size entry of Bitmap");
    env.ui.calls.clear();
    EXPECT_EQ(PreparePicture(dir.path(), "DB0XYZ", out), PictureShow::Nothing);
    ASSERT_EQ(env.ui.calls.size(), 2u);
    EXPECT_EQ(env.ui.calls[0].caption, kBmpCaption);
    EXPECT_EQ(env.ui.calls[0].text, "Format not supported.");
    EXPECT_EQ(env.ui.calls[1].caption, dir.File("DB0XYZ.BMP"));
    EXPECT_EQ(env.ui.calls[1].text, "Read Error in ReadBitmap");

    // A call names one file in the folder, whatever it holds.
    EXPECT_EQ(UserBitmapFile("U", "../../etc/x"), "U/etc.BMP");
}

TEST(UserBitmapTest, FitsTheWindowInTheLimitingDirection) {
    struct Case {
        int pw, ph, ww, wh;
        PictureRect r;
    } cases[] = {
        {100, 50, 200, 200, {0, 50, 200, 100}},   // wide: the width limits
        {50, 100, 200, 200, {50, 0, 100, 200}},   // tall: the height limits
        {100, 100, 300, 200, {50, 0, 200, 200}},  // square in a wide window: never taller
    };
    // The smaller of the two scales applies and the spare room is halved. For 100x100 in 300x200
    // the scales are 3 and 2, so the picture becomes 200x200 and x is (300 - 200) / 2 = 50.
    for (const Case& c : cases) {
        const PictureRect r = FitPicture(c.pw, c.ph, c.ww, c.wh);
        EXPECT_EQ(std::tie(r.x, r.y, r.width, r.height),
                  std::tie(c.r.x, c.r.y, c.r.width, c.r.height))
            << c.pw << "x" << c.ph << " in " << c.ww << "x" << c.wh;
    }
}

}  // namespace
}  // namespace qv::test
