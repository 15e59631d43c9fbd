// The throughput graphs as the control window shows them behind its
// buttons: frame, grid, the shown graphs as polylines, markers, the
// digipeater labels and the away banner. The model is control/PulsGraphs.
#pragma once
#include <QColor>
#include <QLine>
#include <QPolygon>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

namespace qv::gui {

// Everything the view paints; two equal pictures paint the same pixels.
struct GraphPicture {
    struct Line {
        QColor colour;
        QPolygon points;
        QVector<QLine> markers;
        bool operator==(const Line&) const = default;
    };
    QSize size;
    int background = 0;
    QVector<Line> lines;
    QString digiLeft, digiRight, notes;
    bool away = false;
    bool operator==(const GraphPicture&) const = default;
};

class PulsGraphView final : public QWidget {
  public:
    explicit PulsGraphView(QWidget* parent = nullptr);
    // A sample or a state the graphs show may have changed: repaints only
    // when the picture differs from the one on the screen.
    void Redraw();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    GraphPicture Compose() const;
    GraphPicture shown_;
    bool painted_ = false;
};

}  // namespace qv::gui
