#include "gui/PulsGraphView.h"

#include <QPainter>
#include <QPolygon>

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
    return {p.x, height - 1 - p.y};
}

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
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PulsGraphView::paintEvent(QPaintEvent*) {
    const Settings& s = Cfg();
    PulsGraphs& g = ThePulsGraphs();
    const int current = CurrentChannel().load();
    g.RefreshDerived(current);
    QPainter p(this);
    const int h = height();
    const GraphRect area{0, 0, width(), h};
    const GraphRect plot = PlotRect(area);
    const QRect qplot(plot.left, h - plot.bottom - plot.height, plot.width, plot.height);
    Frame3d(p, QRect(5, 5, width() - 11, h - 11));
    if (s.PulsBackCol != kPaleGrey) p.fillRect(qplot, PmColour(s.PulsBackCol));
    // Grid: quarters of graph 1's scale, fifths of the width.
    QPen dotted(PmColour(8));
    dotted.setStyle(Qt::DotLine);
    p.setPen(dotted);
    for (int q = 1; q < 4; ++q) {
        const int y = qplot.bottom() - plot.height * q / 4;
        p.drawLine(qplot.left(), y, qplot.right(), y);
    }
    for (int f = 1; f < 5; ++f) {
        const int x = qplot.left() + plot.width * f / 5;
        p.drawLine(x, qplot.top(), x, qplot.bottom());
    }
    p.setClipRect(qplot.adjusted(0, 0, 1, 1));
    for (int graph = 1; graph <= kGraphCount; ++graph) {
        if (!g.Drawn(graph, current)) continue;
        const QColor colour = PmColour(g.Graph(graph).colour);
        QPolygon line;
        for (const GraphPoint& pt : g.Points(graph, plot)) line << ToQt(pt, h);
        p.setPen(QPen(colour, 1));
        p.drawPolyline(line);
        if (s.PulsDispMarker && graph <= 2) {
            const GraphMarkers m = g.Markers(graph, plot);
            const int x0 = graph == 1 ? qplot.left() : qplot.right() - 6;
            for (int y : {m.highest, m.average}) p.drawLine(x0, h - 1 - y, x0 + 6, h - 1 - y);
        }
    }
    p.setClipping(false);
    p.setPen(PmColour(-1));
    const QRect label = qplot.adjusted(3, 1, -3, -1);
    if (s.PulsDispDigi) {
        p.drawText(label, Qt::AlignLeft | Qt::AlignTop, FromCp850(s.AQDdigi1.view()));
        if (g.Drawn(2, current))
            p.drawText(label, Qt::AlignRight | Qt::AlignTop, FromCp850(s.AQDdigi2.view()));
    }
    QStringList notes;
    if (g.Drawn(3, current)) notes << QStringLiteral("TRT");
    if (g.Drawn(4, current))
        notes << QStringLiteral("Retry:%1").arg(Channels().slot[current].link.Retry);
    if (!notes.isEmpty()) p.drawText(label, Qt::AlignLeft | Qt::AlignBottom, notes.join(' '));
    if (s.CtxActive == 2) p.drawText(rect(), Qt::AlignCenter, ResText(kResAwayBanner));
}

}  // namespace qv::gui
