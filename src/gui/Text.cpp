/*
 * Converts between code page 850 bytes and Qt strings. Both decoders give one QChar for one byte,
 * so positions in the result match positions in the input; they differ in the control bytes, where
 * one keeps to text and the other draws pictures.
 */
#include "gui/Text.h"

#include "core/ResString.h"
#include "platform/Cp850.h"

namespace qv::gui {

QString ResText(int id) {
    return FromCp850(ResString(id));
}

QString FromCp850(std::string_view bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        // CR becomes the line break, still one character for one byte.
        if (b == '\r') {
            s.append(QChar('\n'));
            continue;
        }
        s.append(QChar(static_cast<char16_t>(Cp850ToUnicode(b))));
    }
    return s;
}

QString FromCp850Glyphs(std::string_view bytes) {
    static const char16_t kLow[32] = {
        u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
        u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC',
    };
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (unsigned char b : bytes) {
        // The byte is the index here: 7 picks the bullet.
        if (b < 32)
            s.append(QChar(kLow[b]));
        else if (b == 0x7F)
            s.append(QChar(u'\u2302'));
        else
            s.append(QChar(static_cast<char16_t>(Cp850ToUnicode(b))));
    }
    return s;
}

std::string ToCp850(const QString& text) {
    // The way back goes through UTF-8, the form Utf8ToCp850 takes.
    return Utf8ToCp850(text.toStdString());
}

}  // namespace qv::gui
