// Text dragged out of a window goes as a numbered temporary file
// ("QV2_%04d.$$$" in TempPath) beside the text itself, so that a drop on a
// program that takes files (a session window here, a file manager) gets the
// file. Main thread.
#pragma once
#include <string>

namespace qv {

// The selection of a channel window: as a quote with `quote`, else with LF
// line ends. False (status message) without a selection or when the file
// cannot be written.
bool SelectionDragFile(int channel, bool quote, std::string& text, std::string& path);

// The editor's whole text (LF line ends). False (status message) when the
// text is empty or the file cannot be written.
bool EditorDragFile(const std::string& text, std::string& path);

}  // namespace qv
