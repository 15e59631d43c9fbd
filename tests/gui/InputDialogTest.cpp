// The input line and the command line offscreen: what Return, Cancel and the
// history pane do, and what the field takes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "display/InputLine.h"
#include "gui/GuiDriver.h"
#include "gui/InputDialogs.h"
#include "gui/QtWindowBus.h"
#include "gui/SessionWindow.h"
#include "gui/TextPane.h"

namespace qv {
void ResetWindowTestState(gui::QtWindowBus& bus);
namespace {

// The environment holds a pointer to the bus, which is why it is a member: TearDown() runs before
// members are destroyed, and widgets local to a test are gone before that.
class InputDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetWindowTestState(bus);
        Channels().flags.InHostmode = 1;
        // The history is global; without this, commands of an earlier test would break the
        // comparison of the whole list.
        TheCommandHistory() = CommandHistory{};
    }
    void TearDown() override { ResetEnv(); }
    gui::QtWindowBus bus;
};

TEST_F(InputDialogTest, ReturnSendsTheCommandOnceIntoTheHistory) {
    gui::CommandLineDialog d(1, false, nullptr);
    d.show();
    QApplication::processEvents();
    QTest::keyClicks(d.Entry()->lineEdit(), QStringLiteral("C N0BBS"));
    QTest::keyClick(d.Entry()->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.Result().text, "C N0BBS");
    // Comparing the whole list also catches a command entered twice.
    EXPECT_EQ(TheCommandHistory().List(), (std::vector<std::string>{"C N0BBS"}));
}

TEST_F(InputDialogTest, TitleNamesTheChannelOnce) {
    struct {
        const char* windowTitle;
        const char* shown;
    } cases[] = {{"(2) N0CHT", "(2) N0CHT"}, {"N0CHT", "(2) N0CHT"}, {"(12) X", "(2) (12) X"}};
    // On channel 2 a title that already starts with "(2)" stays as it is and a bare one gets the
    // number. "(12) X" starts with another number, so a leading bracket alone must not suppress
    // the prefix.
    for (const auto& c : cases) {
        Channels().slot[2].windowTitle = c.windowTitle;
        gui::InputLineDialog d(2, 'x', false, false, nullptr);
        EXPECT_EQ(d.windowTitle().toStdString(), c.shown) << c.windowTitle;
    }
}

TEST_F(InputDialogTest, CancelKeepsThePresetEcho) {
    gui::CommandLineDialog c(1, true, nullptr);
    c.show();
    QTest::keyClick(c.Entry()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(c.result(), QDialog::Rejected);
    // The echo flag goes in as true through the constructor, and Escape has to hand it back
    // unchanged although the dialog was rejected.
    EXPECT_TRUE(c.Result().echo);
    gui::InputLineDialog i(1, 'x', true, false, nullptr);
    i.show();
    QTest::keyClick(i.Field(), Qt::Key_Escape);
    EXPECT_EQ(i.result(), QDialog::Rejected);
    EXPECT_TRUE(i.Result().echo);
}

TEST_F(InputDialogTest, ButtonTwoOverTheHistoryTakesItsSelection) {
    {
        // Sends "old text" ('o' from the constructor, the rest typed) on channel 2, so that the
        // next dialog of that channel has it in its history. The block destroys this dialog before
        // the other is built.
        gui::InputLineDialog first(2, 'o', false, false, nullptr);
        QTest::keyClicks(first.Field(), QStringLiteral("ld text"));
        first.Send();
    }
    gui::InputLineDialog d(2, 'n', false, false, nullptr);
    d.resize(400, 200);
    d.show();
    QApplication::processEvents();
    auto* history = d.findChild<QPlainTextEdit*>(QStringLiteral("History"));
    ASSERT_NE(history, nullptr);
    // find() also selects the match, which gives the right click below a selection to take.
    ASSERT_TRUE(history->find(QStringLiteral("old text")));
    // A scroll area receives its mouse events on the viewport, not on the widget itself.
    QTest::mouseClick(history->viewport(), Qt::RightButton);
    // The selection replaces the 'n' the dialog started with; it is not appended.
    EXPECT_EQ(d.Field()->toPlainText(), QStringLiteral("old text"));
}

TEST_F(InputDialogTest, FieldTakesAtMostAThousandCharacters) {
    gui::InputLineDialog d(1, 'a', false, false, nullptr);
    // One character is there and 1002 are inserted, 1003 in all. The field keeps the first 1000,
    // so "def" is cut off and the part that fits still goes in.
    d.Field()->insertPlainText(QString(998, QLatin1Char('b')) + QStringLiteral("cdef"));
    EXPECT_EQ(d.Field()->toPlainText(),
              QLatin1Char('a') + QString(998, QLatin1Char('b')) + QLatin1Char('c'));
    // A typed key in a full field has to be refused as well; 'x' occurs nowhere else in the text,
    // so its absence proves it.
    QTest::keyClick(d.Field(), Qt::Key_X);
    EXPECT_EQ(d.Field()->toPlainText().size(), 1000);
    EXPECT_FALSE(d.Field()->toPlainText().contains(QLatin1Char('x')));
}

TEST_F(InputDialogTest, FieldTakesTheFontOfTheChannelText) {
    Cfg().Fnt[1] = "6.System VIO";
    gui::SessionWindow w(1);
    gui::InputLineDialog d(1, 'a', false, false, &w);
    EXPECT_EQ(d.Field()->font().family(), w.Pane()->font().family());
    EXPECT_EQ(d.Field()->font().pointSize(), w.Pane()->font().pointSize());
    // Rules out that the field merely inherited the font of its parent window.
    EXPECT_NE(d.Field()->font().family(), w.font().family());
}

TEST_F(InputDialogTest, FieldGrowsWithItsLinesUpToTen) {
    Cfg().TxIAutoResize = 1;
    gui::InputLineDialog d(1, 'a', false, false, nullptr);
    d.resize(500, 150);
    d.show();
    QApplication::processEvents();
    // Measured after the events ran, so that the layout has settled.
    const int one = d.Field()->height();
    // Four line breaks after the 'a' make five lines.
    d.Field()->insertPlainText(QStringLiteral("\nb\nc\nd\ne"));
    QApplication::processEvents();
    const int five = d.Field()->height();
    EXPECT_GT(five, one);
    EXPECT_GE(d.height(), five);
    // Now 15 lines, well past the limit of ten.
    for (int i = 0; i < 10; ++i) d.Field()->insertPlainText(QStringLiteral("\nmore"));
    QApplication::processEvents();
    const int lh = QFontMetrics(d.Field()->font()).lineSpacing();
    // Ten lines plus one line height of slack, and the frame at top and bottom.
    EXPECT_LE(d.Field()->height(), 11 * lh + 2 * d.Field()->frameWidth());
    test::Screenshot(&d, "inputline_grown");
}

TEST_F(InputDialogTest, EightyColumnFieldHoldsTheColumnsItShows) {
    Cfg().TxIMax80Columns = 1;
    Cfg().TxIMaxColAnz = 79;
    // Each size gives another character width, so the field has to work out its width from the
    // font.
    for (const char* font : {"2.System VIO", "6.System VIO", "10.System VIO"}) {
        Cfg().Fnt[1] = font;
        gui::SessionWindow w(1);
        w.resize(900, 400);
        gui::InputLineDialog d(1, 'x', false, false, &w);
        d.show();
        QApplication::processEvents();
        // The 'x' from the constructor and these 79 fill one line although the setting says 79;
        // two more characters have to wrap into a second line.
        d.Field()->insertPlainText(QString(79, QLatin1Char('x')));  // 80 in all
        QApplication::processEvents();
        EXPECT_EQ(d.DisplayedLines().size(), 1u) << font;
        d.Field()->insertPlainText(QStringLiteral("yz"));
        QApplication::processEvents();
        EXPECT_EQ(d.DisplayedLines().size(), 2u) << font;
        auto* columns = d.findChild<QLabel*>(QStringLiteral("Columns"));
        ASSERT_NE(columns, nullptr);
        EXPECT_EQ(columns->text(), QStringLiteral("[79]")) << font;
    }
}

}  // namespace
}  // namespace qv
