// The external programs that the menus start: help viewer, QSO spy, map
// viewer. Main thread. Each start writes "App Start" with the handle and
// shows the program's message when it failed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The help viewer. It takes one argument, so the help file and the topic
// go as one URL: file://<document>#<topic>.
inline constexpr const char* kHelpViewer = "xdg-open";
// QSPY is a console program: it runs in a terminal window.
inline constexpr const char* kConsoleHost = "x-terminal-emulator";

// The help document's topics, its sections' anchors; the help key opens
// the first.
inline constexpr std::string_view kHelpTopics[] = {
    "Install", "DireWolf", "Windows", "Keys", "Remote", "Capture", "Send", "Settings", "Topics"};
inline constexpr std::string_view kHelpKeyTopic = kHelpTopics[0];

// The topic of the last help request (kHelpKeyTopic from the help key).
std::string& HelpTopic();
// The viewer's argument for `HelpName` and a topic: a URL in `HelpName`
// gets the topic as its fragment; a file name (".html" or ".htm" added when
// it has no extension) is looked for in the working folder, then beside the
// program. Empty when no document is found.
std::string HelpViewerArg(std::string_view helpName, std::string_view topic);
// Starts the viewer with `HelpName` and the last topic; a missing document
// is reported and starts nothing.
int StartHelpViewer();

// Commands 116 and 442: `QspyFileName` with `QspyParameter`.
int StartQspy();
// The heard list and the monitor: QSPY for the two calls of a header, with
// its log named after them; the monitor pipe is switched on first. A call
// holds call characters only (letters, digits, "-"): from the air.
int StartQspyForCalls(std::string_view call1, std::string_view call2);
// The arguments of that start; empty when a call has no call character.
std::vector<std::string> QspyCallArgs(std::string_view call1, std::string_view call2);

// Commands 118 and 538: a running map viewer is asked to show itself
// through the map pipe, else `MapExeFileName` starts with `MapParameter`.
int MapCommand();

}  // namespace qv
