// The first-installation dialogs offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/ResString.h"
#include "gui/GuiDriver.h"
#include "gui/SetupDialogs.h"

namespace qv {
namespace {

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
        baud->setCurrentIndex(baud->findText(QStringLiteral("57600")));
        m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(gui::RunPortDialog(nullptr));
    EXPECT_EQ(shown, QStringLiteral("9600"));
    EXPECT_EQ(Cfg().SerBaud, 533);
}

TEST(StartupDialogsTest, OwnCallDialogStartsWithoutOkWhileTheCallIsMissing) {
    test::EnsureApp();
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    Cfg().MyCl[0] = "";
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

}  // namespace
}  // namespace qv
