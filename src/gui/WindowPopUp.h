// Showing a window on new data or a note without taking the keyboard: what
// the operator is typing (an input or command line, a channel window) must
// go on into the window it was meant for.
#pragma once

class QWidget;

namespace qv::gui {

// Shows and raises the window without activating it; when the platform
// activates it anyway, the window that had the keyboard gets it back. True
// when no window of the program had the keyboard (nothing was taken).
bool ShowWithoutTakingKeyboard(QWidget* window);
// A channel window popping up on new data.
bool PopUpWindow(QWidget* window);

}  // namespace qv::gui
