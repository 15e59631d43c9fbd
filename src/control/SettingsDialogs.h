// The settings dialogs of the control window (and the echo dialog of a
// channel window) as tables of rows over the generic form, and the few
// behaviours that go beyond storing.
#pragma once
#include <span>
#include <string>

#include "control/CommandTable.h"
#include "control/SettingsForm.h"

namespace qv {

// Every form, in menu order.
std::span<const SettingsForm> SettingsForms();
// The form a command opens, or null.
const SettingsForm* FindSettingsForm(int command);

// The caption of a form for the element (the echo dialog names its channel).
std::string FormTitle(const SettingsForm& form, int element);
// The label of a row; the buffer dialog's pair of channels shows their numbers.
std::string RowLabel(const SettingsForm& form, const FormValues& values, size_t row);
// A value changed in the dialog: what the other values do about it (the
// buffer dialog pages through its channels).
void FormChanged(const SettingsForm& form, FormValues& values, size_t row);

// A row whose text is a program: its chooser's title and mask.
struct BrowseChoice {
    std::string title;
    std::string mask;
};
bool RowBrowses(const SettingsForm& form, size_t row, BrowseChoice& browse);

// The window-position dialog closes with one of its actions.
enum class WinPosAction { None, ReRead, Tile, Stack, Cascade };
inline constexpr int kWinPosReRead = 704;
inline constexpr int kWinPosTile = 705;
inline constexpr int kWinPosCascade = 706;
inline constexpr int kWinPosStack = 707;
WinPosAction WindowPosAction(int result);
// The arrangement type of an action (1 tiles, 2 stack, 3 cascade), 0 none.
int ArrangeTypeOf(WinPosAction a);
// The result buttons of a form besides OK (value: the result, text: label).
std::span<const FieldChoice> FormResults(const SettingsForm& form);

// What the control window does after OK beyond the settings.
enum class AfterForm { Nothing, Redraw, RebuildToolBar, ReopenPort, RedrawAndTitle };
AfterForm AfterStore(const SettingsForm& form);

// 921: the detector's node names from the heard list (when it is active);
// true with a multi-port TNC.
bool RefreshAutoQrg();

}  // namespace qv
