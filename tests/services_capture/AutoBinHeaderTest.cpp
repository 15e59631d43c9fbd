/*
 * Checks the AutoBin header line from both sides, along with the checksum and the file name rules
 * around it. Composing turns length, checksum, time stamp and name into one line ending in CR;
 * parsing takes such a line without the CR, plus the channel number, and gives back the fields and
 * a result code. Most of the parsing cases are about names and lengths a sender could choose
 * badly, because the parsed name becomes the name of a local file. The last test builds a header
 * from a real file and so joins checksum, name shortening and composing.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/autobin/AutoBinHeader.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// The value 0x1EE4 is 7908 in decimal, which is how it appears as 07908 in the headers below. The
// third argument carries on from an earlier sum.
TEST(AutoBinChecksum, TableAndKnownValues) {
    EXPECT_EQ(AutoBinChecksum("abc", 3), 0x1EE4);
    EXPECT_EQ(AutoBinChecksum("", 0), 0);
    // Fed in pieces it gives the same sum as in one go.
    uint16_t sum = AutoBinChecksum("a", 1);
    sum = AutoBinChecksumStep(sum, 'b');
    EXPECT_EQ(AutoBinChecksum("c", 1, sum), 0x1EE4);
}

TEST(AutoBinHeader, ComposeFormatsEveryField) {
    AutoBinHeaderFields f{3, 0x1EE4, 0x2A5C6B21, "ABC.BIN"};
    EXPECT_EQ(ComposeAutoBinHeader(f), "#BIN#3#|07908#$2A5C6B21?#ABC.BIN\r");
    // A CR inside the name would end the header line too early, so CR and LF are dropped:
    // "A\rB\n.BIN" goes out as AB.BIN.
    f.name = "A\rB\n.BIN";
    EXPECT_EQ(ComposeAutoBinHeader(f), "#BIN#3#|07908#$2A5C6B21?#AB.BIN\r");
}

TEST(AutoBinHeader, ComposedHeaderParsesBack) {
    AutoBinHeaderFields f{20000, 4711, 0x12345678, "PIC.JPG"};
    std::string line = ComposeAutoBinHeader(f);
    line.pop_back();  // the receiver sees the line without its end
    ParsedAutoBinHeader h = ParseAutoBinHeader(line, 1);
    EXPECT_EQ(h.result, AutoBinParse::kOk);
    EXPECT_EQ(h.length, 20000);
    EXPECT_EQ(h.name, "PIC.JPG");
    EXPECT_TRUE(h.hasChecksum);
    EXPECT_EQ(h.checksum, 4711);
    EXPECT_TRUE(h.hasDateTime);
    EXPECT_EQ(h.dateTime, 0x12345678u);
}

// Without a name the file is called after the channel, as one character: channel 1 gives
// AUTOBIN1.BIN, channel 10 gives AUTOBINA.BIN.
TEST(AutoBinHeader, ParseTable) {
    struct Case {
        const char* line;
        int channel;
        AutoBinParse result;
        int32_t length;
        const char* name;
    };
    // What counts as the name starts after the last slash, backslash, colon or #, so a#b.c gives
    // b.c and a trailing backslash leaves no name at all. The first of two dots in a row becomes
    // an underscore: a..b turns into a_.b. The marker is case-sensitive and must open the line.
    const Case cases[] = {
        {"#BIN#100", 1, AutoBinParse::kOk, 100, "AUTOBIN1.BIN"},
        {"#BIN#100#|00001#$00000000", 10, AutoBinParse::kOk, 100, "AUTOBINA.BIN"},
        {"#BIN#5#|00000#$00000000?#..\\..\\EVIL.BIN", 1, AutoBinParse::kOk, 5, "EVIL.BIN"},
        {"#BIN#5#|00000#$00000000?#a..b", 1, AutoBinParse::kOk, 5, "a_.b"},
        {"#BIN#5#|00000#$00000000?#/etc/x", 1, AutoBinParse::kOk, 5, "x"},
        {"#BIN#5#|00000#$00000000?#C:x.y", 1, AutoBinParse::kOk, 5, "x.y"},
        {"#BIN#5#|00000#$00000000?#a#b.c", 1, AutoBinParse::kOk, 5, "b.c"},
        {"#BIN#5#|00000#$00000000?#a\\", 1, AutoBinParse::kBadName, 5, ""},
        {"#BIN#5#|00000#$00000000?#..", 1, AutoBinParse::kOk, 5, "_."},
        {"#BIN#99999999#", 1, AutoBinParse::kOk, 99999999, "AUTOBIN1.BIN"},
        {"#BIN#99999999999#", 1, AutoBinParse::kBadLength, 0, ""},
        {"#BIN#0#|00000", 1, AutoBinParse::kBadLength, 0, ""},
        {"#BIN##|00000", 1, AutoBinParse::kBadLength, 0, ""},
        {"#BIN#-5#?#x", 1, AutoBinParse::kBadLength, 0, ""},
        {"#BIN#1", 1, AutoBinParse::kNotHeader, 0, ""},
        {"#bin#100#", 1, AutoBinParse::kNotHeader, 0, ""},
        {" #BIN#100#", 1, AutoBinParse::kNotHeader, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedAutoBinHeader h = ParseAutoBinHeader(c.line, c.channel);
        EXPECT_EQ(h.result, c.result);
        // Length and name are compared for accepted lines only; in the other rows those two
        // columns are not checked.
        if (c.result == AutoBinParse::kOk) {
            EXPECT_EQ(h.length, c.length);
            EXPECT_EQ(h.name, c.name);
        }
    }
}

// A checksum of two digits and a stamp that is not hex are left out of the result, but the header
// still counts and its name is still found.
TEST(AutoBinHeader, MalformedInformationalFieldsAreNotReported) {
    ParsedAutoBinHeader h = ParseAutoBinHeader("#BIN#9#|12#$XYZ?#N.B", 1);
    EXPECT_EQ(h.result, AutoBinParse::kOk);
    EXPECT_FALSE(h.hasChecksum);
    EXPECT_FALSE(h.hasDateTime);
    EXPECT_EQ(h.name, "N.B");
}

// The base runs to the first dot and is cut to 8 characters, the extension follows the last dot
// and is cut to 3: archive.tar.gz loses its middle part. Spaces are dropped and letters made
// capital.
TEST(AutoBinHeader, FatName83) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/x/letter.text", "LETTER.TEX"}, {"c:\\dir\\my file.longname.jpg", "MYFILE.JPG"},
        {"averyverylongname.c", "AVERYVER.C"}, {"README", "README"},
        {"archive.tar.gz", "ARCHIVE.GZ"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(FatName83(in), out) << in;
}

// Case does not matter, and a list word may be just the beginning of the extension, as htm is for
// html. A name without a dot has no extension and matches nothing.
TEST(AutoBinHeader, FileNameMatchesExtensionList) {
    EXPECT_TRUE(FileNameMatches("photo.JPG", "gif, jpg bmp"));
    EXPECT_TRUE(FileNameMatches("page.html", "htm"));
    EXPECT_FALSE(FileNameMatches("photo.jpg", "g,j,p"));  // one-letter words count not
    EXPECT_FALSE(FileNameMatches("jpg", "jpg"));
    EXPECT_FALSE(FileNameMatches("x.txt", ""));
}

TEST(AutoBinHeader, BuildFromFile) {
    test::FakeEnv env;
    test::TempDir dir;
    std::string none = "kept";
    EXPECT_FALSE(BuildAutoBinHeader(dir.File("missing.bin"), false, none));
    EXPECT_EQ(none, "kept");
    test::WriteFile(dir.File("data.file.bin"), "abc");
    std::string line;
    ASSERT_TRUE(BuildAutoBinHeader(dir.File("data.file.bin"), true, line));
    // The stamp between $ and ? depends on the file's time, so only the parts before and after it
    // are compared.
    EXPECT_TRUE(line.starts_with("#BIN#3#|07908#$")) << line;
    EXPECT_TRUE(line.ends_with("?#DATA.BIN\r")) << line;
    ASSERT_TRUE(BuildAutoBinHeader(dir.File("data.file.bin"), false, line));
    // The flag chooses between the 8.3 name above and the file's own name.
    EXPECT_TRUE(line.ends_with("?#data.file.bin\r")) << line;
}

}  // namespace
}  // namespace qv
