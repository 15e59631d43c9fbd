#include "gui/Text.h"

#include "platform/Cp850.h"

namespace qv::gui {

QString FromCp850(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        if (b == '\r') {
            s.append(QChar('\n'));
            continue;
        }
        s.append(QChar(static_cast<char16_t>(Cp850ToUnicode(b))));
    }
    return s;
}

std::string ToCp850(const QString& text) { return Utf8ToCp850(text.toStdString()); }

}  // namespace qv::gui
