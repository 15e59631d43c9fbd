// A reader for the pipe servers and the fixture the pipe tests share.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/Fakes.h"

namespace qv::test {

// A SOCK_SEQPACKET client; every call waits at most a few seconds.
class PipeReader {
  public:
    PipeReader() = default;
    ~PipeReader();
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    // 0 or the errno of the connect.
    int Connect(const std::string& path);
    // The next message; nullopt on time-out or end.
    std::optional<std::string> Read(int timeoutMs = 3000);
    void Close();
    int fd() const { return fd_; }

  private:
    int fd_ = -1;
};

// Polls cond every few ms, up to timeoutMs of real time.
bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 5000);

// Fake seams, a directory for the sockets, and a record of the status texts.
class PipeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::pair<std::string, int>> Statuses();
    bool HasStatus(const std::string& text);

    FakeEnv env;
    TempDir dir;

  private:
    std::mutex m_;
    std::vector<std::pair<std::string, int>> statuses_;
};

}  // namespace qv::test
