#include "gui/Palette.h"

#include <QFontDatabase>
#include <algorithm>
#include <string>

namespace qv::gui {

QColor PmColour(int index, const QColor& background) {
    static const QRgb kTable[16] = {
        0,        0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
        0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC,
    };
    if (index == -2) return Qt::white;
    if (index == -1) return Qt::black;
    if (index == 0) return background;
    if (index >= 1 && index <= 15) return QColor(kTable[index]);
    return Qt::black;
}

QFont PmFont(std::string_view fontText) {
    int size = 10;
    std::string face;
    size_t dot = fontText.find('.');
    if (dot != std::string_view::npos) {
        try {
            size = std::stoi(std::string(fontText.substr(0, dot)));
        } catch (...) {
            size = 10;
        }
        face = std::string(fontText.substr(dot + 1));
    }
    const bool vio = face == "System VIO";
    if (size < 1 || size > 72) size = 10;
    double points = size;
    if (vio) {
        // The cell sizes of the fixed system font, smallest first.
        static const struct {
            int pm;
            double points;
        } kVio[] = {{2, 9.0}, {4, 9.0}, {5, 9.5}, {6, 10.0}};
        for (const auto& v : kVio)
            if (v.pm == size) points = v.points;
    }
    // The small sizes of an old 640x480 screen are unreadable on today's:
    // nothing below a desktop's small size (9 points at 96 dpi). Points
    // follow the screen's dpi and device pixel ratio.
    points = std::max(points, kSmallestPoints);
    QFont f;
    if (face.empty() || vio || face == "Courier") {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    } else if (face == "System Proportional") {
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    } else {
        f = QFont(QString::fromStdString(face));
    }
    f.setPointSizeF(points);
    return f;
}

}  // namespace qv::gui
