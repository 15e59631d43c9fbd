/*
 * Exercises the file helpers against real files in a temporary directory, together with the
 * temporary file names and the clock texts. The fake environment supplies a settable clock and a
 * user interface that takes prepared answers and records the boxes shown. Many helpers report
 * failure twice, by their return value and by a box, so the tests look at both. The expected box
 * texts come from the catalogue that the fixture loads, so it has to be in place before a message
 * is compared.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TempFiles.h"
#include "core/TimeTexts.h"
#include "support/Fakes.h"

namespace qv {
namespace {

struct FileOpsFixture : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    void SetUp() override {
        const char* src = std::getenv("QV_SOURCE_DIR");
        // Without the variable the path is taken relative to the parent of the working directory.
        LoadResourceCatalogueFile(std::string(src ? src : "..") + "/resources/QV_N049.txt");
    }
};

TEST_F(FileOpsFixture, ExistsAndDirectories) {
    test::WriteFile(dir.File("a.txt"), "x");
    std::filesystem::create_directory(dir.File("empty"));
    EXPECT_TRUE(FileExists(dir.File("a.txt")));
    EXPECT_FALSE(FileExists(dir.File("missing")));
    // A directory does not count as an existing file.
    EXPECT_FALSE(FileExists(dir.File("empty")));

    // True asks for reading alone, false for writing as well; the read-only directory in the next
    // test tells the two apart.
    EXPECT_TRUE(DirUsable(dir.File("empty"), true));
    EXPECT_TRUE(DirUsable(dir.File("empty"), false));
    // The write check must not leave its trial file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("empty/XPTHTEST.$$$")));
    EXPECT_FALSE(DirUsable(dir.File("missing"), true));
    EXPECT_FALSE(DirUsable(dir.File("missing"), false));
    EXPECT_FALSE(DirUsable(dir.File("a.txt"), true));
    EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST_F(FileOpsFixture, ReadOnlyDirectoryIsNotUsableForWriting) {
    // Permission bits do not stop root, so the directory below would still be writable and the
    // first expectation would fail.
    if (geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    std::filesystem::create_directory(dir.File("ro"));
    // 0500 lets the owner list and enter the directory but not create files in it.
    chmod(dir.File("ro").c_str(), 0500);
    EXPECT_FALSE(DirUsable(dir.File("ro"), false));
    EXPECT_TRUE(DirUsable(dir.File("ro"), true));
    chmod(dir.File("ro").c_str(), 0700);
}

TEST_F(FileOpsFixture, CheckDataFileNamesTheFile) {
    test::WriteFile(dir.File("QVLK.CON"), "");
    // An empty file passes without a box, since its presence is what counts.
    EXPECT_TRUE(CheckDataFile(dir.File("QVLK.CON"), "die Connect-Liste"));
    EXPECT_TRUE(env.ui.calls.empty());
    EXPECT_FALSE(CheckDataFile(dir.File("QVLK.USR"), "die Userliste"));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("QVLK.USR"));
    // \x81 is the cp850 byte for a small u with umlaut; texts reach the box in that code page.
    EXPECT_EQ(env.ui.calls[0].text, "Die Datei f\x81r die Userliste wurde nicht gefunden.");
    EXPECT_EQ(env.ui.calls[0].icon, UiIcon::Error);
}

TEST_F(FileOpsFixture, BinaryFiles) {
    struct Case {
        std::string bytes;
        bool binary;
    };
    // A single Ctrl-Z at the very end is the DOS end-of-text mark and keeps the file text, while a
    // second one makes it binary. The string with a NUL is given its length of 8, as the
    // conversion from a C string would stop after "nul". The last case puts its control byte
    // behind 70000 characters, so looking at the first 64 KB alone would miss it.
    const Case cases[] = {{"plain text\r\n", false},
                          {"one ctrl-z at the end\x1a", false},
                          {"two \x1a ctrl-z \x1a", true},
                          {std::string("nul\0byte", 8), true},
                          {"bell \x07 is text", false},
                          {"\x06", true},
                          {"", false},
                          {std::string(70000, 'a') + "\x01", true}};
    for (const Case& c : cases) {
        test::WriteFile(dir.File("f"), c.bytes);
        EXPECT_EQ(IsBinaryFile(dir.File("f")), c.binary) << c.bytes.substr(0, 30);
    }
    // A file that cannot be read is reported as not binary, so false does not prove that it
    // exists.
    EXPECT_FALSE(IsBinaryFile(dir.File("missing")));
}

TEST_F(FileOpsFixture, MakeDirectoryAsksAndReports) {
    env.ui.answers = {UiAnswer::No};
    // After No not even the parent "a" may exist, and the question stays the one box shown.
    EXPECT_FALSE(MakeDirectory(dir.File("a/b"), true));
    EXPECT_FALSE(std::filesystem::exists(dir.File("a")));
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].buttons, UiButtons::YesNo);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("a/b"));

    env.ui.calls.clear();
    env.ui.answers = {UiAnswer::Yes};
    // The missing parent is created along with "b". The first box is the question and the second
    // the result, hence two calls.
    EXPECT_TRUE(MakeDirectory(dir.File("a/b"), true));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("a/b")));
    ASSERT_EQ(env.ui.calls.size(), 2u);
    EXPECT_EQ(env.ui.calls[1].icon, UiIcon::Information);
    EXPECT_EQ(env.ui.calls[1].text, ResString(kResMakeDirDone));

    // Nothing created is a failure, also where a directory is there already
    // (it was offered because it is not usable).
    test::WriteFile(dir.File("file"), "");
    for (const std::string& name : {dir.File("file"), dir.File("a/b")}) {
        env.ui.calls.clear();
        env.ui.answers = {UiAnswer::Yes};
        EXPECT_FALSE(MakeDirectory(name, true)) << name;
        ASSERT_EQ(env.ui.calls.size(), 2u) << name;
        EXPECT_EQ(env.ui.calls[1].text, ResString(kResMakeDirFailed));
        EXPECT_EQ(env.ui.calls[1].icon, UiIcon::Error);
    }
}

TEST_F(FileOpsFixture, SizeAndDate) {
    test::WriteFile(dir.File("f"), std::string(1234, 'x'));
    EXPECT_EQ(GetFileSize(dir.File("f")), 1234);
    EXPECT_TRUE(env.ui.calls.empty());
    // The size of a missing file is also 0; the box is what tells it from an empty one.
    EXPECT_EQ(GetFileSize(dir.File("missing")), 0);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, "GetFileSize.DosOpen");

    // 1997-03-01 12:34:56 local time.
    struct tm tm {};
    // struct tm counts years from 1900 and months from 0, so 97 and 2 mean March 1997.
    tm.tm_year = 97;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 12;
    tm.tm_min = 34;
    tm.tm_sec = 56;
    // A negative value lets mktime work out whether daylight saving applies; a fixed one could
    // shift the hour in some time zones.
    tm.tm_isdst = -1;
    const time_t when = mktime(&tm);
    std::filesystem::last_write_time(dir.File("f"),
                                     std::filesystem::file_time_type::clock::from_sys(
                                         std::chrono::system_clock::from_time_t(when)));
    FileDate d;
    FileTime t;
    const uint32_t packed = GetFileDateTime(dir.File("f"), d, t);
    EXPECT_EQ(d.day, 1);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.year, 97);
    EXPECT_EQ(t.hours, 12);
    EXPECT_EQ(t.minutes, 34);
    EXPECT_EQ(t.seconds, 56);
    // The date is in the upper word, packed as DOS does it: day in the low 5 bits, month from bit
    // 5, years since 1980 from bit 9. 1997 gives 17, although FileDate counts from 1900 and holds
    // 97.
    EXPECT_EQ(packed >> 16, 1u | 3u << 5 | 17u << 9);
    // The seconds field counts in steps of two, so 56 is stored as 28; an odd second could not be
    // expressed.
    EXPECT_EQ(packed & 0xFFFF, 28u | 34u << 5 | 12u << 11);

    env.ui.calls.clear();
    EXPECT_EQ(GetFileDateTime(dir.File("missing"), d, t), 0u);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, "GetFileDateTime.DosOpen");
}

TEST_F(FileOpsFixture, TempFilesAreCountedAndRemoved) {
    // The counter is global, so it is set to zero before the test, which relies on the numbers 0
    // and 1, and again after it.
    ResetTempFiles();
    EXPECT_EQ(TempFileName(3, "/qv/TMP").bare, "QV2_0003.$$$");
    EXPECT_EQ(TempFileName(3, "/qv/TMP").full, "/qv/TMP/QV2_0003.$$$");
    // The number is padded to four digits but not cut, and a slash at the end of the directory is
    // not doubled.
    EXPECT_EQ(TempFileName(12345, "/t/").full, "/t/QV2_12345.$$$");
    TempFile a = NextTempFile(dir.path());
    TempFile b = NextTempFile(dir.path());
    EXPECT_EQ(a.bare, "QV2_0000.$$$");
    EXPECT_EQ(b.bare, "QV2_0001.$$$");
    EXPECT_EQ(TempFilesIssued(), 2);
    test::WriteFile(a.full, "x");
    test::WriteFile(b.full, "y");
    // The name fits the pattern, but number 2 was not issued. Removal goes by the numbers handed
    // out, here 0 and 1, so this file has to survive.
    test::WriteFile(dir.File("QV2_0002.$$$"), "not ours");
    RemoveTempFiles(dir.path());
    EXPECT_FALSE(std::filesystem::exists(a.full));
    EXPECT_FALSE(std::filesystem::exists(b.full));
    EXPECT_TRUE(std::filesystem::exists(dir.File("QV2_0002.$$$")));
    ResetTempFiles();
}

TEST_F(FileOpsFixture, TimeTextsAndClocks) {
    env.clock.Set({1997, 3, 1, 9, 5, 7, 42});
    EXPECT_EQ(TimeText(), "09:05:07");
    EXPECT_EQ(DateText(), "01.03.97");
    EXPECT_EQ(DateText({2004, 12, 31, 0, 0, 0, 0}), "31.12.04");
    struct Case {
        WallTime t;
        int64_t hundredths, tenths;
    };
    // 1 January counts as day 1, so midnight gives one full day of 8640000 hundredths instead of
    // 0. 1 March is day 31 + 28 + 1 = 60. Tenths drop the last digit, so 42 hundredths add 4.
    const Case cases[] = {
        {{1997, 1, 1, 0, 0, 0, 0}, 8640000, 864000},
        {{1997, 3, 1, 9, 5, 7, 42},
         (59 + 1) * 8640000LL + 9 * 360000 + 5 * 6000 + 700 + 42,
         (59 + 1) * 864000LL + 9 * 36000 + 5 * 600 + 70 + 4},
        {{2000, 12, 31, 23, 59, 59, 99},
         (334 + 31) * 8640000LL + 23 * 360000 + 59 * 6000 + 5900 + 99,
         (334 + 31) * 864000LL + 23 * 36000 + 59 * 600 + 590 +
             9},  // leap years count as common ones
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HundredthsOfYear(c.t), c.hundredths);
        EXPECT_EQ(TenthsOfYear(c.t), c.tenths);
    }
    // The end of the year comes to 3162239999 hundredths, beyond the 2147483647 of a signed 32-bit
    // number, so the result must stay 64 bits wide.
    EXPECT_GT(HundredthsOfYear({1997, 12, 31, 23, 59, 59, 99}), int64_t{INT32_MAX});
    EXPECT_EQ(TenthsOfYear(), TenthsOfYear(env.clock.Now()));
}

TEST_F(FileOpsFixture, FixedBoxes) {
    // The file name goes into the caption, while the text is the fixed one from the catalogue.
    FileCreateErrorBox("QVLK.LOG");
    FileOpenErrorBox("PHRASES.TXT");
    ASSERT_EQ(env.ui.calls.size(), 2u);
    EXPECT_EQ(env.ui.calls[0].caption, "QVLK.LOG");
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileCreateFailed));
    EXPECT_EQ(env.ui.calls[1].text, ResString(kResFileOpenFailed));
}

}  // namespace
}  // namespace qv
