// The glyphs of a fixed-pitch face for the 256 byte values a text pane
// shows, looked up once per font: a run of cells is then painted as a glyph
// run put on the cell grid, with no text layout for every paint.
#pragma once
#include <QGlyphRun>
#include <QRawFont>
#include <array>
#include <string_view>
#include <vector>

class QFont;
class QPainter;

namespace qv::gui {

class CellGlyphs {
  public:
    // Looks up the bytes' glyphs in `cellFont`, `cellWidth` pixels a cell.
    void Build(const QFont& cellFont, int cellWidth);
    // Paints `bytes` (shown as code page 850) in cells from `x`, baseline
    // `baseline`, with the painter's pen. False, with nothing painted, when
    // one of them is not in the face (another face must draw it).
    bool Draw(QPainter& p, int x, int baseline, std::string_view bytes);

  private:
    QRawFont raw_;
    QGlyphRun run_;
    int cellWidth_ = 0;
    std::array<quint32, 256> glyph_{};  // 0: not in the face
    std::array<bool, 256> blank_{};     // no ink: left out of the run
    // Reused from run to run.
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
};

}  // namespace qv::gui
