// Qt's standard buttons speak the catalogue's language.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "gui/GuiDriver.h"
#include "gui/QtTranslation.h"

namespace qv {
namespace {

// Checks that only the German catalogue among the listed module names yields a Qt language code,
// the others giving an empty string, and that the installed translator changes message box
// buttons.
TEST(TranslationTest, ModuleNamesGiveTheirLanguage) {
    struct {
        const char* module;
        const char* language;
    } cases[] = {{"QV_N049", "de"}, {"QV_N001", ""}, {"QV_N850", ""}, {"QV_N", ""}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(gui::QtLanguageOf(c.module), c.language) << c.module;
}

TEST(TranslationTest, GermanStartGivesQtsButtonsInGerman) {
    test::EnsureApp();
    EXPECT_EQ(gui::InstallQtTranslation("QV_N001"), nullptr);
    // qtbase_de.qm comes with the bootstrap's qt6-translations-l10n.
    QTranslator* t = gui::InstallQtTranslation("QV_N049");
    ASSERT_NE(t, nullptr);
    {
        // Created after the translator is installed, and destroyed by the inner block before it is
        // removed.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No);
        // The ampersand only marks the shortcut letter.
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Ja"));
        EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')),
                  QStringLiteral("Nein"));
    }
    // Removed before deletion, so later tests see Qt's untranslated texts again.
    QCoreApplication::removeTranslator(t);
    delete t;
}

}  // namespace
}  // namespace qv
