/*
 * Pins down the small text helpers: edits in place, searching, number fields, file names, path
 * patterns, the 7PLUS header line and formatted texts. Most tests run a table of inputs and
 * expected outputs through one function, so a new edge case is usually one more row. Many rows
 * hold odd input such as empty text, a missing separator or an unknown type, where the helper has
 * to leave the text alone or give a defined result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PathEdit.h"
#include "core/SevenPlusHeader.h"
#include "core/TextFormat.h"
#include "core/TextOps.h"

namespace qv {
namespace {

TEST(TextOps, InPlaceEdits) {
    struct Case {
        const char* name;
        std::string in;
        // A plain function pointer takes both the named helpers and the lambdas, as long as these
        // capture nothing.
        void (*op)(std::string&);
        std::string out;
    };
    // Mode 0 turns CR into the given character and drops LF, mode 1 turns the character back into
    // CR, and other modes change nothing. The split literals keep the following "b" or "c" from
    // being read as part of the hex escape.
    const Case cases[] = {
        {"CR to char, LF dropped", "a\r\nb\rc\n",
         [](std::string& s) { ConvertLineEnds(s, 0, '\x13'); },
         "a\x13"
         "b\x13"
         "c"},
        {"char to CR",
         "a\x13"
         "b\x13",
         [](std::string& s) { ConvertLineEnds(s, 1, '\x13'); }, "a\rb\r"},
        {"other mode", "a\rb", [](std::string& s) { ConvertLineEnds(s, 2, 'x'); }, "a\rb"},
        {"upper case, ASCII only", "dl1abc-\x84", UpperCase, "DL1ABC-\x84"},
        {"append char", "ab", [](std::string& s) { AppendChar(s, 'c'); }, "abc"},
        {"append number", "n=", [](std::string& s) { AppendNumber(s, -42); }, "n=-42"},
        {"drop first", "xyz", DropFirstChar, "yz"},
        {"drop first of empty", "", DropFirstChar, ""},
        {"reverse", "abc", ReverseText, "cba"},
        {"cut at blank", "DB0ABC >", CutAtBlank, "DB0ABC"},
        {"cut without blank", "DB0ABC", CutAtBlank, "DB0ABC"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        c.op(s);
        EXPECT_EQ(s, c.out) << c.name;
    }
}

TEST(TextOps, FindNoCase) {
    EXPECT_EQ(FindNoCase("Hello World", "WORLD"), 6u);
    // An empty search text is found at the end, at the length of 3, and not at position 0.
    EXPECT_EQ(FindNoCase("abc", ""), 3u);
    EXPECT_EQ(FindNoCase("abc", "abcd"), std::nullopt);
    EXPECT_EQ(FindNoCase("*** connected to DB0ABC", "CONNECTED TO"), 4u);
    EXPECT_EQ(FindNoCase("", "x"), std::nullopt);
}

TEST(TextOps, Numbers) {
    struct Case {
        long n;
        int width;
        const char* out;
    };
    // The number is right-aligned and padded with blanks, and too long a number loses its leading
    // digits: 12345 in 3 places gives "345". The sign is dropped, no more than ten digits come out
    // even for width 12, and a width of 0 or below gives an empty text.
    const Case cases[] = {
        {12345, 3, "345"}, {5, 3, "  5"},    {0, 1, "0"}, {1234567890123L, 12, "4567890123"},
        {7, 0, ""},        {-42, 4, "  42"}, {99, -1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberField(c.n, c.width), c.out) << c.n << "/" << c.width;
    // The smallest 32-bit value is written as a subtraction because 2147483648 itself does not fit
    // a 32-bit long.
    EXPECT_EQ(IntToText(-2147483647L - 1), "-2147483648");
    EXPECT_EQ(HexByte(0x0F), "0F");
    EXPECT_EQ(HexByte(0xA5), "A5");
}

TEST(TextOps, MakeFileName) {
    struct Case {
        const char* in;
        bool shortName, spc;
        const char* out;
    };
    // Blanks become underscores or vanish, depending on spc, and leading ones are dropped either
    // way. Colons, dots and both kinds of slash are removed, so no directory part survives. The
    // result is cut to 8 characters for a short name and to 30 otherwise.
    const Case cases[] = {
        {"Re: Test (2) - Teil 1", false, true, "Re_Test_(2)_-_Teil_1"},
        {"Re: Test (2) - Teil 1", false, false, "ReTest(2)-Teil1"},
        {"  leading blanks", false, true, "leading_blanks"},
        {"Gr\x94\xe1"
         "e",
         false, false,
         "Gr\x94\xe1"
         "e"},
        {"../../etc/passwd", false, true, "etcpasswd"},
        {"C:\\DOS\\x.bat", false, true, "CDOSxbat"},
        {"abcdefghijkl", true, true, "abcdefgh"},
        {"0123456789012345678901234567890123", false, true, "012345678901234567890123456789"},
        {"", false, true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MakeFileName(c.in, c.shortName, c.spc), c.out) << c.in;
}

TEST(PathEdit, Types) {
    struct Case {
        const char* in;
        int type;
        const char* out;
    };
    // Types 1 to 3 put a star for the name, the extension or both; 4 keeps the directory and 5 the
    // name. The last dot counts, so a.b.7pl becomes *.7pl. A name without a dot stays whole for
    // types 1 and 2, as does a bare file name for type 4.
    const Case cases[] = {
        {"C:\\DATA\\FILE.TXT", 1, "C:\\DATA\\*.TXT"},
        {"C:\\DATA\\FILE.TXT", 2, "C:\\DATA\\FILE.*"},
        {"C:\\DATA\\FILE.TXT", 3, "C:\\DATA\\*.*"},
        {"C:\\DATA\\FILE.TXT", 4, "C:\\DATA"},
        {"C:\\DATA\\FILE.TXT", 5, "FILE.TXT"},
        {"/home/qv/7PLUS/a.b.7pl", 1, "/home/qv/7PLUS/*.7pl"},
        {"/home/qv/NAME", 1, "/home/qv/NAME"},
        {"/home/qv/NAME", 2, "/home/qv/NAME"},
        {"/home/qv/NAME", 3, "/home/qv/*.*"},
        {"FILE.TXT", 1, "FILE.TXT"},
        {"FILE.TXT", 4, "FILE.TXT"},
        {"/x/y", 9, "/x/y"},
        {"/x/", 5, ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        PathEdit(s, c.type);
        EXPECT_EQ(s, c.out) << c.in << " type " << c.type;
    }
}

TEST(SevenPlusHeader, Fields) {
    const std::string line = " go_7+. 002 of 010 TEST.ZIP     0012345 0A00 (7PLUS v2.2) 1234567";
    ASSERT_GE(line.size(), 60u);
    SevenPlusHeader h = ParseSevenPlusHeader(line);
    EXPECT_TRUE(h.valid);
    EXPECT_EQ(h.fileName, "TEST.ZIP");
    EXPECT_EQ(h.partCount, 10);
    // The block length 0A00 is hexadecimal, 2560 in decimal: 2560 / 64 = 40, 40 * 71 = 2840, and
    // 142 more give 2982.
    EXPECT_EQ(h.sizeEstimate, 0xA00 / 64 * 71 + 142);
    // 59 characters are one too few, even though the start of the line is correct.
    EXPECT_FALSE(ParseSevenPlusHeader(line.substr(0, 59)).valid);
    // Long enough but without numbers: unreadable fields count as 0, which leaves the fixed 142,
    // and the name field ends after 12 characters.
    SevenPlusHeader junk = ParseSevenPlusHeader(std::string(70, 'z'));
    EXPECT_EQ(junk.partCount, 0);
    EXPECT_EQ(junk.sizeEstimate, 142);
    EXPECT_EQ(junk.fileName, "zzzzzzzzzzzz");
}

TEST(TextFormat, TakesOnlyFittingArguments) {
    struct Case {
        const char* format;
        std::string out;
    };
    // The arguments are always the number 3 and then a text. A conversion that does not fit its
    // argument, is not supported or stands unfinished at the end is copied as written. A width
    // pads but never cuts, so %-4s still shows all six characters.
    const Case cases[] = {
        {"Kanal %d: %s?", "Kanal 3: DB0ABC?"},
        {"%5d|%-4s|", "    3|DB0ABC|"},
        {"100%% %d", "100% 3"},
        {"%s first", "%s first"},     // a number where a text is wanted: left as written
        {"%d %s %d", "3 DB0ABC %d"},  // more conversions than arguments
        {"%n%p%f", "%n%p%f"},
        {"trailing %", "trailing %"},
        {"%ld and %hd", "3 and %hd"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, {3, "DB0ABC"}), c.out) << c.format;
    // A long argument comes through whole, with no fixed buffer size limiting the result.
    EXPECT_EQ(FormatText("%s", {std::string(2000, 'x')}).size(), 2000u);
}

}  // namespace
}  // namespace qv
