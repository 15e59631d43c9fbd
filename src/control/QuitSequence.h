// The shutdown sequence of the control window: questions, the quit dialog
// with its four choices, the TNC exit file, leaving hostmode, saving the
// settings, buffers and editor text, and the end of the main loop. The
// window side (dialogs, progress text, waiting while messages are
// dispatched) is the host; the order and the conditions live here.
#pragma once
#include <string>

namespace qv {

struct QuitChoices {
    bool saveSettings = true;
    bool saveBuffers = false;
    bool saveEditor = false;
    bool leaveHostmode = false;
    bool editorEnabled = false;    // the editor holds text
    bool hostmodeEnabled = false;  // the TNC is in hostmode
};

class IQuitHost {
  public:
    virtual ~IQuitHost() = default;
    virtual bool AnySendRunning() = 0;
    virtual void AbortAllSends() = 0;
    virtual bool AnyLogOpen() = 0;
    virtual bool SpyRunning() = 0;
    virtual bool MapRunning() = 0;
    virtual bool InHostmode() = 0;
    virtual bool EditorHasText() = 0;
    virtual bool EditorChanged() = 0;
    // The quit dialog; false on Cancel.
    virtual bool QuitDialog(QuitChoices& choices) = 0;
    virtual void Progress(const std::string& text) = 0;
    virtual void QuitSound() = 0;
    virtual void TellMapViewerQuit() = 0;
    virtual void SendExitFile() = 0;
    // Keeps the window system running for the given time.
    virtual void DispatchFor(int ms) = 0;
    virtual void StopGraphRedraws() = 0;
    virtual void QueueHostmodeOff() = 0;
    // Dispatches messages until hostmode was left or the time is up.
    virtual bool WaitHostmodeLeft(int ms) = 0;
    virtual void MarkHostmodeLeft() = 0;
    // The quit dialog's "save buffers" goes back into SaveSessBuffer, before
    // the settings are written.
    virtual void KeepSaveBuffersChoice(bool on) = 0;
    virtual void WriteSettings() = 0;
    // Saves the marked buffers of the link channels, then the monitor's
    // when SaveMonBuffer is on.
    virtual void SaveBuffers() = 0;
    virtual void SaveEditor() = 0;
    virtual void EndMainLoop() = 0;
};

struct QuitOptions {
    bool automatic = false;      // system shutdown with AutoShutDown
    bool saveSessBuffer = true;  // SaveSessBuffer (in and out)
    bool monWarnClose = true;
    bool mapWarnClose = true;
};

enum class QuitResult { Ended, Cancelled, Busy };

class QuitSequence {
  public:
    // A close request; Busy while an earlier one runs (its dialog is open, or
    // it sends, saves and waits while messages are dispatched).
    QuitResult Run(IQuitHost& host, QuitOptions& options);
    // The system shuts down: false (ignored) while a shutdown runs; else
    // `automatic` becomes AutoShutDown, announced by four beeps when sound
    // is on, and the sequence is to run (also after a cancelled one).
    bool SystemShutdown(bool autoShutDown, bool soundEnabled, bool& automatic);
    bool ShuttingDown() const { return shuttingDown_; }
    bool DialogOpen() const { return dialogOpen_; }
    bool Running() const { return running_; }

  private:
    QuitResult RunOnce(IQuitHost& host, QuitOptions& options);
    bool running_ = false;
    bool shuttingDown_ = false;
    bool dialogOpen_ = false;
};

}  // namespace qv
