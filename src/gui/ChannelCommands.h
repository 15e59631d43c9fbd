// The commands of a channel window (session window or monitor pane) on
// Qt: the popup menu built from its rows and set before it opens, the
// third mouse button, and the host that gives the engine's commands their
// clipboard, dialogs and repaints.
#pragma once
#include <QPoint>
#include <functional>
#include <string>

#include "control/SessionCommands.h"

class QAction;
class QMenu;
class QWidget;

namespace qv::gui {

class TextPane;

class GuiSessionHost final : public ISessionHost {
  public:
    GuiSessionHost(QWidget* window, int channel) : window_(window), channel_(channel) {}
    bool PutOnClipboard(std::string_view text) override;
    void Repaint(int channel) override;
    void PassToControl(int command) override;
    void OpenInput(int firstChar) override;
    bool ColourDialog(const std::string& title, int32_t& fore, int32_t* back) override;
    bool FontDialog(const std::string& title, std::string& font, int32_t fore,
                    int32_t back) override;
    void SetWindowFont(int channel, const std::string& font) override;
    bool ReadConfirmDialog(int channel, std::string& text, bool& echo) override;
    bool CodeTableDialog(int channel, int& codeNr) override;
    bool FileNameDialog(const std::string& title, const std::string& prompt,
                        std::string& name) override;
    bool ConnectDialog(ConnectDialogRequest& request) override;

  private:
    QWidget* window_;
    int channel_;
};

// The text pane of a channel's window (null when it has none).
TextPane* ChannelPane(int channel);

// Runs a command of the channel's window: the session commands, the send
// commands, and everything else goes on to the control window.
void RunChannelCommand(QWidget* window, int channel, int command);

// Builds the popup menu (395 or 396) into `menu`; every item posts its
// command to the channel's window.
void BuildChannelPopup(QMenu* menu, int channel);
// Texts, states and check marks before the menu opens; returns the default
// item's action (null when none).
QAction* PrepareChannelPopup(QMenu* menu, int channel);

// What button 3 does on a cell of the channel's pane.
void ChannelButton3(int channel, int column, int line);

}  // namespace qv::gui
