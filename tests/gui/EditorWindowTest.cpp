// The editor window offscreen: menus from both catalogues, the ruler, a
// dropped file and the text the session copies into it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontDialog>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QUrl>

#include "config/Settings.h"
#include "control/EditorCommands.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TempFiles.h"
#include "display/TextBuffer.h"
#include "gui/ChannelDialogs.h"
#include "gui/EditorWindow.h"
#include "gui/GuiDriver.h"
#include "gui/Palette.h"
#include "gui/QtWindowBus.h"
#include "gui/Text.h"
#include "gui/TextPane.h"
#include "support/Fakes.h"

namespace qv {
// Checks the editor window offscreen: its menus and title, text coming in by a drop or from a
// session's selection, and text going out by a drag. Settings and catalogue are set before the
// window is built, and the tests then send it Qt events or run a session command. Text from
// outside reaches the field through the bus that the fixture registers, so the window has to exist
// before the command runs. The field holds plain line feeds, while the files beside it use CR LF,
// and the comparisons follow that.
void ResetWindowTestState(gui::QtWindowBus& bus);

namespace {

class EditorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetWindowTestState(bus); }
    void TearDown() override {
        // The menu test ends with QV_N049 loaded, so the next test would otherwise start in the
        // other language.
        LoadResourceCatalogue("QV_N001");
        ResetEnv();
    }
    gui::QtWindowBus bus;
};

TEST_F(EditorWindowTest, MenusInBothLanguagesAndTheRuler) {
    struct Case {
        const char* catalogue;
        QString file, wrap;
    } cases[] = {{"QV_N001", QStringLiteral("File"), QStringLiteral("Word wrap")},
                 {"QV_N049", QStringLiteral("Datei"), QStringLiteral("Zeilenumbruch")}};
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadResourceCatalogue(c.catalogue));
        Cfg().EdLineal = 1;
        Cfg().EdFnt = "10.DejaVu Sans Mono";
        gui::EditorWindow w;
        w.resize(600, 300);
        w.show();
        w.SetText("CQ CQ de N0CALL\nsecond line of the editor text");
        QApplication::processEvents();
        EXPECT_EQ(w.menuBar()->actions()[0]->text(), c.file);
        bool found = false;
        // Looks through the entries of each top menu, one level deep, so the item may move to
        // another menu without breaking the test.
        for (QAction* top : w.menuBar()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions()) found = found || a->text() == c.wrap;
        EXPECT_TRUE(found);
        EXPECT_TRUE(w.Ruler()->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("NONAME.TXT"));
        test::Screenshot(&w, QStringLiteral("editor_") + QLatin1String(c.catalogue));
        w.SetChanged(true);
        // The text in brackets comes after the name and is left out of the comparison, so the
        // check holds for both languages.
        EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("NONAME.TXT (")));
        w.SetChanged(false);
    }
}

TEST_F(EditorWindowTest, ADroppedFileIsInsertedAndOneCommandRunsThroughTheBus) {
    test::TempDir dir;
    test::WriteFile(dir.File("DROP.TXT"), "dropped text\r\n");
    // With 0 the dropped text goes into the present text and marks it as changed.
    Cfg().EdDropLoad = 0;
    gui::EditorWindow w;
    w.show();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("DROP.TXT")))});
    // A drop reaches the window that took the drag's entry.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &drop);
    // The path is noted during the drop itself. The text comes later, when the command has gone
    // through the bus, so the field is polled.
    EXPECT_EQ(EditorDroppedFile(), dir.File("DROP.TXT"));
    ASSERT_TRUE(test::WaitFor([&] { return !w.Field()->toPlainText().isEmpty(); }, 2000));
    EXPECT_EQ(w.Field()->toPlainText(), QStringLiteral("dropped text\n"));
    EXPECT_TRUE(w.Changed());
    // Two files are refused.
    QMimeData two;
    // The paths need not exist: the number of files is enough to refuse the drag at its entry, and
    // no drop is sent.
    two.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/a")), QUrl::fromLocalFile(QStringLiteral("/b"))});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &two, Qt::LeftButton, {});
    QApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(EditorWindowTest, DraggingOutCarriesTheSelectionAndTheWholeTextAsAFile) {
    test::TempDir dir;
    Cfg().TempPath = dir.path();
    // Called after the path is set, so the numbering starts anew in this directory and the file
    // below gets the number 0000.
    ResetTempFiles();
    gui::EditorWindow w;
    w.resize(400, 300);
    w.show();
    EXPECT_EQ(w.DragData(), nullptr) << "an empty field";
    w.Field()->setPlainText(QStringLiteral("one two\nthree"));
    QTextCursor c = w.Field()->textCursor();
    // Positions count from 0: "one " takes 0 to 3, so 4 to 7 covers "two". KeepAnchor leaves the
    // start in place while the end moves.
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    w.Field()->setTextCursor(c);
    // The caller owns the returned data and has to delete it.
    std::unique_ptr<QMimeData> data(w.DragData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("two"));
    // The two forms differ on purpose: the text part holds only the selection, the file the whole
    // content with CR LF.
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls()[0].toLocalFile().toStdString(), dir.File("QV2_0000.$$$"));
    EXPECT_EQ(test::ReadFile(dir.File("QV2_0000.$$$")), "one two\r\nthree");
}

TEST_F(EditorWindowTest, TheSessionSelectionGoesIntoTheEditor) {
    gui::EditorWindow w;
    TextBuffer& b = ChannelBuffer(1);
    AddCharToBuf(NoView(), 1, b, "from the mailbox", kColRx, false);
    b.anchorLine = b.endLine = 0;
    b.anchorColumn = 0;
    // The end column belongs to the selection, so columns 0 to 3 give the four letters "from".
    b.endColumn = 3;
    b.selectionActive = 1;
    // The command needs a host, but this one keeps nothing and answers its dialogs with false. The
    // text can therefore reach the editor only by another way than the host.
    struct NoHost : ISessionHost {
        bool PutOnClipboard(std::string_view) override { return true; }
        void Repaint(int) override {}
        void PassToControl(int) override {}
        void OpenInput(int) override {}
        bool ColourDialog(const std::string&, int32_t&, int32_t*) override { return false; }
        bool FontDialog(const std::string&, std::string&, int32_t, int32_t) override {
            return false;
        }
        void SetWindowFont(int, const std::string&) override {}
        bool ReadConfirmDialog(int, std::string&, bool&) override { return false; }
        bool CodeTableDialog(int, int&) override { return false; }
        bool FileNameDialog(const std::string&, const std::string&, std::string&) override {
            return false;
        }
        bool ConnectDialog(ConnectDialogRequest&) override { return false; }
    } host;
    RunSessionCommand(1, kCmdToEditor, true, host);
    EXPECT_EQ(w.Field()->toPlainText(), QStringLiteral("from"));
    EXPECT_TRUE(w.Changed());
}

TEST_F(EditorWindowTest, ScreenshotOfTheFontDialog) {
    QFontDialog d(gui::PmFont("10.DejaVu Sans Mono"));
    // Qt's own dialog is a widget that can be grabbed for the screenshot. A native one would be
    // drawn by the platform.
    d.setOption(QFontDialog::DontUseNativeDialog);
    // Catalogue texts are in code page 850 and have to be converted before Qt shows them.
    d.setWindowTitle(gui::FromCp850(ResString(kResEditor)) + QStringLiteral(" - ") +
                     gui::FromCp850(ResString(kResFontDialog)));
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.currentFont().family(), QStringLiteral("DejaVu Sans Mono"));
    test::Screenshot(&d, QStringLiteral("font_dialog"));
}

}  // namespace
}  // namespace qv
