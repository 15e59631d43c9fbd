// The TNC dialogs on screen (logic in control/TncDialogs.h) and the remote
// settings dialog. Each runs modally; true when OK stored its values.
#pragma once

class QWidget;

namespace qv::gui {

// Template 603 (command 199); change: +1 XHostMode on, -1 off, 0 kept.
bool RunPollingTimesDialog(QWidget* parent, int& change);
// Template 528.
void RunTncOverviewDialog(QWidget* parent);
// Template 608 for the channel.
void RunChannelStatusDialog(QWidget* parent, int channel);
// Template 514 for the channel (0 the monitor).
bool RunChannelBellDialog(QWidget* parent, int channel);
// Template 960 (command 948).
bool RunPulsSettingsDialog(QWidget* parent);
// The remote command server's folders, switches and level.
bool RunRemoteSettingsDialog(QWidget* parent);

}  // namespace qv::gui
