// The throughput graphs as the control window shows them behind its
// buttons: frame, grid, the shown graphs as polylines, markers, the
// digipeater labels and the away banner. The model is control/PulsGraphs.
#pragma once
#include <QWidget>

namespace qv::gui {

class PulsGraphView final : public QWidget {
  public:
    explicit PulsGraphView(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace qv::gui
