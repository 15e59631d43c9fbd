// The control window: channel buttons with the partner's call under each,
// the monitor and editor buttons, the menu, the two timers, the window
// arrangement and the quit sequence. A thin view over src/control.
#pragma once
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

#include "control/ControlLayout.h"
#include "control/ControlMenuState.h"
#include "control/MainTimer.h"
#include "control/QuitSequence.h"
#include "gui/QtWindowBus.h"

class QToolButton;
class QPushButton;
class QLabel;
class QPlainTextEdit;

namespace qv::gui {

class SessionWindow;
class PulsGraphView;
class MonitorWindow;

class ControlWindow final : public QMainWindow, public IWindowTarget {
  public:
    ControlWindow();
    ~ControlWindow() override;

    // Windows it shows and arranges (owned elsewhere, by the start-up).
    void SetWindows(MonitorWindow* monitor, QWidget* editor, std::vector<SessionWindow*> sessions);
    SessionWindow* Session(int channel) const;
    MonitorWindow* Monitor() const { return monitor_; }
    QWidget* Editor() const { return editor_; }

    void StartTimers();
    void Command(int id);
    void Arrange(int type, bool showAll);
    // Runs the quit sequence; true when it ended the program.
    bool RequestQuit(bool automatic);
    // The end of the desktop session: the automatic shutdown with
    // AutoShutDown, else the normal one; ignored while a shutdown runs.
    bool SystemShutdown();
    QString ButtonLabel(int channel) const;
    bool ButtonConnected(int channel) const { return connected_[channel]; }
    QColor ButtonColour(int channel) const;

    MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) override;
    // The job object of the main timer (benchmarks call ticks through it).
    IMainTimerJobs& Jobs();

  protected:
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

  public:
    // The tool buttons' state from the current channel and hostmode (the
    // timer runs it every CtrlTimer + 1 ticks).
    void UpdateToolBar();
    // The normal title again after a help or status text (main timer).
    void RestoreTitle();
    // The main timer's refresh every CtrlTimer + 1 ticks.
    void PeriodicRefresh();
    // The menu items' state, as when a menu opens.
    void UpdateMenuState();

  private:
    // After the port or the own calls were set and the TNC is not in hostmode.
    void OfferHostmodeStart();
    // Arrow keys and Enter among the channel buttons; false for other keys.
    bool ButtonKey(int key);
    void BuildMenu();
    void BuildButtons();
    void BuildToolBar();
    void BuildBottomLine();
    // A settings dialog and what its OK does to the window.
    void RunForm(int command);
    void ApplyWindowPositions(int result);

    ControlLayoutIn LayoutInput() const;
    // The client size the contents need (tool bar, buttons, menu bar).
    QSize MinimumClient() const;
    void LayoutClient();
    // WM_USER+15: the size the contents need, back onto the screen.
    void GrowTo(QSize want);
    void RefreshChannel(int channel);
    void SetButtonColour(int channel, int pmColour);
    void Tick();
    void Second();
    void ShowSession(int channel, bool show);
    void ShowHelp(int command);
    // The pointer left the control or the menu closed: no help text stays.
    void ClearHelp();
    // The away state on the away button's picture and over the graphs.
    void ShowAwayState();
    bool eventFilter(QObject* o, QEvent* e) override;

    QWidget* client_ = nullptr;
    std::vector<QToolButton*> buttons_;
    std::vector<QLabel*> labels_;
    QPushButton* monitorButton_ = nullptr;
    QPushButton* editorButton_ = nullptr;
    QLabel* bottom_ = nullptr;
    PulsGraphView* graphs_ = nullptr;
    std::vector<QToolButton*> tools_;  // by slot, null when not shown
    int toolHeight_ = 0, toolWidth_ = 0;
    std::array<int, kToolSlots> toolPicture_{};  // bitmap id each tool button shows
    std::optional<CtrlState> toolState_;         // the state the tool buttons show
    // One timer wakes the thread for the main timer's ticks and the one-second timer.
    QTimer mainTimer_;
    // The main timer sleeps through ticks in which nothing is due.
    MainTimerPacer pacer_;
    SecondPacer second_;
    int64_t plannedAt_ = -1;  // when mainTimer_ fires next (monotonic ms)
    int64_t tickAt_ = 0;      // when the main timer's next tick is due
    class TimerCatchUp* catchUp_ = nullptr;
    void PlanTick(int ms);
    void RearmTick();

  public:
    void CatchUpTick();

  private:
    MonitorWindow* monitor_ = nullptr;
    QWidget* editor_ = nullptr;
    std::vector<SessionWindow*> sessions_;
    std::array<bool, 11> connected_{};
    std::array<int, 11> buttonColour_{};
    AwayDetector away_;
    QuitSequence quit_;
    bool ended_ = false;
    bool minimised_ = false;
    QString title_;
};

ControlWindow* TheControlWindow();

}  // namespace qv::gui
