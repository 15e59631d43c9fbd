// The send and group-send dialogs offscreen, driven while they run modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "display/TextBuffer.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/SendDialogs.h"
#include "gui/SessionWindow.h"
#include "services/send/GroupList.h"
#include "services/send/SendState.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// Runs `act` on the next modal dialog once it is shown.
void OnNextDialog(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

QPushButton* Ok(QWidget* d) {
    return d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

class SendDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApp();
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    void TearDown() override { EXPECT_EQ(chdir(oldDir), 0); }
    FakeEnv env;
    TempDir dir;
    char oldDir[4096] = {};
    gui::GuiSendDialogs dialogs{nullptr};
};

TEST_F(SendDialogs, GoTextNeedsATitleAndTheChoiceIsHandedOver) {
    WriteFile(dir.File("notes.txt"), "line one\r\nline two\r\n");
    SendChoice choice{dir.File("notes.txt"), kTypeText, ""};
    bool okWithoutTitle = true;
    QString preview;
    OnNextDialog([&](QWidget* d) {
        EXPECT_TRUE(d->findChildren<QRadioButton*>()[0]->isChecked()) << "text preset";
        preview = d->findChild<QPlainTextEdit*>("Preview")->toPlainText();
        auto* title = d->findChild<QLineEdit*>("GoTextTitle");
        EXPECT_EQ(title->text(), QStringLiteral("NOTES.TXT"));
        d->findChild<QCheckBox*>()->setChecked(true);
        title->clear();
        okWithoutTitle = Ok(d)->isEnabled();
        title->setText(QStringLiteral("MY.TXT"));
        Ok(d)->click();
    });
    ASSERT_TRUE(dialogs.SendDialog(1, choice));
    EXPECT_FALSE(okWithoutTitle);
    EXPECT_EQ(preview, QStringLiteral("line one\nline two\n"));
    EXPECT_EQ(choice.type, kTypeGoText);
    EXPECT_EQ(choice.goTextTitle, "MY.TXT");
}

TEST_F(SendDialogs, BinaryFileIsProposedAsBinaryWithAHexPreview) {
    WriteFile(dir.File("p.bin"), std::string("\x01\x02\x03PK", 5));
    SendChoice choice{dir.File("p.bin"), kTypeText, ""};
    QString preview;
    OnNextDialog([&](QWidget* d) {
        preview = d->findChild<QPlainTextEdit*>("Preview")->toPlainText();
        Ok(d)->click();
    });
    ASSERT_TRUE(dialogs.SendDialog(1, choice));
    EXPECT_EQ(choice.type, kTypeBinary);
    EXPECT_TRUE(preview.startsWith(QStringLiteral("01 02 03 50 4B"))) << preview.toStdString();
}

TEST_F(SendDialogs, GroupListShowsTheStoredFilesAndReportsAMissingOne) {
    Channels().flags.HostmodeReady = 1;
    Channels().slot[1].link.LinkState = 4;
    WriteFile(dir.File("a.txt"), "aaaa");
    WriteFile(dir.File("empty.txt"), "");
    ASSERT_TRUE(
        WriteGroupList(1, {dir.File("a.txt"), dir.File("gone.txt"), dir.File("empty.txt")}));
    int rows = -1;
    OnNextDialog([&](QWidget* d) {
        rows = d->findChild<QListWidget*>("Files")->count();
        Ok(d)->click();
    });
    GroupDialogResult r;
    ASSERT_TRUE(dialogs.GroupDialog(1, r));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(r.files, std::vector<std::string>{dir.File("a.txt")});
    EXPECT_TRUE(r.sendList);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("gone.txt"));
}

TEST_F(SendDialogs, OneDroppedFileBecomesTheSendFileAndOpensTheSendDialog) {
    gui::QtWindowBus qtBus;
    TheEnv().bus = &qtBus;
    InitBuffer(ChannelBuffer(1), 200);
    Channels().flags.InHostmode = 1;
    Channels().slot[1].link.LinkState = 4;
    WriteFile(dir.File("drop.txt"), "x");
    gui::SessionWindow w(1);
    QString opened;
    auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // A drop reaches the window that took the drag's entry.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &enter);
        QDropEvent e(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
        return enter.isAccepted() && e.isAccepted();
    };
    const QUrl file = QUrl::fromLocalFile(QString::fromStdString(dir.File("drop.txt")));
    EXPECT_FALSE(drop({file, file})) << "two items";
    EXPECT_FALSE(drop({QUrl::fromLocalFile(QString::fromStdString(dir.File("none.txt")))}));
    Channels().slot[1].link.LinkState = 0;
    EXPECT_FALSE(drop({file})) << "no link: no input";
    Channels().slot[1].link.LinkState = 4;
    OnNextDialog([&](QWidget* d) {
        opened = d->objectName();
        qobject_cast<QDialog*>(d)->reject();
    });
    EXPECT_TRUE(drop({file}));
    EXPECT_EQ(SendChoiceOf(1).fileName, dir.File("drop.txt"));
    EXPECT_TRUE(WaitFor([&] { return !opened.isEmpty(); }, 3000));
    EXPECT_EQ(opened, QStringLiteral("SendDialog"));
    EXPECT_FALSE(SendRunning(1)) << "cancelled";
    TheEnv().bus = &env.bus;
}

}  // namespace
}  // namespace qv::test
