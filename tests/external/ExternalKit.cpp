/*
 * Puts a private folder at the front of PATH and fills it with shell scripts that stand in for
 * external programs and record how they were started. A test adds a script, has the launcher start
 * it, waits for the end notice, which is passed on to the launcher here, and then reads the
 * record. The changed PATH lasts as long as the object.
 */
#include "ExternalKit.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "core/MessageIds.h"
#include "services/external/Launcher.h"

namespace qv::test {

FakePrograms::FakePrograms() {
    const char* p = std::getenv("PATH");
    oldPath_ = p ? p : "/usr/bin:/bin";
    setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
}

FakePrograms::~FakePrograms() {
    setenv("PATH", oldPath_.c_str(), 1);
}

std::string FakePrograms::Add(const std::string& name, int exitCode, const std::string& extra) {
    const std::string path = dir_.File(name);
    const std::string out = dir_.File(name + ".run");
    // The record is written under a .tmp name and renamed only after `extra` has run, so a reader
    // never finds it half written.
    WriteFile(path, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                        out + ".tmp'\n" + extra + "\nmv '" + out + ".tmp' '" + out + "'\nexit " +
                        std::to_string(exitCode) + "\n");
    chmod(path.c_str(), 0755);
    return path;
}

std::vector<std::string> FakePrograms::Run(const std::string& name) const {
    std::istringstream in(ReadFile(dir_.File(name + ".run")));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::vector<std::string> FakePrograms::Args(const std::string& name) const {
    std::vector<std::string> run = Run(name);
    // A program that never ran has an empty record, so there may be no folder line to drop.
    if (!run.empty()) run.erase(run.begin());
    return run;
}

bool AwaitProgramEnd(RecordingBus& bus, int handle, int* exitCode) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        for (const PostedMessage& m : bus.Take()) {
            if (m.msg != WM_APPTERMINATENOTIFY || m.mp1 != handle) continue;
            if (exitCode) *exitCode = static_cast<int>(m.mp2);
            OnProgramEnded(static_cast<int>(m.mp1), static_cast<int>(m.mp2));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace qv::test
