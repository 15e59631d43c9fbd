// The capture settings dialog offscreen: what it shows, the inverted
// switches, and OK refusing the program's own folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <filesystem>

#include "config/Settings.h"
#include "gui/CaptureDialog.h"
#include "gui/GuiDriver.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// The path has 15 + 50 + 6 = 71 characters. Setting a text leaves the cursor of a QLineEdit at the
// end, which would scroll the start out of view, so the dialog has to move it to 0.
TEST(CaptureDialog, LongPathsShowTheirStart) {
    test::EnsureApp();
    test::FakeEnv env;
    SetDefaults(1024, 768);
    const std::string path = "/home/operator/" + std::string(50, 'p') + "/7PLUS";
    Cfg().p7plPath = path;
    gui::CaptureDialog d(nullptr);
    d.show();
    // The layout settles while events are handled; the width read below would mean little before
    // that.
    QApplication::processEvents();
    QLineEdit* f = d.Folder(0);
    EXPECT_EQ(f->text().toStdString(), path);
    EXPECT_EQ(f->cursorPosition(), 0);
    EXPECT_GE(f->width(), f->fontMetrics().averageCharWidth() * 50);
}

TEST(CaptureDialog, ShowsStoresAndRefusesTheProgramFolder) {
    test::EnsureApp();
    test::FakeEnv env;
    test::TempDir dir;
    const auto oldDir = std::filesystem::current_path();
    // An empty folder field stands for the working directory, so the test moves into its own. The
    // setting holds for the whole process and is put back at the end.
    std::filesystem::current_path(dir.path());
    SetDefaults(1024, 768);
    Settings& s = Cfg();
    s.p7plPath = dir.File("SEVEN");
    s.p7plShowFrames = 0;
    s.LogKeybdInput = 1;
    s.GtxBackup = 1;
    {
        gui::CaptureDialog d(nullptr);
        EXPECT_EQ(d.Folder(0)->text().toStdString(), dir.File("SEVEN"));
        // The first two boxes show the opposite of their setting: 0 appears checked and 1
        // unchecked. GtxBackup is shown as it is.
        EXPECT_TRUE(d.Switch("7plShowFrames")->isChecked());  // checked hides the frames
        EXPECT_FALSE(d.Switch("LogKeybdInput")->isChecked());
        EXPECT_TRUE(d.Switch("GtxBackup")->isChecked());

        // An empty AutoBin folder is the working directory: refused, open.
        d.Folder(2)->setText(QString());
        d.Switch("7plShowFrames")->setChecked(false);
        d.Switch("GtxBackup")->setChecked(false);
        env.ui.answers = {UiAnswer::Yes};  // create SEVEN
        d.accept();
        // The dialog was never run with exec, so its result is still the initial 0, which equals
        // Rejected: OK did not close it.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.Folder(2)->text(), QStringLiteral("."));
        ASSERT_FALSE(env.ui.calls.empty());
        EXPECT_EQ(env.ui.calls.back().caption, ".");
        EXPECT_EQ(s.GtxBackup, 1);  // nothing stored yet

        // The slash at the end is not kept; the stored path checked below has none.
        d.Folder(2)->setText(QString::fromStdString(dir.File("BIN") + "/"));
        env.ui.answers = {UiAnswer::Yes};
        d.accept();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.AutoBinPath, dir.File("BIN"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("BIN")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("SEVEN")));
    // The box was unchecked, so the inverted setting becomes 1. LogKeybdInput was left alone and
    // keeps its 1, which shows that it is inverted on the way back as well.
    EXPECT_EQ(s.p7plShowFrames, 1);
    EXPECT_EQ(s.GtxBackup, 0);
    EXPECT_EQ(s.LogKeybdInput, 1);
    std::filesystem::current_path(oldDir);
}

}  // namespace
}  // namespace qv
