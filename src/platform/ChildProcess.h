// Programs started as children: by an argument vector, never through a
// shell, so that no argument can change what is run. A reaper thread waits
// for the children started here (and for no others) and reports each end.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct SpawnResult {
    int pid = 0;    // 0 when the program could not be started
    int error = 0;  // errno of the failed start
};

// argv[0] is searched in PATH. `workDir` empty: the terminal's own. The
// child gets a session of its own, default signal handling and no blocked
// signals, so the terminal's handlers and its terminal's Ctrl+C stay away.
// `envChanges`: "NAME=value" sets a variable of the child's environment,
// "NAME" alone removes it; the rest is the terminal's.
SpawnResult SpawnProgram(const std::vector<std::string>& argv, const std::string& workDir = "",
                         const std::vector<std::string>& envChanges = {});

// Called on the reaper thread when a child started here has ended: the exit
// code, or 128 + the signal that ended it. Set it before the first start.
using ChildEndHandler = std::function<void(int pid, int exitCode)>;
void SetChildEndHandler(ChildEndHandler handler);

}  // namespace qv
