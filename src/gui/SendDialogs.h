// The dialogs of sending: send (576), group-send list (979), send progress
// (601), line and packet length (834), file name (619), phrase selection
// (880) and the phrase editor. GuiSendDialogs hands the first five of them
// to the session-window commands (display/SendCommands.h).
#pragma once
#include <string>

#include "control/SendCommands.h"

class QWidget;

namespace qv::gui {

class GuiSendDialogs final : public ISendDialogs {
  public:
    explicit GuiSendDialogs(QWidget* parent) : parent_(parent) {}
    bool SendDialog(int channel, SendChoice& choice) override;
    int ProgressDialog(int channel) override;
    bool GroupDialog(int channel, GroupDialogResult& result) override;
    int PhraseSelection(int channel) override;
    void LengthDialog(int channel) override;

  private:
    QWidget* parent_;
};

// Template 619: the name in/out; false on Cancel. OK only with a name.
bool RunFileNameDialog(QWidget* parent, const std::string& title, const std::string& text,
                       std::string& name);

// The phrase editor: phrase 0..9 raw while editing, expanded while viewing.
void RunPhraseEditor(QWidget* parent, int channel);

}  // namespace qv::gui
