// The name rule of the levels and the resolution of remote paths: every
// path stays inside the download folder, links followed, whatever the level.
#include <gtest/gtest.h>
#include <unistd.h>

#include "RemoteFixture.h"
#include "services/remote/RemotePath.h"

namespace qv::test {
namespace {

// Checks the two stages that a remote name passes through. RemotePathAllowed judges the text alone
// by the configured level, and ResolveRemoteFile and ResolveRemotePattern then look at the disk
// and give back a path with its links resolved. Level 2 lets through names that climb out of the
// folder, so there the second stage alone keeps them inside. The tables therefore pair each name
// with a level and an expected result.
TEST(RemotePathRule, Levels) {
    // At level 0 a backslash or a colon counts as a path just as a slash does. Two dots in a row
    // are refused up to level 1 wherever they stand, so a..b falls with ../QVLK.BXL.
    struct Case {
        const char* name;
        bool level0, level1, level2;
    } cases[] = {
        {"A.TXT", true, true, true},       {"SUB/A.TXT", false, true, true},
        {"SUB\\A.TXT", false, true, true}, {"C:A.TXT", false, true, true},
        {"a..b", false, false, true},      {"../QVLK.BXL", false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemotePathAllowed(c.name, 0), c.level0) << c.name;
        EXPECT_EQ(RemotePathAllowed(c.name, 1), c.level1) << c.name;
        EXPECT_EQ(RemotePathAllowed(c.name, 2), c.level2) << c.name;
        // Level 3 is outside the known range and refuses even a plain name, so a wrong setting
        // closes access and does not widen it.
        EXPECT_FALSE(RemotePathAllowed(c.name, 3)) << c.name;
    }
}

class RemotePaths : public RemoteTest {};

TEST_F(RemotePaths, EveryPathStaysInsideTheFolderAtEveryLevel) {
    Put("REMOTE/A.TXT", "a");
    ASSERT_EQ(mkdir(dir.File("REMOTE/SUB").c_str(), 0700), 0);
    Put("REMOTE/SUB/B.TXT", "b");
    Put("QVLK.BXL", "=N0BOX\r\n");
    Put("SECRET.TXT", "outside");
    Put("REMOTE/BOX.PW", "pw");
    Put("REMOTE/QVLK.INI", "settings");
    ASSERT_EQ(symlink(dir.File("SECRET.TXT").c_str(), dir.File("REMOTE/LINK.TXT").c_str()), 0);
    ASSERT_EQ(symlink(dir.path().c_str(), dir.File("REMOTE/UPDIR").c_str()), 0);
    // A link that stays inside is followed. It works at level 0 too, since the name INSIDE.TXT
    // holds no folder, and the path returned is that of SUB/B.TXT.
    ASSERT_EQ(symlink("SUB/B.TXT", dir.File("REMOTE/INSIDE.TXT").c_str()), 0);
    const std::string base = dir.File("REMOTE");
    // Resolved paths are compared, and the temporary folder may itself lie behind a link, so the
    // expected paths start from the resolved folder.
    const std::string real = RealFolder(base);
    // Being inside the folder is not enough: BOX.PW and QVLK.INI are refused at the highest level,
    // and so are a folder in place of a file and an empty name. kMissing is kept for names that
    // stay inside but find nothing.
    struct Case {
        const char* name;
        int level;
        RemoteFile result;
        const char* file;  // below the folder, for kOk
    } cases[] = {
        {"A.TXT", 0, RemoteFile::kOk, "A.TXT"},
        {"SUB/B.TXT", 0, RemoteFile::kRefused, nullptr},
        {"SUB/B.TXT", 1, RemoteFile::kOk, "SUB/B.TXT"},
        {"SUB\\B.TXT", 1, RemoteFile::kOk, "SUB/B.TXT"},
        {"SUB/../A.TXT", 1, RemoteFile::kRefused, nullptr},
        {"../QVLK.BXL", 2, RemoteFile::kRefused, nullptr},
        {"SUB/../../SECRET.TXT", 2, RemoteFile::kRefused, nullptr},
        {"/etc/passwd", 2, RemoteFile::kMissing, nullptr},  // counts from the folder
        {"/A.TXT", 2, RemoteFile::kOk, "A.TXT"},
        {"LINK.TXT", 2, RemoteFile::kRefused, nullptr},
        {"UPDIR/SECRET.TXT", 2, RemoteFile::kRefused, nullptr},
        {"INSIDE.TXT", 0, RemoteFile::kOk, "SUB/B.TXT"},
        {"BOX.PW", 2, RemoteFile::kRefused, nullptr},
        {"QVLK.INI", 2, RemoteFile::kRefused, nullptr},
        {"SUB", 2, RemoteFile::kRefused, nullptr},
        {"NONE.TXT", 0, RemoteFile::kMissing, nullptr},
        {"", 2, RemoteFile::kRefused, nullptr},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_EQ(ResolveRemoteFile(base, c.name, c.level, path), c.result)
            << c.name << " at " << c.level;
        // The returned path is compared only for files that were accepted.
        if (c.file) {
            EXPECT_EQ(path, real + "/" + c.file) << c.name;
        }
    }
}

TEST_F(RemotePaths, PasswordFilesNamedInTheBoxListAreNeverRead) {
    Put("REMOTE/DATE.TXT", "0123456789");
    // The box entry's ':' line names the file that holds its password. The name DATE.TXT gives
    // nothing away, so the refusal must come from reading this list.
    Put("QVLK.BXL", "=N0BOX\r\n!1\r\n:" + dir.File("REMOTE/DATE.TXT") + "\r\n\r\n");
    std::string path;
    EXPECT_EQ(ResolveRemoteFile(dir.File("REMOTE"), "DATE.TXT", 2, path), RemoteFile::kRefused);
}

TEST_F(RemotePaths, PatternsNameAFolderInsideAndAPatternForItsNames) {
    ASSERT_EQ(mkdir(dir.File("REMOTE/SUB").c_str(), 0700), 0);
    const std::string real = RealFolder(dir.File("REMOTE"));
    struct Case {
        const char* pattern;
        int level;
        bool ok;
        std::string folder, names;
    } cases[] = {
        {"", 0, true, real, "*"},
        {"*.TXT", 0, true, real, "*.TXT"},
        {"SUB/*", 0, false, "", ""},
        {"SUB/*", 1, true, real + "/SUB", "*"},
        {"SUB/", 1, true, real + "/SUB", "*"},
        {"../*", 2, false, "", ""},
        {"/*", 2, true, real, "*"},
        {"NOPE/*", 2, false, "", ""},
    };
    for (const Case& c : cases) {
        std::string folder, names;
        EXPECT_EQ(ResolveRemotePattern(dir.File("REMOTE"), c.pattern, c.level, folder, names), c.ok)
            << c.pattern;
        // On a refusal the two outputs are left unchecked.
        if (c.ok) {
            EXPECT_EQ(folder, c.folder) << c.pattern;
            EXPECT_EQ(names, c.names) << c.pattern;
        }
    }
}

}  // namespace
}  // namespace qv::test
