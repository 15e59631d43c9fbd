// A small TNC for the link tests: reads the link's bytes from the peer end of
// an in-memory pair on its own thread, parses hostmode frames byte by byte
// (so resynchronisation works as on a real TNC) and answers them.
#pragma once
#include <atomic>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/transport/MemoryTransport.h"

namespace qv::test {

class ScriptedTnc {
  public:
    explicit ScriptedTnc(MemoryEnd& end) : end_(end), thread_([this] { Run(); }) {}
    ~ScriptedTnc() {
        stop_ = true;
        thread_.join();
    }

    std::atomic<bool> hostmode{false};
    std::atomic<bool> xhost{true};
    std::atomic<bool> silent{false};  // hostmode, but answers nothing
    std::atomic<bool> deaf{false};    // ignores everything
    std::atomic<int> escapes{0};      // ESC bytes seen in terminal mode

    // An answer waiting for the next "g" on a channel.
    void Pending(int ch, std::vector<uint8_t> answer) {
        std::lock_guard<std::mutex> g(m_);
        pending_[ch].push_back(std::move(answer));
    }
    // Leaves the parser waiting for `n` more bytes of a frame (a lost byte).
    void LoseStep(int n) {
        std::lock_guard<std::mutex> g(m_);
        frame_.assign({1, 1, static_cast<uint8_t>(n - 1)});
    }
    // Frames received in hostmode as "ch:code:text".
    std::vector<std::string> Frames() {
        std::lock_guard<std::mutex> g(m_);
        return frames_;
    }

  private:
    void Run() {
        while (!stop_) {
            auto bytes = end_.Take(0, 5);
            for (uint8_t b : bytes) Byte(b);
        }
    }
    void Byte(uint8_t b) {
        if (deaf) return;
        std::lock_guard<std::mutex> g(m_);
        if (!hostmode) {
            if (b == 0x1B) {
                ++escapes;
                line_.clear();
                inCommand_ = true;
            } else if (b == '\r') {
                std::string cmd;
                for (char c : line_)
                    if (c != ' ') cmd += static_cast<char>(std::toupper(c));
                if (inCommand_ && cmd == "JHOST1") {
                    hostmode = true;
                    frame_.clear();
                }
                line_.clear();
                inCommand_ = false;
            } else {
                line_ += static_cast<char>(b);
            }
            return;
        }
        frame_.push_back(b);
        if (frame_.size() < 3 || frame_.size() < 3u + frame_[2] + 1) return;
        std::vector<uint8_t> f;
        f.swap(frame_);
        Answer(f);
    }
    void Answer(const std::vector<uint8_t>& f) {
        int ch = f[0];
        int code = f[1];
        std::string text(f.begin() + 3, f.end());
        frames_.push_back(std::to_string(ch) + ":" + std::to_string(code) + ":" + text);
        if (silent) return;
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(c));
        std::vector<uint8_t> a = {static_cast<uint8_t>(ch), 0};
        if (code == 1 && lower == "jhost") {
            a = {static_cast<uint8_t>(ch), 1, '1', 0};
        } else if (code == 1 && lower == "jhost 0") {
            hostmode = false;
        } else if (ch == 255 && lower == "g") {
            if (!xhost) {
                a = {255, 2};
                for (char c : std::string("INVALID CHANNEL NUMBER"))
                    a.push_back(static_cast<uint8_t>(c));
                a.push_back(0);
            } else {
                a = {255, 1};
                for (auto& [c, q] : pending_)
                    if (!q.empty()) a.push_back(static_cast<uint8_t>(c + 1));
                a.push_back(0);
            }
        } else if (code == 1 && lower == "g") {
            auto& q = pending_[ch];
            if (!q.empty()) {
                a = q.front();
                q.pop_front();
            }
        }
        end_.Write(a.data(), a.size());
    }

    MemoryEnd& end_;
    std::atomic<bool> stop_{false};
    std::mutex m_;
    std::vector<uint8_t> frame_;
    std::string line_;
    bool inCommand_ = false;
    std::map<int, std::deque<std::vector<uint8_t>>> pending_;
    std::vector<std::string> frames_;
    std::thread thread_;
};

}  // namespace qv::test
