// The send and group-send dialogs offscreen, driven while they run modally.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "display/TextBuffer.h"
#include "gui/GuiDriver.h"
#include "gui/QtWindowBus.h"
#include "gui/SendDialogs.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "link/TxQueue.h"
#include "services/send/GroupList.h"
#include "services/send/SendPump.h"
#include "services/send/SendState.h"
#include "services/send/TextSend.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// Operates the real Qt dialogs while they block the test. Each test registers a callback with
// OnNextDialog before the blocking call; the callback finds widgets by type or object name, notes
// what they show and closes the dialog, which lets the call return. What was noted is checked
// afterwards, since the widgets may be gone by then. Settings, channel table and working directory
// are set up afresh for each test, and the fake environment supplies the clock and records the
// boxes.
QPushButton* Ok(QWidget* d) {
    return d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

class SendDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApp();
        LoadResourceCatalogue("QV_N001");
        SetDefaults(1024, 768);
        CompleteSettings(Cfg());
        ResetChannelTable(5);
        ASSERT_EQ(getcwd(oldDir, sizeof oldDir), oldDir);
        // Files named without a path land in the temporary directory. TearDown goes back before
        // the members, and with them that directory, are destroyed.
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
    // Starts as true, so the test also fails if the callback never runs.
    bool okWithoutTitle = true;
    QString preview;
    OnNextDialog([&](QWidget* d) {
        EXPECT_TRUE(d->findChildren<QRadioButton*>()[0]->isChecked()) << "text preset";
        preview = d->findChild<QPlainTextEdit*>("Preview")->toPlainText();
        auto* title = d->findChild<QLineEdit*>("GoTextTitle");
        EXPECT_EQ(title->text(), QStringLiteral("NOTES.TXT"));
        // Ticking the box is what turns the preset text type into go-text; the radio buttons stay
        // as they are.
        d->findChild<QCheckBox*>()->setChecked(true);
        title->clear();
        okWithoutTitle = Ok(d)->isEnabled();
        // The title must be filled in before the click, because Qt ignores click() on a disabled
        // button.
        title->setText(QStringLiteral("MY.TXT"));
        Ok(d)->click();
    });
    ASSERT_TRUE(dialogs.SendDialog(1, choice));
    EXPECT_FALSE(okWithoutTitle);
    // CR LF in the file shows as a plain line end in the preview.
    EXPECT_EQ(preview, QStringLiteral("line one\nline two\n"));
    EXPECT_EQ(choice.type, kTypeGoText);
    EXPECT_EQ(choice.goTextTitle, "MY.TXT");
}

TEST_F(SendDialogs, BinaryFileIsProposedAsBinaryWithAHexPreview) {
    WriteFile(dir.File("p.bin"), std::string("\x01\x02\x03PK", 5));
    // The choice comes in as text and leaves as binary although the callback only presses OK, so
    // the dialog itself replaces the type.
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
    // Of the three stored files only a.txt reaches the list. The missing one is reported in a box,
    // and the empty one is left out without a box, hence exactly one call below.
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
    // Pressing OK with the list untouched asks for it to be sent.
    EXPECT_TRUE(r.sendList);
    ASSERT_EQ(env.ui.calls.size(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, dir.File("gone.txt"));
}

TEST_F(SendDialogs, GroupListTakesDroppedFilesAndShowsOneOnADoubleClick) {
    // With an empty title text the comparison at the end would also accept a window without a
    // title, so the catalogue must supply one.
    ASSERT_STRNE(ResString(kResGroupViewTitle), "");
    WriteFile(dir.File("one.txt"), "first file\n");
    WriteFile(dir.File("two.txt"), "second");
    WriteFile(dir.File("empty.txt"), "");
    QStringList rows;
    QString viewed;
    OnNextDialog([&](QWidget* d) {
        auto* list = d->findChild<QListWidget*>("Files");
        QMimeData data;
        // The empty file sits between the other two, so leaving it out must not disturb the order
        // of the rest.
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(dir.File("one.txt"))),
                      QUrl::fromLocalFile(QString::fromStdString(dir.File("empty.txt"))),
                      QUrl::fromLocalFile(QString::fromStdString(dir.File("two.txt")))});
        // Item views receive drag and drop on their viewport, so the events go there and not to
        // the list itself.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
        ASSERT_EQ(list->count(), 2);
        // Emitting the signal stands in for a double click on the second row, two.txt.
        emit list->itemDoubleClicked(list->item(1));
        // The viewer is a child of the group dialog and is still visible when the emit returns, so
        // it must open without blocking; a modal one would hold up this callback.
        if (auto* view = d->findChild<QDialog*>(); view && view->isVisible())
            viewed =
                view->windowTitle() + "|" + view->findChild<QPlainTextEdit*>("Text")->toPlainText();
        Ok(d)->click();
    });
    GroupDialogResult r;
    ASSERT_TRUE(dialogs.GroupDialog(1, r));
    EXPECT_EQ(r.files, (std::vector<std::string>{dir.File("one.txt"), dir.File("two.txt")}))
        << "dropped in order, the empty one left out";
    EXPECT_EQ(rows.size(), 2);
    // The viewer's text ends in a line end although the file has none.
    EXPECT_EQ(viewed, gui::FromCp850(ResString(kResGroupViewTitle)) + "|second\n");
}

TEST_F(SendDialogs, ProgressShowsTheFiguresOfTheRunningSendEverySecond) {
    ResetTxQueue();
    ResetSendStates();
    Channels().flags.HostmodeReady = Channels().flags.InHostmode = 1;
    Channels().slot[1].link.LinkState = 4;
    Cfg().PacLen[1] = 100;
    Cfg().SendRate[1] = 1000;
    WriteFile(dir.File("long.txt"), std::string(2000, 'x'));
    ASSERT_TRUE(StartTextSend(dir.File("long.txt"), 1, {}));
    for (int i = 0; i < 11; ++i) PaceSend(1);  // the first chunk
    // One packet of PacLen has gone out. No further PaceSend follows, so the count stays at 100 of
    // 2000 bytes, which is the 5 percent expected in each round.
    ASSERT_EQ(SendOf(1).sent, 100);
    auto text = [](QWidget* d, const char* name) {
        return d->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    const QString elapsed = gui::FromCp850(ResString(kResSendElapsed));
    // Stop, OK with a new rate, Cancel; then the dialog without a send.
    const struct {
        const char* button;
        int result, rate;
    } closes[] = {
        {"Stop", kProgressStop, 1000}, {"Ok", kProgressOk, 250}, {"Cancel", kProgressCancel, 250}};
    // The same send runs through all three rounds, so its elapsed time adds up: 65, 130 and 195
    // seconds.
    long secs = 0;
    for (auto c : closes) {
        secs += 65;
        QString title, name, bytes, before, after;
        bool stopEnabled = false;
        OnNextDialog([&](QWidget* d) {
            title = d->windowTitle();
            name = text(d, "FileName");
            bytes = text(d, "Bytes");
            before = text(d, "Elapsed");
            stopEnabled = d->findChild<QPushButton*>("Stop")->isEnabled();
            // The fake clock jumps by 65 s, but the label changes only when the dialog refreshes
            // itself, so the wait runs in real time until the text differs.
            env.clock.Advance(65000);
            WaitFor([&] { return text(d, "Elapsed") != before; }, 3000);
            after = text(d, "Elapsed");
            // The new rate is entered in each round, but only OK stores it: Stop leaves 1000, and
            // after OK the 250 stays through Cancel.
            d->findChild<QSpinBox*>("Rate")->setValue(250);
            auto* box = d->findChild<QDialogButtonBox*>();
            QPushButton* b =
                QString::fromLatin1(c.button) == "Stop" ? d->findChild<QPushButton*>("Stop")
                : QString::fromLatin1(c.button) == "Ok" ? box->button(QDialogButtonBox::Ok)
                                                        : box->button(QDialogButtonBox::Cancel);
            b->click();
        });
        // The dialog only reports which button closed it. Stop does not end the send here, which
        // is why the next two rounds still find it running; acting on the result is left to the
        // caller.
        EXPECT_EQ(dialogs.ProgressDialog(1), c.result) << c.button;
        EXPECT_EQ(Cfg().SendRate[1], c.rate) << c.button;
        EXPECT_EQ(title, gui::FromCp850(FormatRes(kResSendProgressTitle, {1L})) + " (" +
                             gui::FromCp850(ResString(kResSendText)) + ")");
        EXPECT_EQ(name, QString::fromStdString(dir.File("long.txt")));
        EXPECT_EQ(bytes, gui::FromCp850(FormatRes(kResSendProgressBytes, {100L, 2000L, 5L})));
        EXPECT_TRUE(stopEnabled);
        // The rate is a whole-number division: 100 / 65 gives 1 cps at 01:05, while 100 / 130 and
        // 100 / 195 give 0 at 02:10 and 03:15.
        EXPECT_EQ(after, elapsed + QString::asprintf(": %02ld:%02ld (%ld cps)", secs / 60,
                                                     secs % 60, 100 / secs));
    }
    StopSend(1);
    // The dashes and the true flag differ from what is expected, so a callback that never ran
    // would not pass.
    QString bytes = QStringLiteral("-"), time = QStringLiteral("-");
    bool stopEnabled = true;
    OnNextDialog([&](QWidget* d) {
        bytes = text(d, "Bytes");
        time = text(d, "Elapsed");
        stopEnabled = d->findChild<QPushButton*>("Stop")->isEnabled();
        qobject_cast<QDialog*>(d)->reject();
    });
    dialogs.ProgressDialog(1);
    EXPECT_EQ(bytes, gui::FromCp850(ResString(kResNoSend)));
    EXPECT_TRUE(time.isEmpty());
    EXPECT_FALSE(stopEnabled);
    ResetSendStates();
}

TEST_F(SendDialogs, OneDroppedFileBecomesTheSendFileAndOpensTheSendDialog) {
    gui::QtWindowBus qtBus;
    // The real bus replaces the fake one, so that messages posted by the window are delivered
    // through Qt and can open the dialog.
    TheEnv().bus = &qtBus;
    InitBuffer(ChannelBuffer(1), 200);
    Channels().flags.InHostmode = 1;
    Channels().slot[1].link.LinkState = 4;
    WriteFile(dir.File("drop.txt"), "x");
    gui::SessionWindow w(1);
    QString opened;
    // Returns true only if the window accepted both the drag's entry and the drop itself.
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
    // The same single file is refused while the link is down and taken once it is back, so the
    // link decides and not the file.
    Channels().slot[1].link.LinkState = 0;
    EXPECT_FALSE(drop({file})) << "no link: no input";
    Channels().slot[1].link.LinkState = 4;
    // Registered only now, since none of the refused drops above should open a dialog.
    OnNextDialog([&](QWidget* d) {
        opened = d->objectName();
        qobject_cast<QDialog*>(d)->reject();
    });
    EXPECT_TRUE(drop({file}));
    EXPECT_EQ(SendChoiceOf(1).fileName, dir.File("drop.txt"));
    // The dialog need not be open yet when the drop returns, so wait until the callback has noted
    // its name.
    EXPECT_TRUE(WaitFor([&] { return !opened.isEmpty(); }, 3000));
    EXPECT_EQ(opened, QStringLiteral("SendDialog"));
    EXPECT_FALSE(SendRunning(1)) << "cancelled";
    // Put the fake bus back before qtBus goes out of scope, or the environment would keep a
    // pointer to a destroyed object.
    TheEnv().bus = &env.bus;
}

}  // namespace
}  // namespace qv::test
