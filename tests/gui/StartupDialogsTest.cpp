// The first-installation dialogs offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"
#include "gui/GuiDriver.h"
#include "gui/SetupDialogs.h"

namespace qv {
namespace {

// Works through the port and own-call dialogs, first by their widgets and then by keystrokes
// alone. The Run functions block, so each test queues a 50 ms timer beforehand and its callback
// acts inside the open dialog. For typing, TypeIntoNext waits for the focus and Type sends the
// keys, so the last test also checks the focus order.
TEST(StartupDialogsTest, PortDialogShowsAndStoresTheBitRateChoice) {
    test::EnsureApp();
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    ASSERT_EQ(Cfg().SerBaud, 518);  // 9600
    QString shown;
    QTimer::singleShot(50, [&] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        auto* baud = m->findChild<QComboBox*>();
        shown = baud->currentText();
        // findText gives -1 for a missing entry, which would clear the choice instead of selecting
        // a rate.
        baud->setCurrentIndex(baud->findText(QStringLiteral("57600")));
        m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(gui::RunPortDialog(nullptr));
    EXPECT_EQ(shown, QStringLiteral("9600"));
    // The setting holds the number of a choice, not the rate: 57600 is stored as 533, as 9600 was
    // 518.
    EXPECT_EQ(Cfg().SerBaud, 533);
}

TEST(StartupDialogsTest, OwnCallDialogStartsWithoutOkWhileTheCallIsMissing) {
    test::EnsureApp();
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    Cfg().MyCl[0] = "";
    // Starts true, so the check below fails unless the callback really saw OK disabled.
    bool okEnabled = true;
    QTimer::singleShot(50, [&] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        okEnabled = m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_FALSE(gui::RunOwnCallDialog(nullptr));
    EXPECT_FALSE(okEnabled);
}

// Keys as the keyboard delivers them: to whatever has the focus now.
void Type(const QString& keys) {
    for (QChar c : keys) {
        // Looked up again for every key, because a Tab or an arrow may have moved the focus.
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no focus for " << c.toLatin1();
        if (c == QLatin1Char('\t'))
            QTest::keyClick(w, Qt::Key_Tab);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == QChar(0x2192))
            QTest::keyClick(w, Qt::Key_Right);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}

void TypeIntoNext(const QString& keys) {
    // The keys are captured by value, since the timer fires after this function has returned. Call
    // it before the dialog is run.
    QTimer::singleShot(50, [keys] {
        QWidget* m = QApplication::activeModalWidget();
        ASSERT_NE(m, nullptr);
        m->activateWindow();
        // Waits up to two seconds for the focus to be inside this dialog; keys sent earlier could
        // reach another window or find no focus.
        test::WaitFor(
            [m] {
                return QApplication::focusWidget() && QApplication::focusWidget()->window() == m;
            },
            2000);
        Type(keys);
    });
}

TEST(StartupDialogsTest, FirstInstallationDialogsAreFinishedByTypingOnly) {
    test::EnsureApp();
    LoadResourceCatalogue("QV_N001");
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    Cfg().MyCl[0] = "";
    // Port: the port-or-pipe choice has the focus; the arrow chooses the pipe,
    // which leaves its name the next field.
    TypeIntoNext(QString(QChar(0x2192)) + QStringLiteral("\t\\PIPE\\TYPED\r"));
    ASSERT_TRUE(gui::RunPortDialog(nullptr));
    EXPECT_EQ(Cfg().TncPipeName.str(), "\\PIPE\\TYPED");
    EXPECT_EQ(Cfg().SerPortNr, 0);
    // Own calls: the call field has the focus, Return is OK.
    TypeIntoNext(QStringLiteral("n0typ\r"));
    ASSERT_TRUE(gui::RunOwnCallDialog(nullptr));
    EXPECT_EQ(Cfg().MyCl[0].str(), "N0TYP");
    // One typed call, in lower case, fills both entries in capitals.
    EXPECT_EQ(Cfg().MyCl[1].str(), "N0TYP");
}

}  // namespace
}  // namespace qv
