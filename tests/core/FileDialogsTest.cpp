/*
 * Checks where the file dialogs start, what they return and which place they remember for the next
 * time. A replacement user interface stands behind the environment, notes the start place and
 * mask, and gives back a prepared answer. The dialog functions then edit the remembered place with
 * the path type passed to them, and a cancelled dialog must leave both strings alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Env.h"
#include "core/FileDialogs.h"
#include "core/FileOps.h"
#include "core/PathEdit.h"

namespace qv {
namespace {

// Records where a dialog starts and answers with a fixed choice.
class DialogUi final : public IUi {
  public:
    std::string answer, startedIn, mask;
    UiAnswer MessageBox(const std::string&, const std::string&, UiButtons, UiIcon) override {
        return UiAnswer::Ok;
    }
    void TimedInfoBox(const std::string&, const std::string&, int) override {}
    bool FileOpenDialog(std::string& path, const std::string&, const std::string& initialDir,
                        const std::string& m) override {
        startedIn = initialDir;
        mask = m;
        // An empty answer plays the cancelled dialog, and path is then left untouched.
        if (answer.empty()) return false;
        path = answer;
        return true;
    }
    bool FileSaveDialog(std::string& path, const std::string&,
                        const std::string& initialDir) override {
        startedIn = initialDir;
        if (answer.empty()) return false;
        path = answer;
        return true;
    }
};

struct FileDialogsFixture : ::testing::Test {
    DialogUi ui;
    void SetUp() override { TheEnv().ui = &ui; }
    // The environment holds a pointer to a member of this fixture, so it is reset before that
    // member is destroyed.
    void TearDown() override { ResetEnv(); }
};

TEST_F(FileDialogsFixture, StartPlaceAndRememberedPlace) {
    struct Case {
        std::string path, initial, startedIn;
    };
    // A remembered place wins; without one the directory of the path is used, and a bare name
    // falls back to the current directory.
    const Case cases[] = {
        {"/qv/SEND/a.txt", "/qv/TXT/*.TXT", "/qv/TXT/*.TXT"},
        {"/qv/SEND/a.txt", "", "/qv/SEND"},
        {"a.txt", "", CurrentDir()},
    };
    for (const Case& c : cases) {
        std::string path = c.path, initial = c.initial;
        ui.answer = "/home/op/FILES/report.txt";
        ASSERT_TRUE(FileOpenDialog(path, "Open", initial, "*.TXT", kPathNameStar));
        EXPECT_EQ(ui.startedIn, c.startedIn);
        EXPECT_EQ(ui.mask, "*.TXT");
        EXPECT_EQ(path, "/home/op/FILES/report.txt");
        // The extension comes from the chosen file, so it is *.txt and not the mask's *.TXT.
        EXPECT_EQ(initial, "/home/op/FILES/*.txt");
    }
}

TEST_F(FileDialogsFixture, CancelChangesNothing) {
    std::string path = "/qv/a.txt", initial = "/qv/*.TXT";
    ui.answer.clear();
    EXPECT_FALSE(FileOpenDialog(path, "Open", initial, "*.*", kPathAllStar));
    EXPECT_FALSE(FileSaveDialog(path, "Save", initial, kPathAllStar));
    EXPECT_EQ(path, "/qv/a.txt");
    EXPECT_EQ(initial, "/qv/*.TXT");

    ui.answer = "/tmp/x/new.log";
    EXPECT_TRUE(FileSaveDialog(path, "Save", initial, kPathDirOnly));
    EXPECT_EQ(ui.startedIn, "/qv/*.TXT");
    EXPECT_EQ(path, "/tmp/x/new.log");
    EXPECT_EQ(initial, "/tmp/x");
}

}  // namespace
}  // namespace qv
