// The window side of the quit sequence: the quit dialog with its four
// choices, progress texts in the control window, and the engine calls
// (exit file, leaving hostmode, saving settings, buffers and editor).
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "control/PulsGraphs.h"
#include "control/QuitSequence.h"

class QCheckBox;
class QWidget;

namespace qv::gui {

class QuitDialog final : public QDialog {
  public:
    QuitDialog(QuitChoices& choices, QWidget* parent);
    void Apply();
    QCheckBox* settings;
    QCheckBox* buffers;
    QCheckBox* editor;
    QCheckBox* hostmode;

  private:
    QuitChoices& choices_;
};

class GuiQuitHost final : public IQuitHost {
  public:
    explicit GuiQuitHost(QWidget* control) : control_(control) {}
    bool AnySendRunning() override;
    void AbortAllSends() override;
    bool AnyLogOpen() override;
    bool SpyRunning() override;
    bool MapRunning() override;
    bool InHostmode() override;
    bool EditorHasText() override;
    bool EditorChanged() override;
    bool QuitDialog(QuitChoices& choices) override;
    void Progress(const std::string& text) override;
    void QuitSound() override;
    void TellMapViewerQuit() override;
    void SendExitFile() override;
    void DispatchFor(int ms) override;
    void StopGraphRedraws() override { ThePulsGraphs().StopRedraws(); }
    void QueueHostmodeOff() override;
    bool WaitHostmodeLeft(int ms) override;
    void MarkHostmodeLeft() override;
    void KeepSaveBuffersChoice(bool on) override;
    void WriteSettings() override;
    void SaveBuffers() override;
    void SaveEditor() override;
    void EndMainLoop() override;

  private:
    QWidget* control_;
    bool offQueued_ = false;
};

// Saves the marked buffers of the link channels (and the monitor's with
// SaveMonBuffer when `withMonitor`), each with its status message.
// `progress` gets the text of each step before it runs.
void SaveAllBuffers(bool withMonitor, const std::function<void(const std::string&)>& progress = {});
void SaveSettingsNow();

// Answer the quit dialog's choices without showing it (tests, automation):
// the next quit dialog takes these and returns at once.
void PresetQuitDialog(bool accept, int leaveHostmode = -1);

}  // namespace qv::gui
