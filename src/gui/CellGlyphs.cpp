#include "gui/CellGlyphs.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstring>

#include "gui/Text.h"

namespace qv::gui {

struct FaceCells {
    QRawFont raw;
    int cellWidth = 0, lineHeight = 0, ascent = 0;
    std::array<quint32, 256> glyph{};  // 0: not in the face
    std::array<bool, 256> blank{};     // no ink: left out of a run
    // Whether the ink stays inside the cell: 0 not known yet, 1 yes, -1 no.
    std::array<signed char, 256> contained{};
    struct SharedStrip {
        QRgb fg, bg;
        std::weak_ptr<StripCells> cells;
    };
    std::vector<SharedStrip> strips;
};

// The cells of one colour pair, cell i in rows [i * height, (i + 1) *
// height): each painted the first time it is wanted, so that only the
// bytes met take memory.
struct StripCells {
    QImage cells;
    std::array<bool, 256> painted{};
};

namespace {

// The faces in use, one per font and cell size; the main thread's alone.
std::vector<std::pair<QString, std::weak_ptr<FaceCells>>>& Faces() {
    static std::vector<std::pair<QString, std::weak_ptr<FaceCells>>> faces;
    return faces;
}

// Paints the glyphs of the bytes in `wanted`, byte i's at at[i] (blanks
// left out).
void PaintGlyphs(QPainter& p, const FaceCells& f, const std::array<QPointF, 256>& at,
                 const std::array<bool, 256>& wanted) {
    std::vector<quint32> indexes;
    std::vector<QPointF> positions;
    for (size_t i = 0; i < 256; ++i) {
        if (!wanted[i] || !f.glyph[i] || f.blank[i]) continue;
        indexes.push_back(f.glyph[i]);
        positions.push_back(at[i]);
    }
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setRawData(indexes.data(), positions.data(), static_cast<int>(indexes.size()));
    p.drawGlyphRun(QPointF(0, 0), run);
}

// Whether byte b's glyph leaves its cell: painted in the middle of a slot
// of three by three cells and looked at, the first time it is asked (only
// the bytes shown are ever painted).
bool Contained(FaceCells& f, unsigned char b) {
    if (f.contained[b] != 0) return f.contained[b] > 0;
    if (!f.glyph[b]) {
        f.contained[b] = -1;
        return false;
    }
    const int cw = f.cellWidth, lh = f.lineHeight;
    QImage img(3 * cw, 3 * lh, QImage::Format_RGB32);
    const QRgb white = qRgb(255, 255, 255);
    img.fill(white);
    {
        std::array<QPointF, 256> at;
        at[b] = QPointF(cw, lh + f.ascent);
        std::array<bool, 256> wanted{};
        wanted[b] = true;
        QPainter p(&img);
        p.setPen(Qt::black);
        PaintGlyphs(p, f, at, wanted);
    }
    bool inside = true;
    for (int y = 0; y < 3 * lh && inside; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const bool cellLine = y >= lh && y < 2 * lh;
        for (int x = 0; x < 3 * cw; ++x)
            if ((line[x] & 0xFFFFFF) != (white & 0xFFFFFF) &&
                !(cellLine && x >= cw && x < 2 * cw)) {
                inside = false;
                break;
            }
    }
    f.contained[b] = inside ? 1 : -1;
    return inside;
}

// The row being put together: one for all panes, which paint one at a time.
QImage& RowImage() {
    static QImage row;
    return row;
}

std::shared_ptr<FaceCells> MakeFace(const QFont& font, int cw, int lh, int ascent) {
    auto f = std::make_shared<FaceCells>();
    f->raw = QRawFont::fromFont(font);
    f->cellWidth = cw;
    f->lineHeight = lh;
    f->ascent = ascent;
    if (!f->raw.isValid() || cw <= 0 || lh <= 0) return f;
    std::string all(256, '\0');
    for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<char>(i);
    const QString shown = FromCp850Glyphs(all);
    if (shown.size() != 256) return f;
    for (size_t i = 0; i < 256; ++i) {
        const QChar ch = shown[static_cast<qsizetype>(i)];
        const QList<quint32> g = f->raw.glyphIndexesForString(QString(ch));
        if (g.size() != 1) continue;
        f->glyph[i] = g[0];
        f->blank[i] = ch == QLatin1Char(' ') || ch == QChar(0xA0);
    }
    return f;
}

}  // namespace

void CellGlyphs::Build(const QFont& cellFont, int cellWidth, int lineHeight, int ascent) {
    strips_.clear();
    rowWidth_ = 0;
    const QString key =
        cellFont.key() + QStringLiteral("|%1|%2|%3").arg(cellWidth).arg(lineHeight).arg(ascent);
    auto& faces = Faces();
    face_.reset();
    for (auto it = faces.begin(); it != faces.end();) {
        if (it->second.expired()) {
            it = faces.erase(it);
            continue;
        }
        if (it->first == key) face_ = it->second.lock();
        ++it;
    }
    if (!face_) {
        face_ = MakeFace(cellFont, cellWidth, lineHeight, ascent);
        faces.emplace_back(key, face_);
    }
    run_ = QGlyphRun();
    if (face_->raw.isValid()) run_.setRawFont(face_->raw);
}

bool CellGlyphs::Draw(QPainter& p, int x, int baseline, std::string_view bytes) {
    if (!face_ || !face_->raw.isValid()) return false;
    indexes_.clear();
    positions_.clear();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (face_->glyph[b] == 0) return false;
        if (face_->blank[b]) continue;
        indexes_.push_back(face_->glyph[b]);
        positions_.emplace_back(static_cast<qreal>(i) * face_->cellWidth, 0.0);
    }
    if (indexes_.empty()) return true;
    run_.setRawData(indexes_.data(), positions_.data(), static_cast<int>(indexes_.size()));
    p.drawGlyphRun(QPointF(x, baseline), run_);
    return true;
}

bool CellGlyphs::Composable(std::string_view bytes) {
    if (!face_) return false;
    for (char c : bytes)
        if (!Contained(*face_, static_cast<unsigned char>(c))) return false;
    return true;
}

bool CellGlyphs::BeginRow(int width, QColor back) {
    if (!face_ || !face_->raw.isValid() || width <= 0) return false;
    QImage& row = RowImage();
    if (row.width() < width || row.height() < face_->lineHeight)
        row = QImage(std::max(width, row.width()), std::max(face_->lineHeight, row.height()),
                     QImage::Format_RGB32);
    rowWidth_ = width;
    FillCells(0, (width + face_->cellWidth - 1) / face_->cellWidth, back);
    return true;
}

StripCells& CellGlyphs::StripFor(QRgb fg, QRgb bg) {
    for (const Strip& s : strips_)
        if (s.fg == fg && s.bg == bg) return *s.cells;
    std::shared_ptr<StripCells> cells;
    auto& shared = face_->strips;
    for (auto it = shared.begin(); it != shared.end();) {
        if (it->cells.expired()) {
            it = shared.erase(it);
            continue;
        }
        if (it->fg == fg && it->bg == bg) cells = it->cells.lock();
        ++it;
    }
    if (!cells) {
        cells = std::make_shared<StripCells>();
        cells->cells = QImage(face_->cellWidth, 256 * face_->lineHeight, QImage::Format_RGB32);
        shared.push_back({fg, bg, cells});
    }
    // A pane meets few pairs (its colours, inverted for the selection);
    // more than that and the oldest go.
    if (strips_.size() >= 16) strips_.erase(strips_.begin());
    strips_.push_back({fg, bg, cells});
    return *strips_.back().cells;
}

void CellGlyphs::PutCells(int x, std::string_view bytes, QColor fg, QColor bg) {
    StripCells& strip = StripFor(fg.rgb(), bg.rgb());
    const int cw = face_->cellWidth, lh = face_->lineHeight;
    // The cells not painted yet, in one go; only glyphs that keep to their
    // cells come here, so none paints into another.
    std::array<QPointF, 256> at;
    std::array<bool, 256> wanted{};
    bool any = false;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (strip.painted[b]) continue;
        strip.painted[b] = wanted[b] = any = true;
        at[b] = QPointF(0, b * lh + face_->ascent);
    }
    if (any) {
        QPainter p(&strip.cells);
        for (size_t b = 0; b < 256; ++b)
            if (wanted[b])
                p.fillRect(0, static_cast<int>(b) * lh, cw, lh, QColor::fromRgb(bg.rgb()));
        p.setPen(QColor::fromRgb(fg.rgb()));
        PaintGlyphs(p, *face_, at, wanted);
    }
    uchar* rowBits = RowImage().bits();
    const qsizetype rowStride = RowImage().bytesPerLine();
    const uchar* stripBits = strip.cells.constBits();
    const qsizetype stripStride = strip.cells.bytesPerLine();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int cx = x + static_cast<int>(i) * cw;
        const int left = std::max(cx, 0), right = std::min(cx + cw, rowWidth_);
        if (left >= right) continue;
        const auto b = static_cast<unsigned char>(bytes[i]);
        const uchar* cell = stripBits + b * lh * stripStride + (left - cx) * 4;
        const size_t n = static_cast<size_t>(right - left) * sizeof(QRgb);
        for (int y = 0; y < lh; ++y)
            std::memcpy(rowBits + y * rowStride + left * 4, cell + y * stripStride, n);
    }
}

void CellGlyphs::FillCells(int x, int count, QColor bg) {
    const int from = std::max(x, 0), to = std::min(x + count * face_->cellWidth, rowWidth_);
    if (from >= to) return;
    uchar* bits = RowImage().bits();
    const qsizetype stride = RowImage().bytesPerLine();
    auto* first = reinterpret_cast<QRgb*>(bits) + from;
    std::fill(first, first + (to - from), bg.rgb());
    const size_t n = static_cast<size_t>(to - from) * sizeof(QRgb);
    for (int y = 1; y < face_->lineHeight; ++y) std::memcpy(bits + y * stride + from * 4, first, n);
}

void CellGlyphs::EndRow(QPainter& p, int top) {
    p.drawImage(QPoint(0, top), RowImage(), QRect(0, 0, rowWidth_, face_->lineHeight));
}

}  // namespace qv::gui
