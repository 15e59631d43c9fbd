// Fake external programs for the launcher tests: small scripts that write
// their working folder and their arguments, one per line, to a file.
#pragma once
#include <string>
#include <vector>

#include "support/Fakes.h"

namespace qv::test {

class FakePrograms {
  public:
    FakePrograms();
    ~FakePrograms();  // PATH as it was
    // A program `name` in a folder at the front of PATH; it exits with
    // `exitCode`. Returns its full path. `extra` runs before it exits.
    std::string Add(const std::string& name, int exitCode = 0, const std::string& extra = "");
    // What the program's last run wrote: its working folder, then each argument.
    std::vector<std::string> Run(const std::string& name) const;
    // Its arguments alone.
    std::vector<std::string> Args(const std::string& name) const;
    const TempDir& Dir() const { return dir_; }

  private:
    TempDir dir_;
    std::string oldPath_;
};

// Waits for WM_APPTERMINATENOTIFY of `handle` on the recording bus and hands
// it to the launcher; false after some seconds without it.
bool AwaitProgramEnd(RecordingBus& bus, int handle, int* exitCode = nullptr);

}  // namespace qv::test
