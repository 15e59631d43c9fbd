// The logic of the TNC status dialog (template 587): one text line per step
// of the running procedure, a Cancel button, an animated icon, a 100 ms
// timer. The GUI shows it modally and forwards paint, timer, step messages
// (WM_SYNC_STEP from V24Thread) and Cancel; it ends the dialog when
// CloseRequested() turns true.
//
// When the procedure reports hostmode (steps 4 and 8) the dialog brings the
// TNC into the expected state: connect and link query per link channel; once
// per run (TncInitialised clear) the clock, the own call of channel 0 and the
// start file; then the own-call query per link channel and the hostmode
// sound.
#pragma once
#include <string>
#include <vector>

namespace qv {

class TncStatusDialog {
  public:
    // Opening: title, counters, open flag.
    TncStatusDialog();
    ~TncStatusDialog();
    TncStatusDialog(const TncStatusDialog&) = delete;
    TncStatusDialog& operator=(const TncStatusDialog&) = delete;

    const std::string& Title() const { return title_; }
    bool CenterOnScreen() const;
    const std::vector<std::string>& Lines() const { return lines_; }
    // Resource pointer of the icon to show (260..267 animated, 268 final).
    int IconId() const;
    bool CancelEnabled() const { return cancelEnabled_; }
    bool CloseRequested() const { return closeRequested_; }

    void OnFirstPaint();
    void OnTimer();
    void OnSyncStep(int code);
    void OnCancel();
    // Stops the timer and clears the ready flag (also done by the destructor).
    void Close();

  private:
    void Tick();
    void Append(int resId);
    void HostmodeReached(int code);
    void CloseAfterPause();

    std::string title_;
    std::vector<std::string> lines_;
    int frame_ = 1;
    int steps_ = 1;
    bool animating_ = true;
    bool cancelEnabled_ = true;
    bool closeRequested_ = false;
    bool closed_ = false;
};

}  // namespace qv
