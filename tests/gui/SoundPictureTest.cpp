// The sound settings dialog and the station photo, offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/GuiDriver.h"
#include "gui/SevenPlusInfoWindow.h"
#include "gui/SoundSettingsDialog.h"
#include "gui/UserPictureView.h"
#include "sound/SoundLibrary.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

TEST(SoundSettingsDialogTest, WithoutTheLibraryWaveFilesCannotBeChosen) {
    EnsureApp();
    FakeEnv env;
    SetDefaults(1024, 768);
    ResetSoundLibrary();
    Cfg().SoundMultimedia = 1;
    gui::SoundSettingsDialog d;
    const auto radios = d.findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 3);
    EXPECT_FALSE(radios[2]->isEnabled());
    EXPECT_TRUE(radios[1]->isChecked());  // beeps
    EXPECT_FALSE(d.List()->isEnabled());
    EXPECT_EQ(d.List()->count(), 7);
    d.accept();
    EXPECT_EQ(Cfg().SoundMultimedia, 0);
    EXPECT_EQ(Cfg().SoundEnabled, 1);
}

TEST(UserPictureViewTest, ThePhotoFillsTheWindowCentredOnGrey) {
    EnsureApp();
    FakeEnv env;
    SetDefaults(1024, 768);
    TempDir dir;
    // 10 x 5 pixels, 24 bits, all pure blue.
    std::string b(54 + 32 * 5, '\0');
    const unsigned char head[] = {'B', 'M', 0, 0,  0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                  0,   0,   0, 10, 0, 0, 0, 5, 0, 0, 0,  1, 0, 24, 0};
    std::copy(std::begin(head), std::end(head), b.begin());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 10; ++x)
            b[54 + static_cast<size_t>(y) * 32 + static_cast<size_t>(x) * 3] = '\xFF';
    WriteFile(dir.File("DL1ABC.BMP"), b);
    Cfg().UserBmpPath = dir.path();
    gui::UserPictureView v;
    v.resize(100, 100);
    v.SetCall("DL1ABC");
    ASSERT_EQ(v.Showing(), PictureShow::Picture);
    const QImage img = v.grab().toImage();
    EXPECT_EQ(img.pixelColor(50, 50), QColor(0, 0, 255));  // the picture, 100 x 50 in the middle
    EXPECT_EQ(img.pixelColor(50, 10), QColor(0xCC, 0xCC, 0xCC));  // grey above it
    v.SetCall("AB1");
    EXPECT_EQ(v.Showing(), PictureShow::Nothing);
    EXPECT_TRUE(env.ui.calls.empty());
}

TEST(SevenPlusInfoWindowTest, DecodeWaitsForEveryPartAndAnotherFolderIsOffered) {
    EnsureApp();
    FakeEnv env;
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    TempDir dir, other;
    Settings& s = Cfg();
    s.p7plPath = dir.path();
    s.p7plLastSess = 2;
    s.p7plLastName[2] = "PIC";
    s.p7plLastAnz[2] = 2;
    WriteFile(dir.File("PIC.P01"), "part one");
    gui::SevenPlusInfoWindow w;
    EXPECT_EQ(w.Parts()->topLevelItemCount(), 2);
    EXPECT_FALSE(w.DecodeButton()->isEnabled());
    emit w.Parts()->itemActivated(w.Parts()->topLevelItem(1), 0);  // the missing part
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileMissing));
    env.ui.calls.clear();
    WriteFile(dir.File("PIC.P02"), "part two");
    w.Refresh();
    EXPECT_TRUE(w.DecodeButton()->isEnabled());
    EXPECT_FALSE(w.PictureButton()->isEnabled());  // part 1 carries no header

    // A file chosen in another folder: closing offers it as the new 7PLUS folder.
    WriteFile(other.File("SET.P03"),
              " go_7+. 003 of 004 SET.ZIP      0012345 0100 (7PLUS v2.2) xxxxxxxxxx\r\n");
    env.ui.dialogPath = other.File("SET.P03");
    QMetaObject::invokeMethod(w.findChildren<QPushButton*>()[2], "click");
    EXPECT_EQ(w.Parts()->topLevelItemCount(), 4);
    env.ui.answers = {UiAnswer::Cancel, UiAnswer::Yes};
    w.open();
    w.accept();
    EXPECT_TRUE(w.isVisible());  // Cancel keeps it open
    w.accept();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.p7plPath.str(), other.path());
}

}  // namespace
}  // namespace qv::test
