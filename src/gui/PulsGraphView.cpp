/*
 * Draws the graphs of the current channel with grid, markers and labels. Compose gathers the
 * changeable content into one picture, paintEvent stores that picture and draws it, and Redraw
 * composes a new one and asks for a paint only if it differs from the stored one. The graph model
 * counts y upwards from the bottom, so its coordinates are flipped before Qt draws them.
 */
#include "gui/PulsGraphView.h"

#include <QPainter>
#include <QPolygon>
#include <QStringList>

#include "config/Settings.h"
#include "control/PulsGraphs.h"
#include "core/ResIds.h"
#include "display/SessionNotice.h"
#include "gui/Palette.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

constexpr int kPaleGrey = 15;

// The model's rectangles have their origin bottom left.
QPoint ToQt(const GraphPoint& p, int height) {
    // In a height of 100, y = 0 becomes 99, the lowest pixel line.
    return {p.x, height - 1 - p.y};
}

// Grey on the top and left with white on the bottom and right makes the frame look sunken.
void Frame3d(QPainter& p, const QRect& r) {
    p.setPen(PmColour(8));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(PmColour(-2));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

PulsGraphView::PulsGraphView(QWidget* parent) : QWidget(parent) {
    // Mouse events pass through to the widget underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

GraphPicture PulsGraphView::Compose() const {
    const Settings& s = Cfg();
    PulsGraphs& g = ThePulsGraphs();
    const int current = CurrentChannel().load();
    g.RefreshDerived(current);
    const int h = height();
    const GraphRect plot = PlotRect(GraphRect{0, 0, width(), h});
    // The last column inside the plot: left 10 and width 100 give 109.
    const int left = plot.left, right = plot.left + plot.width - 1;
    GraphPicture pic;
    pic.size = size();
    pic.background = s.PulsBackCol;
    for (int graph = 1; graph <= kGraphCount; ++graph) {
        if (!g.Drawn(graph, current)) continue;
        GraphPicture::Line line;
        line.colour = PmColour(g.Graph(graph).colour);
        for (const GraphPoint& pt : g.Points(graph, plot)) line.points << ToQt(pt, h);
        // Only graphs 1 and 2 have markers, short ticks at the highest and average values: graph 1
        // at the left edge, graph 2 at the right.
        if (s.PulsDispMarker && graph <= 2) {
            const GraphMarkers m = g.Markers(graph, plot);
            const int x0 = graph == 1 ? left : right - 6;
            for (int y : {m.highest, m.average})
                line.markers << QLine(x0, h - 1 - y, x0 + 6, h - 1 - y);
        }
        pic.lines << line;
    }
    if (s.PulsDispDigi) {
        pic.digiLeft = FromCp850(s.AQDdigi1.view());
        // The second name appears only together with graph 2.
        if (g.Drawn(2, current)) pic.digiRight = FromCp850(s.AQDdigi2.view());
    }
    QStringList notes;
    if (g.Drawn(3, current)) notes << QStringLiteral("TRT");
    if (g.Drawn(4, current))
        notes << QStringLiteral("Retry:") + QString::number(Channels().slot[current].link.Retry);
    pic.notes = notes.join(' ');
    pic.away = s.CtxActive == 2;
    return pic;
}

void PulsGraphView::Redraw() {
    // Before the first paint shown_ holds nothing to compare with, so an update is always
    // requested.
    if (!painted_ || Compose() != shown_) update();
}

void PulsGraphView::paintEvent(QPaintEvent*) {
    // Composed anew because Qt also paints without Redraw, for example after a resize; shown_ thus
    // matches what is on the screen.
    shown_ = Compose();
    painted_ = true;
    const GraphPicture& pic = shown_;
    QPainter p(this);
    const int h = height();
    const GraphRect plot = PlotRect(GraphRect{0, 0, width(), h});
    const QRect qplot(plot.left, h - plot.bottom - plot.height, plot.width, plot.height);
    Frame3d(p, QRect(5, 5, width() - 11, h - 11));
    // Index 15 is not filled, so the widget's own background shows.
    if (pic.background != kPaleGrey) p.fillRect(qplot, PmColour(pic.background));
    // Grid: quarters of graph 1's scale, fifths of the width.
    QPen dotted(PmColour(8));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    for (int q = 1; q < 4; ++q) {
        // For a plot 80 high ending at 109, the middle line lies at 69.
        const int y = qplot.bottom() - plot.height * q / 4;
        p.drawLine(qplot.left(), y, qplot.right(), y);
    }
    for (int f = 1; f < 5; ++f) {
        const int x = qplot.left() + plot.width * f / 5;
        p.drawLine(x, qplot.top(), x, qplot.bottom());
    }
    // Keeps the curves inside the plot, with one pixel to spare at the right and bottom. The clip
    // is lifted again for the texts, as the away banner is centred in the whole widget.
    p.setClipRect(qplot.adjusted(0, 0, 1, 1));
    for (const GraphPicture::Line& line : pic.lines) {
        p.setPen(QPen(line.colour, 1));
        p.drawPolyline(line.points);
        for (const QLine& m : line.markers) p.drawLine(m);
    }
    p.setClipping(false);
    p.setPen(PmColour(-1));
    const QRect label = qplot.adjusted(3, 1, -3, -1);
    if (!pic.digiLeft.isEmpty()) p.drawText(label, Qt::AlignLeft | Qt::AlignTop, pic.digiLeft);
    if (!pic.digiRight.isEmpty()) p.drawText(label, Qt::AlignRight | Qt::AlignTop, pic.digiRight);
    if (!pic.notes.isEmpty()) p.drawText(label, Qt::AlignLeft | Qt::AlignBottom, pic.notes);
    if (pic.away) p.drawText(rect(), Qt::AlignCenter, ResText(kResAwayBanner));
}

}  // namespace qv::gui
