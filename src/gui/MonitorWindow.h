// The monitor window: the text pane of channel 0 above the heard list, with
// the split between them in percent of the height (0 list only, 100 text
// only), changed by double clicks and by dragging the divider.
#pragma once
#include <QAbstractScrollArea>
#include <QWidget>

#include "display/SessionNotice.h"
#include "gui/QtWindowBus.h"
#include "gui/TextPane.h"

class QMenu;
class QSplitter;

namespace qv::gui {

class HeardListView final : public QAbstractScrollArea {
  public:
    explicit HeardListView(QWidget* parent = nullptr);
    std::function<void()> onDoubleClick;
    std::function<void(int split)> onSplit;  // popup menu 820, 821, 822
    std::function<void()> onFocus;
    // Row texts as painted, title first (tests).
    QStringList Rows() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void focusInEvent(QFocusEvent*) override;

  private:
    int LineHeight() const;
    void UpdateBar();
};

class MonitorWindow final : public QWidget, public IWindowTarget, public ISessionWindowOps {
  public:
    explicit MonitorWindow(QWidget* parent = nullptr);
    ~MonitorWindow() override;

    TextPane* Pane() const { return pane_; }
    HeardListView* Heard() const { return heard_; }
    void ApplySplit(int split);
    int Split() const;

    MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) override;

    bool IsVisible() override { return isVisible(); }
    void PopUp() override;
    void Feed(std::string_view run, int colour) override { pane_->Feed(run, colour); }
    void MarkButtonNew() override {}
    void AppendToLog(std::string_view run) override;

  protected:
    void closeEvent(QCloseEvent*) override;

  private:
    void SplitterMoved();
    TextPane* pane_;
    QMenu* popup_ = nullptr;
    HeardListView* heard_;
    QSplitter* splitter_;
    bool applying_ = false;
    QWidget* focusPart_ = nullptr;  // the pane that had the focus last
};

}  // namespace qv::gui
