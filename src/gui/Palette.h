// Colours by the original's colour indices and fonts by its "N.Face" texts.
#pragma once
#include <QColor>
#include <QFont>
#include <string_view>

namespace qv::gui {

// -2 white, -1 black, 0 window background, 1..15 the fixed table.
QColor PmColour(int index, const QColor& background = Qt::white);
// "10.System VIO" and the like; empty or unknown give the fixed-pitch font.
// The smallest size a font text maps to, in points.
inline constexpr double kSmallestPoints = 9.0;
// A font text "N.Face" as stored; small sizes are raised to a readable one.
QFont PmFont(std::string_view fontText);

}  // namespace qv::gui
