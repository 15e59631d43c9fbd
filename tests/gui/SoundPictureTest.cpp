// The sound settings dialog and the station photo, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TempFiles.h"
#include "external/ExternalKit.h"
#include "gui/GuiDriver.h"
#include "gui/SevenPlusGenDialog.h"
#include "gui/SevenPlusInfoWindow.h"
#include "gui/SoundSettingsDialog.h"
#include "gui/Text.h"
#include "gui/UserPictureView.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusWatch.h"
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

// The 7PLUS information window's tests: defaults, an empty channel table and
// 7PLUS record, and a 7PLUS folder of their own.
class SevenPlusInfoWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApp();
        SetDefaults(1024, 768);
        ResetChannelTable(5);
        ResetSevenPlusWatch();
        Cfg().p7plPath = dir.path();
    }
    FakeEnv env;
    TempDir dir;
};

TEST_F(SevenPlusInfoWindowTest, DecodeWaitsForEveryPartAndAnotherFolderIsOffered) {
    TempDir other;
    Settings& s = Cfg();
    s.p7plLastSess = 2;
    s.p7plLastName[2] = "PIC";
    s.p7plLastAnz[2] = 2;
    WriteFile(dir.File("PIC.P01"), "part one");
    gui::SevenPlusInfoWindow w;
    EXPECT_EQ(w.RowCount(), 2);
    EXPECT_FALSE(w.DecodeButton()->isEnabled());
    w.ShowPart(1);  // the missing part
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResFileMissing));
    env.ui.calls.clear();
    WriteFile(dir.File("PIC.P02"), "part two");
    w.Refresh();
    EXPECT_TRUE(w.DecodeButton()->isEnabled());
    EXPECT_FALSE(w.PictureButton()->isEnabled());  // part 1 carries no header
    // A program started here runs: no second start until its end notice.
    Programs().sevenPlusInfo = 99;
    w.Tick();
    EXPECT_FALSE(w.DecodeButton()->isEnabled());
    Programs().sevenPlusInfo = 0;
    w.Tick();
    EXPECT_TRUE(w.DecodeButton()->isEnabled());

    // A file chosen in another folder: closing offers it as the new 7PLUS folder.
    WriteFile(other.File("SET.P03"),
              " go_7+. 003 of 004 SET.ZIP      0012345 0100 (7PLUS v2.2) xxxxxxxxxx\r\n");
    env.ui.dialogPath = other.File("SET.P03");
    QMetaObject::invokeMethod(w.findChildren<QPushButton*>()[2], "click");
    EXPECT_EQ(w.RowCount(), 4);
    env.ui.answers = {UiAnswer::Cancel, UiAnswer::Yes};
    w.open();
    w.accept();
    EXPECT_TRUE(w.isVisible());  // Cancel keeps it open
    w.accept();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.p7plPath.str(), other.path());
}

// A running capture: its figures every second, its part as receiving, and
// the container looked at again every sixth second.
TEST_F(SevenPlusInfoWindowTest, ARunningCaptureShowsItsFiguresAndItsPartAsReceiving) {
    ASSERT_TRUE(LoadResourceCatalogue("QV_N001"));
    WriteFile(dir.File("PIC.P01"), "part one");
    OnSevenPlusStart(2, "2 3 1000 PIC");
    ChannelSlot& slot = Channels().slot[2];
    slot.sevenPlusActive = 1;
    slot.capturedBytes = 300;
    env.clock.Advance(3000);
    gui::SevenPlusInfoWindow w;
    auto figure = [&](int i) { return w.Figure(i)->text().toStdString(); };
    EXPECT_EQ(figure(0), "00:03");
    EXPECT_EQ(figure(1), "2 / 3");
    EXPECT_EQ(figure(2), "300 / 1000 (30%)");
    EXPECT_EQ(figure(3), "100 cps");
    ASSERT_EQ(w.RowCount(), 3);
    EXPECT_EQ(w.Cell(1, gui::kSpColSize), QStringLiteral("300"));
    EXPECT_EQ(w.StateText(1), gui::ResText(kResSpReceiving));
    EXPECT_EQ(w.StateText(2), gui::ResText(kResSpMissing));
    EXPECT_FALSE(w.ChooseButton()->isEnabled());

    slot.capturedBytes = 600;
    for (int i = 0; i < 4; ++i) w.Tick();  // the fifth second since opening
    EXPECT_EQ(figure(2), "600 / 1000 (60%)");
    EXPECT_EQ(w.Cell(1, gui::kSpColSize), QStringLiteral("300"));
    w.Tick();
    EXPECT_EQ(w.Cell(1, gui::kSpColSize), QStringLiteral("600"));

    // The part ends and the next set begins on the channel: rebuilt for it.
    OnSevenPlusEnd(2, "610");
    slot.sevenPlusActive = 0;
    OnSevenPlusStart(2, "1 2 500 NEWSET");
    for (int i = 0; i < 6; ++i) w.Tick();
    EXPECT_EQ(w.RowCount(), 2);
    EXPECT_EQ(w.Cell(0, gui::kSpColName), QStringLiteral("NEWSET.P01"));
    EXPECT_TRUE(w.ChooseButton()->isEnabled());
}

// The container: an icon per part state drawn at 7plCnrIconSize (its column
// hidden with 7plCnrShowIcon off), the font and background from their
// settings, and the split restored from 7plCnrSplit, half the width when 0.
TEST_F(SevenPlusInfoWindowTest, TheContainerTakesItsIconsFontBackgroundAndSplitFromTheSettings) {
    ASSERT_TRUE(LoadResourceCatalogue("QV_N001"));
    Settings& s = Cfg();
    // Part 1 complete (its header's size estimate is 142 + 71), part 2 cut
    // short, part 3 being captured, part 4 missing.
    std::string one = " go_7+. 001 of 004 PIC.JPG      0012345 0040 (7PLUS v2.1) xx\r\n";
    one.resize(213, 'x');
    WriteFile(dir.File("PIC.P01"), one);
    WriteFile(dir.File("PIC.P02"), one.substr(0, 100));
    OnSevenPlusStart(2, "3 4 1000 PIC");
    Channels().slot[2].sevenPlusActive = 1;
    Channels().slot[2].capturedBytes = 50;
    s.p7plCnrFnt = "12.DejaVu Sans";
    s.p7plCnrBkCol = 5;  // cyan

    // A stray icon size is held to 64 pixels.
    struct Case {
        int showIcon, setIconSize, iconSize, split;
    };
    for (const Case c :
         {Case{1, 16, 16, 0}, Case{1, 12, 12, 150}, Case{0, 12, 12, 150}, Case{1, 60000, 64, 0}}) {
        SCOPED_TRACE(c.setIconSize * 1000 + c.split + c.showIcon);
        s.p7plCnrShowIcon = c.showIcon;
        s.p7plCnrIconSize = static_cast<uint16_t>(c.setIconSize);
        s.p7plCnrSplit = c.split;
        gui::SevenPlusInfoWindow w;
        w.resize(600, 400);
        ASSERT_EQ(w.RowCount(), 4);
        const QString states[] = {gui::ResText(kResSpComplete), gui::ResText(kResSpIncomplete),
                                  gui::ResText(kResSpReceiving), gui::ResText(kResSpMissing)};
        std::vector<QImage> drawn;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(w.StateText(row), states[row]);
            const QImage img = w.Icon(row).pixmap(c.iconSize).toImage();
            EXPECT_EQ(img.width(), c.iconSize);
            for (const QImage& other : drawn) EXPECT_NE(img, other);  // one drawing per state
            drawn.push_back(img);
        }
        EXPECT_EQ(w.Parts()->iconSize(), QSize(c.iconSize, c.iconSize));
        EXPECT_EQ(w.Parts()->isColumnHidden(gui::kSpColIcon), c.showIcon == 0);
        EXPECT_FALSE(w.Parts()->isColumnHidden(gui::kSpColName));
        EXPECT_TRUE(w.Parts()->isColumnHidden(gui::kSpColSize));
        EXPECT_FALSE(w.Details()->isColumnHidden(gui::kSpColSize));
        EXPECT_TRUE(w.Details()->isColumnHidden(gui::kSpColName));
        for (QTreeView* v : {w.Parts(), w.Details()}) {
            EXPECT_EQ(v->font().family(), QStringLiteral("DejaVu Sans"));
            EXPECT_EQ(v->palette().color(QPalette::Base), QColor(0, 255, 255));
        }

        w.show();
        const int width = w.Split()->width();
        const int expected = c.split > 0 ? c.split : width / 2;
        EXPECT_EQ(w.Split()->sizes().value(0), expected);
        EXPECT_EQ(s.p7plCnrSplit, expected);
        // The operator moves the bar: closing stores where it is.
        w.Split()->setSizes({100, width - w.Split()->handleWidth() - 100});
        w.accept();
        EXPECT_EQ(s.p7plCnrSplit, w.Split()->sizes().value(0));
        EXPECT_EQ(s.p7plCnrSplit, 100);
    }
}

// At shutdown the open window's split reaches the settings; once it is
// closed nothing more is taken from it.
TEST_F(SevenPlusInfoWindowTest, TheOpenWindowsSplitIsStoredAtShutdown) {
    Settings& s = Cfg();
    s.p7plCnrSplit = 140;
    QWidget parent;
    gui::ShowSevenPlusInfo(&parent);
    auto* w = parent.findChild<gui::SevenPlusInfoWindow*>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Split()->sizes().value(0), 140);
    w->Split()->setSizes({90, w->Split()->width() - w->Split()->handleWidth() - 90});
    Settings saved = s;
    gui::StoreSevenPlusInfoSplit(saved);
    EXPECT_EQ(saved.p7plCnrSplit, 90);
    delete w;
    saved.p7plCnrSplit = 7;
    gui::StoreSevenPlusInfoSplit(saved);
    EXPECT_EQ(saved.p7plCnrSplit, 7);
}

// The generator dialog refuses a source it cannot read and stays open; OK on
// a real one stores the fields and starts the fake 7PLUS with them.
TEST(SevenPlusGenDialogTest, TheDialogsFieldsBecomeTheGeneratorsArguments) {
    EnsureApp();
    ASSERT_TRUE(LoadResourceCatalogue("QV_N001"));
    FakeEnv env;
    SetDefaults(1024, 768);
    ResetChannelTable(5);
    ResetPrograms();
    ResetTempFiles();
    InstallChildEndNotice();
    FakePrograms fakes;
    TempDir work;
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    Settings& s = Cfg();
    s.p7plDecoder = fakes.Add("7plus");
    s.TempPath = work.path() + "/";
    s.p7plGenXferList = 0;
    WriteFile(work.File("my pic.jpg"), "picture");

    bool refused = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<gui::SevenPlusGenDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->SourceField()->setText(QString::fromStdString(work.File("none.zip")));
        d->accept();
        refused = d->isVisible() && env.ui.calls.size() == 1 &&
                  env.ui.calls[0].text == ResString(kResFileMissing);
        d->SourceField()->setText(QString::fromStdString(work.File("my pic.jpg")));
        d->FolderField()->setText(QString::fromStdString(work.File("out")));
        d->ByCount()->setChecked(true);
        d->CountField()->setValue(3);
        d->OverwriteBox()->setChecked(false);
        d->LifetimeBox()->setChecked(true);
        d->LifetimeField()->setValue(7);
        d->AddressField()->setText(QStringLiteral("ALL @ WW"));
        d->TitleField()->setText(QStringLiteral("Pics"));
        d->FooterField()->setPlainText(QStringLiteral("73\nde %y"));
        d->accept();
    });
    ASSERT_TRUE(gui::RunSevenPlusGenerator(nullptr, 2));
    EXPECT_TRUE(refused);
    const int handle = Programs().sevenPlusGen;
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));

    const std::string list = work.File("QV2_0000.$$$");
    EXPECT_EQ(fakes.Run("7plus"),
              (std::vector<std::string>{work.File("out"), work.File("my pic.jpg"), "-sp", "3",
                                        "-tb", list}));
    EXPECT_EQ(s.p7plGenLimitType, 0);
    EXPECT_EQ(s.p7plGenFooter.str(), "73\rde %y");
    EXPECT_EQ(ReadFile(list).substr(0, 42), "@@top\r\nSEND ALL @ WW #7\r\nPics (7+ %p/%q)\r\n");

    // Cancel starts nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(gui::RunSevenPlusGenerator(nullptr, 2));
    EXPECT_EQ(Programs().sevenPlusGen, 0);
    std::filesystem::current_path(oldDir);
    ResetPrograms();
}

}  // namespace
}  // namespace qv::test
