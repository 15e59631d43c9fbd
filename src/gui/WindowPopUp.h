// Showing a window on new data without taking the keyboard from an open
// input or command line: what the user is typing must not go to a window
// the dialog blocks.
#pragma once

class QWidget;

namespace qv::gui {

// Shows and raises the window. Activates it and returns true unless a modal
// dialog is open; then the dialog keeps the activation and it returns false.
bool PopUpWindow(QWidget* window);

}  // namespace qv::gui
