// The glyphs of a fixed-pitch face for the 256 byte values a text pane
// shows, looked up once per font and shared by the panes that use it. A run
// of cells is painted as a glyph run on the cell grid, with no text layout;
// a row whose glyphs all stay inside their cells is put together from cells
// painted once per colour pair and goes to the screen in one copy.
#pragma once
#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <memory>
#include <string_view>
#include <vector>

class QFont;
class QPainter;

namespace qv::gui {

struct FaceCells;
struct StripCells;

class CellGlyphs {
  public:
    // The face of `cellFont` in cells of `cellWidth` by `lineHeight` pixels,
    // the baseline `ascent` below a cell's top.
    void Build(const QFont& cellFont, int cellWidth, int lineHeight, int ascent);

    // Paints `bytes` (shown as code page 850) in cells from `x`, baseline
    // `baseline`, with the painter's pen. False, with nothing painted, when
    // one of them is not in the face (another face must draw it).
    bool Draw(QPainter& p, int x, int baseline, std::string_view bytes);

    // A row of `width` pixels put together from painted cells: BeginRow
    // (false when the face cannot), then the pieces, then EndRow.
    bool BeginRow(int width, QColor back);
    // False when a byte's glyph is not in the face or leaves its cell; the
    // row then goes the glyph-run way.
    bool Composable(std::string_view bytes);
    void PutCells(int x, std::string_view bytes, QColor fg, QColor bg);
    void FillCells(int x, int count, QColor bg);
    void EndRow(QPainter& p, int top);

  private:
    struct Strip {
        QRgb fg, bg;
        std::shared_ptr<StripCells> cells;
    };
    StripCells& StripFor(QRgb fg, QRgb bg);

    std::shared_ptr<FaceCells> face_;
    QGlyphRun run_;
    std::vector<Strip> strips_;  // the colour pairs this pane met
    int rowWidth_ = 0;
    // Reused from run to run.
    std::vector<quint32> indexes_;
    std::vector<QPointF> positions_;
};

}  // namespace qv::gui
