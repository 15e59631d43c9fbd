#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "services/lists/SafeRewrite.h"
#include "support/Fakes.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The box list holds passwords: the rewritten file is the owner's alone,
// whatever the umask. A link planted at the list's name is replaced, its
// target left as it was, and no temporary stays behind.
TEST(SafeRewrite, NewFileIsPrivateAndAPlantedLinkIsNotFollowed) {
    test::TempDir dir;
    test::WriteFile(dir.File("victim"), "keep\r\n");
    fs::create_symlink(dir.File("victim"), dir.File("QVLK.BXL"));
    const mode_t old = umask(022);
    const RewriteStep r = RewriteFile(dir.File("QVLK.BXL"), "=N0BOX\r\n");
    umask(old);
    ASSERT_EQ(r, RewriteStep::Ok);
    EXPECT_EQ(test::ReadFile(dir.File("victim")), "keep\r\n");
    EXPECT_FALSE(fs::is_symlink(dir.File("QVLK.BXL")));
    EXPECT_EQ(test::ReadFile(dir.File("QVLK.BXL")), "=N0BOX\r\n");
    struct stat st {};
    ASSERT_EQ(stat(dir.File("QVLK.BXL").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace qv
