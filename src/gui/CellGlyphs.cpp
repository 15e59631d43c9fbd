#include "gui/CellGlyphs.h"

#include <QFont>
#include <QPainter>

#include "gui/Text.h"

namespace qv::gui {

void CellGlyphs::Build(const QFont& cellFont, int cellWidth) {
    cellWidth_ = cellWidth;
    glyph_.fill(0);
    blank_.fill(false);
    raw_ = QRawFont::fromFont(cellFont);
    run_ = QGlyphRun();
    if (!raw_.isValid()) return;
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
    const QString shown = FromCp850Glyphs(all);
    // One glyph per byte, or the byte is left to another face.
    if (shown.size() != 256) return;
    for (int i = 0; i < 256; ++i) {
        const QList<quint32> g = raw_.glyphIndexesForString(QString(shown[i]));
        if (g.size() != 1) continue;
        glyph_[static_cast<size_t>(i)] = g[0];
        const QChar ch = shown[i];
        blank_[static_cast<size_t>(i)] = ch == QLatin1Char(' ') || ch == QChar(0xA0);
    }
    run_.setRawFont(raw_);
}

bool CellGlyphs::Draw(QPainter& p, int x, int baseline, std::string_view bytes) {
    if (!raw_.isValid()) return false;
    indexes_.clear();
    positions_.clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (glyph_[b] == 0) return false;
        if (blank_[b]) continue;
        indexes_.push_back(glyph_[b]);
        positions_.emplace_back(static_cast<qreal>(i) * cellWidth_, 0.0);
    }
    if (indexes_.empty()) return true;
    run_.setRawData(indexes_.data(), positions_.data(), static_cast<int>(indexes_.size()));
    p.drawGlyphRun(QPointF(x, baseline), run_);
    return true;
}

}  // namespace qv::gui
