// The data notice WM_READ_RBUF of a channel window: moves at most one run of
// equally coloured text from the channel's receive ring into its buffer, so
// that a burst of received text never blocks the window for long (the poll
// timer keeps notifying). Marks new data for the control window, pops a
// hidden window up with AutoPopup, logs the run, beeps for BEL.
#pragma once
#include <atomic>
#include <string_view>

namespace qv {

class ISessionWindowOps {
  public:
    virtual ~ISessionWindowOps() = default;
    virtual bool IsVisible() = 0;
    virtual void PopUp() = 0;                                 // show, activate, focus the text
    virtual void Feed(std::string_view run, int colour) = 0;  // into the buffer and on screen
    virtual void MarkButtonNew() = 0;                         // CtrlColButNew unless it has it
    virtual void AppendToLog(std::string_view) {}             // an open channel log file
};

// Set by every data notice of a link channel; read and cleared by the
// one-second timer (CtrlWndTopMode 1).
std::atomic<int>& DataArrivedFlag();
// The link channel whose window had the focus last (0 the monitor pane).
std::atomic<int>& CurrentChannel();

// One notice. Returns the characters moved (0 when busy or empty).
int ReadRBufNotice(int channel, ISessionWindowOps& ops);

}  // namespace qv
