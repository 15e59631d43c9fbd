// Qt's own texts (the standard buttons Yes, No, Cancel ... of its dialogs)
// in the language of the national catalogue.
#pragma once
#include <string>

class QTranslator;

namespace qv::gui {

// The language of a catalogue module name ("QV_N049" German, "QV_N001"
// English, ...): a Qt locale name, empty when Qt's texts stay English.
std::string QtLanguageOf(const std::string& moduleName);
// Installs Qt's translation for the module's language; null when none is
// there (Qt's English texts stay).
QTranslator* InstallQtTranslation(const std::string& moduleName);

}  // namespace qv::gui
