/*
 * Checks the sound library from outside, through its symbol table, and through BindSoundLibrary,
 * which loads it and fills the state that SoundLib() hands out. That state outlives a single test,
 * so the tests that bind end with ResetSoundLibrary. Failed bindings are judged by what they leave
 * in SoundLib() and by the messages the fake environment records.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "SoundTestKit.h"
#include "config/Settings.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "sound/SoundLibrary.h"

namespace qv::test {
namespace {

std::string LibraryDir() {
    return std::filesystem::path(QV_MMPM_FILE).parent_path().string();
}

TEST(MmpmLibraryTest, ExportsExactlyTheThreeEntryPoints) {
    const std::string out = RunCommand("nm -D --defined-only '" + std::string(QV_MMPM_FILE) +
                                       "' | awk '$2 == \"T\" {print $3}'");
    // A set, as nm's order does not matter; one more exported function would still make it differ.
    std::set<std::string> names;
    size_t at = 0;
    while (at < out.size()) {
        size_t nl = out.find('\n', at);
        if (nl == std::string::npos) nl = out.size();
        if (nl > at) names.insert(out.substr(at, nl - at));
        at = nl + 1;
    }
    EXPECT_EQ(names, (std::set<std::string>{"MMPM_GETVERSION", "MMPM_PLAYWAVEFILE",
                                            "MMPM_PRELOADWAVEFILE"}));
}

class BoundLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetDefaults(1024, 768);
        // A failed assertion here keeps the test body from running on an unbound library.
        ASSERT_TRUE(BindSoundLibrary(LibraryDir()));
    }
    void TearDown() override { ResetSoundLibrary(); }
    FakeEnv env;
    TempDir dir;
};

TEST_F(BoundLibraryTest, VersionPreloadAndRefusedFiles) {
    EXPECT_EQ(SoundLib().version, "01.08.1995 (V 0.03)");
    char buffer[24];
    // The version takes 19 characters and a NUL, 20 of the 24 bytes; the four x left over show
    // that nothing is written behind it.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(SoundLib().getVersion(buffer), buffer);
    EXPECT_EQ(std::memcmp(buffer, "01.08.1995 (V 0.03)\0xxxx", sizeof buffer), 0);

    WriteFile(dir.File("ten.bin"), "0123456789");
    // preload gives 0 for the empty name and 1 for a file it cannot use, while play below gives 0
    // for both.
    EXPECT_EQ(SoundLib().preload(""), 0);
    EXPECT_EQ(SoundLib().preload(dir.File("missing.wav").c_str()), 1);
    EXPECT_EQ(SoundLib().preload(dir.File("ten.bin").c_str()), 1);

    // The name is not checked: what is no sound file is simply refused.
    EXPECT_EQ(SoundLib().play(dir.File("missing.wav").c_str()), 0);
    EXPECT_EQ(SoundLib().play(dir.File("ten.bin").c_str()), 0);
    EXPECT_EQ(SoundLib().play(""), 0);
}

TEST(SoundLibraryBindingTest, MissingIsQuietBrokenOrIncompleteIsShown) {
    FakeEnv env;
    // Must come before the table, whose expected messages are built from the catalogue.
    ASSERT_TRUE(LoadResourceCatalogueFile(LibraryDir() + "/QV_N001.txt"));
    TempDir empty, broken;
    WriteFile(broken.File(kSoundLibraryFile), "not a library");
    struct Case {
        std::string dir;
        std::string file;
        bool bound;
        std::string message;  // empty: none
    } cases[] = {
        {LibraryDir(), kSoundLibraryFile, true, ""},
        {empty.path(), "libQV_MMPM_nowhere.so", false, ""},
        {QV_NOPRELOAD_DIR, kSoundLibraryFile, false,
         FormatText(ResString(kResSoundLibFailed), {0L})},
        {broken.path(), kSoundLibraryFile, false,
         FormatText(ResString(kResSoundLibFailed), {193L})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        SetDefaults(1024, 768);
        Cfg().SoundMultimedia = 1;
        env.ui.calls.clear();
        // Nothing is reset between rows: the second one fails while the library of the first is
        // bound, and must leave no trace of it.
        EXPECT_EQ(BindSoundLibrary(c.dir, c.file), c.bound);
        EXPECT_EQ(SoundLib().bound, c.bound);
        EXPECT_EQ(MultimediaInUse(), c.bound);
        EXPECT_EQ(SoundLib().version, c.bound ? "01.08.1995 (V 0.03)" : "----");
        if (c.message.empty()) {
            EXPECT_TRUE(env.ui.calls.empty());
        } else {
            ASSERT_EQ(env.ui.calls.size(), 1u);
            EXPECT_EQ(env.ui.calls[0].caption, ResString(kResSoundLibCaption));
            EXPECT_EQ(env.ui.calls[0].text, c.message);
        }
    }
    ResetSoundLibrary();
}

}  // namespace
}  // namespace qv::test
