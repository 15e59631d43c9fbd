// The mail manager offscreen: the rows of a channel's mails in two views
// (split and icons from the settings, kept on closing), Enter showing
// the mail, the commands posted to the session window, mails that scroll
// out of the buffer, and 177 in the session window proposing the bulletin
// folder for a mail addressed to "../x".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "config/Settings.h"
#include "control/MailManager.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/SessionCommandIds.h"
#include "display/TextBuffer.h"
#include "display/TextBufferView.h"
#include "gui/GuiDriver.h"
#include "gui/MailManagerWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "support/Fakes.h"

namespace qv {
namespace {

constexpr int kCh = 1;

class MailManagerGui : public ::testing::Test {
  protected:
    void SetUp() override {
        test::EnsureApp();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        LoadResourceCatalogue("QV_N001");
        SetDefaults(1280, 1024);
        ResetChannelTable(3);
        Settings& s = Cfg();
        s.TempPath = dir.path();
        s.MmrSaveBlockPthA = dir.File("BULL");
        s.MmrCnrFnt = "9.DejaVu Sans Mono";
        s.MmrCnrShowNr = 1;
        ASSERT_EQ(InitBuffer(ChannelBuffer(kCh), 40), 0);
        for (const char* l :
             {"N0XYZ > N0AAA  2 lines  40 bytes", "From: N0XYZ @ N0BBS", "To: N0AAA @ N0BBS",
              "Sent: 970312/1455", "Subject: Welcome", "", "First line of the mail.",
              "Second line.", "N0EVL > ../x  1 lines  10 bytes", "From: N0EVL @ N0BBS",
              "To: ../x @ N0BBS", "Subject: Climbing", "Bid: EVIL1", "", "up and out", "N0BBS>"})
            Feed(l);
    }
    void TearDown() override {
        delete window;
        ResetEnv();
    }
    void Feed(const std::string& line) {
        AddCharToBuf(view, kCh, ChannelBuffer(kCh), line + "\r", kColRx, false);
    }
    // By MailRow's cells (0 the number), behind the icon column.
    QString Cell(int row, int col) const { return window->Cell(row, gui::kMailColFirstText + col); }
    bool Posted(int command) {
        for (const test::PostedMessage& m : env.bus.Take())
            if (m.to.channel == kCh && m.msg == WM_COMMAND && m.mp1 == command) return true;
        return false;
    }

    test::FakeEnv env;
    gui::QtWindowBus windows;  // where the session window registers; posts go to env.bus
    test::TempDir dir;
    NullTextView view;
    QPointer<gui::MailManagerWindow> window;
};

TEST_F(MailManagerGui, ShowsTheMailsAndRunsTheirCommands) {
    window = gui::ShowMailManager(nullptr, kCh);
    ASSERT_TRUE(window);
    EXPECT_TRUE(MailManagerOpen());
    EXPECT_EQ(gui::ShowMailManager(nullptr, kCh), window.data()) << "one at a time";
    ASSERT_EQ(window->RowCount(), 2);
    EXPECT_EQ(window->windowTitle(), gui::FromCp850(ResString(kResMailManagerTitle)));
    EXPECT_EQ(window->Status()->text(), QStringLiteral("Channel 1: 2 mails"));
    const QStringList first = {"1", "N0XYZ", "N0AAA", "Welcome", "40", "12.03.97", "14:55", ""};
    for (int col = 0; col < first.size(); ++col) EXPECT_EQ(Cell(0, col), first[col]) << col;
    EXPECT_EQ(Cell(1, 2), QStringLiteral("../x"));
    EXPECT_EQ(Cell(1, 7), QStringLiteral("EVIL1"));
    test::Screenshot(window, QStringLiteral("mail_manager"));

    // Enter shows the mail with its heading line.
    window->SelectRow(1);
    window->RunCommand(114);
    ASSERT_NE(window->LastView(), nullptr);
    const QString text = window->LastView()->findChild<QPlainTextEdit*>()->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("N0EVL > ../x  1 lines"))) << text.toStdString();
    EXPECT_TRUE(window->LastView()->findChild<QLabel*>()->text() ==
                QStringLiteral("Fm N0EVL to ../x: Climbing"));
    EXPECT_TRUE(ChannelBuffer(kCh).selectionActive);
    // The mail view keeps its own size.
    window->LastView()->resize(500, 260);
    window->LastView()->close();
    EXPECT_EQ(Cfg().MmrViewSizeX, 500);
    window->RunCommand(114);
    ASSERT_NE(window->LastView(), nullptr);
    EXPECT_EQ(window->LastView()->size(), QSize(500, 260));

    // Dragged out, the mail is a file of its own lines.
    std::unique_ptr<QMimeData> drag(window->DragData());
    ASSERT_TRUE(drag && drag->urls().size() == 1);
    const std::string dragged = drag->urls()[0].toLocalFile().toStdString();
    EXPECT_EQ(std::filesystem::path(dragged).parent_path(), dir.path());
    EXPECT_EQ(test::ReadFile(dragged).rfind("N0EVL > ../x", 0), 0u);

    // The session window does the copies; 292 travels as 177 with the mail.
    window->RunCommand(145);
    EXPECT_TRUE(Posted(145));
    window->RunCommand(kCmdSaveBlock);
    EXPECT_TRUE(Posted(kCmdSaveMailBlock));
    ASSERT_TRUE(PendingMailSave(kCh).set);
    EXPECT_EQ(PendingMailSave(kCh).mail.bid, "EVIL1");

    // 177 in the session window: the proposal lies under the bulletin folder.
    {
        gui::SessionWindow session(kCh);
        env.ui.dialogPath.clear();
        session.OnMessage(WM_COMMAND, kCmdSaveMailBlock, 0);
        ASSERT_FALSE(env.ui.calls.empty());
        const std::string proposed = env.ui.calls.back().text;
        EXPECT_EQ(proposed.rfind(dir.File("BULL") + "/", 0), 0u) << proposed;
        EXPECT_EQ(proposed.find(".."), std::string::npos) << proposed;
        EXPECT_FALSE(PendingMailSave(kCh).set);
    }

    // The first mail scrolls out: marked, and it takes no command.
    for (int i = 0; i < 30; ++i) Feed("filler");
    window->CheckGone();
    EXPECT_EQ(Cell(0, 1), QStringLiteral("-"));
    EXPECT_EQ(Cell(0, 3), gui::FromCp850(ResString(kResMailGone)));
    EXPECT_EQ(Cell(0, 4), QStringLiteral("0"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("N0EVL"));
    window->SelectRow(0);
    env.bus.Take();
    window->RunCommand(145);
    EXPECT_FALSE(Posted(145));

    window->close();
    ASSERT_TRUE(test::WaitFor([&] { return window.isNull(); }, 2000));
    EXPECT_FALSE(MailManagerOpen());
}

TEST_F(MailManagerGui, TwoViewsSideBySideWithTheSplitAndTheIconsOfTheSettings) {
    Cfg().MmrCnrIconSize = 16;
    window = gui::ShowMailManager(nullptr, kCh);
    ASSERT_TRUE(window);
    // No split stored: 65 % of the width, stored at once.
    const int width = window->Split()->width();
    EXPECT_EQ(Cfg().MmrCnrSplit, width * 65 / 100);
    EXPECT_EQ(window->Split()->sizes().value(0), width * 65 / 100);
    for (int col = 0; col < gui::kMailColCount; ++col) {
        EXPECT_EQ(window->Mails()->isColumnHidden(col), col >= gui::kMailColBytes) << col;
        EXPECT_EQ(window->Details()->isColumnHidden(col), col < gui::kMailColBytes) << col;
    }
    window->SelectRow(1);
    EXPECT_EQ(window->Details()->currentIndex().row(), 1) << "one selection for both views";
    // A personal mail and a bulletin have icons of their own, in the stored size.
    const QIcon personal = window->Icon(0), bulletin = window->Icon(1);
    ASSERT_FALSE(personal.isNull() || bulletin.isNull());
    EXPECT_NE(personal.cacheKey(), bulletin.cacheKey());
    EXPECT_EQ(window->Mails()->iconSize(), QSize(16, 16));
    test::Screenshot(window, QStringLiteral("mail_manager_split"));

    // A moved split and the window's size survive closing and opening.
    window->resize(640, 300);
    window->layout()->activate();
    QSplitter* split = window->Split();
    split->setSizes({180, split->width() - split->handleWidth() - 180});
    window->close();
    ASSERT_TRUE(test::WaitFor([&] { return window.isNull(); }, 2000));
    EXPECT_EQ(Cfg().MmrCnrSplit, 180);
    EXPECT_EQ(Cfg().MmrCnrSizeX, 640);
    Cfg().MmrCnrShowIcon = 0;
    window = gui::ShowMailManager(nullptr, kCh);
    EXPECT_EQ(window->Split()->sizes().value(0), 180);
    EXPECT_EQ(window->size(), QSize(640, 300));
    EXPECT_TRUE(window->Mails()->isColumnHidden(gui::kMailColIcon));
}

}  // namespace
}  // namespace qv
