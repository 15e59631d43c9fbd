// The output file of the cut. A regular file is written under a temporary name
// beside it and renamed over it only when the copy is complete, so a failed
// copy never leaves a half-written file and never destroys the old one, and
// input and output may even be the same file. Devices, fifos and places where
// no temporary file can be made are written directly.
#pragma once
#include <string>

namespace qv::snip {

class OutputFile {
  public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file (an existing one is replaced on Commit); false with errno set.
    // inputFd guards the direct fallback against truncating the input itself.
    bool Create(int inputFd);
    int Fd() const { return fd_; }
    // Closes and puts the file in place; false with errno set.
    bool Commit();
    // Drops whatever was written; an older file of the name stays as it was.
    void Abort();

    // The temporary file of a copy in progress, for a signal handler to remove.
    const char* PendingTemp() const { return temp_.empty() ? nullptr : temp_.c_str(); }

  private:
    bool CreateTemp(const std::string& target, unsigned mode);
    bool CreateDirect(int inputFd);

    std::string path_;
    std::string target_;  // where the rename goes: path_ with a symbolic link followed
    std::string temp_;
    int fd_ = -1;
    bool createdDirect_ = false;
};

}  // namespace qv::snip
