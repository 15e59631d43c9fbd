// The connect-text dialog offscreen: the settings shown with the previews,
// the time-out only with the automatic switch, OK storing and Cancel not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <filesystem>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "gui/ConnectTextDialog.h"
#include "gui/GuiDriver.h"
#include "support/Fakes.h"

namespace qv {
namespace {

// Puts the dialog through the same edits twice, leaving it first with reject() and then with
// accept(), and reads the settings after each. Each pass builds a new dialog from Cfg(), so its
// opening checks also prove what the pass before left there. Only the first of the two text files
// exists, which gives one filled and one empty preview.
TEST(ConnectTextDialogGui, ShowsStoresOnOkAndKeepsOnCancel) {
    test::EnsureApp();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    LoadResourceCatalogue("QV_N001");
    SetDefaults(1280, 1024);
    test::TempDir dir;
    test::WriteFile(dir.File("HERE.CTX"), "Hello %N, the operator is here.\r\n");
    Settings& s = Cfg();
    s.CtxFileName1 = dir.File("HERE.CTX");
    s.CtxFileName2 = dir.File("AWAY.CTX");  // missing: an empty preview
    s.CtxTimeOut = 120;
    s.CtxAutoChange = 0;
    s.CtxActive = 1;
    // The rejected pass has to come first. The checks at the top expect mode 1 and a disabled
    // time-out, and the accepted pass stores mode 2 and the switch.
    for (bool ok : {false, true}) {
        gui::ConnectTextDialog d;
        // The CR LF of the file becomes one line feed, and %N is shown as written, not expanded.
        EXPECT_EQ(d.Preview(0)->toPlainText(), QStringLiteral("Hello %N, the operator is here.\n"));
        EXPECT_TRUE(d.Preview(1)->toPlainText().isEmpty());
        EXPECT_EQ(d.Mode()->checkedId(), 1);
        EXPECT_FALSE(d.TimeOut()->isEnabled());
        d.AutoChange()->setChecked(true);
        EXPECT_TRUE(d.TimeOut()->isEnabled());
        d.TimeOut()->setValue(45);
        d.Mode()->button(2)->setChecked(true);
        d.FileField(1)->setText(QString::fromStdString(dir.File("HERE.CTX")));
        EXPECT_FALSE(d.Preview(1)->toPlainText().isEmpty()) << "follows the name";
        if (!ok) {
            d.reject();
            EXPECT_EQ(s.CtxActive, 1);
            EXPECT_EQ(s.CtxTimeOut, 120);
            EXPECT_EQ(s.CtxAutoChange, 0);
            EXPECT_EQ(s.CtxFileName2.str(), dir.File("AWAY.CTX"));
            continue;
        }
        test::Screenshot(&d, QStringLiteral("connect_texts"));
        d.accept();
        EXPECT_EQ(s.CtxActive, 2);
        EXPECT_EQ(s.CtxTimeOut, 45);
        EXPECT_EQ(s.CtxAutoChange, 1);
        EXPECT_EQ(s.CtxFileName2.str(), dir.File("HERE.CTX"));
    }
}

}  // namespace
}  // namespace qv
