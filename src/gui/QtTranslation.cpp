/*
 * Picks a language from the country code inside a catalogue module name and installs the matching
 * Qt translation, such as qtbase_de, in the application.
 */
#include "gui/QtTranslation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv::gui {

std::string QtLanguageOf(const std::string& moduleName) {
    // The number is the country's telephone code, as the catalogue names it.
    static const struct {
        const char* code;
        const char* language;
    } kLanguages[] = {{"049", "de"}, {"043", "de"}, {"041", "de"}, {"033", "fr"},
                      {"039", "it"}, {"031", "nl"}, {"034", "es"}};
    // Characters 4 to 6 are the code: "QV_N049" gives "049" and so "de". A shorter name gives an
    // empty code, which matches no entry.
    const std::string code = moduleName.size() >= 7 ? moduleName.substr(4, 3) : "";
    for (const auto& l : kLanguages)
        if (code == l.code) return l.language;
    return {};
}

QTranslator* InstallQtTranslation(const std::string& moduleName) {
    const std::string language = QtLanguageOf(moduleName);
    if (language.empty() || !qApp) return nullptr;
    // Owned by the application unless the load fails.
    auto* t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(t);
    return t;
}

}  // namespace qv::gui
