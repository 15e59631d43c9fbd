/*
 * Plays the TNC's side of a slow serial line for one host. The constructor starts a thread that
 * alone reads and writes the descriptor until the destructor stops it. Each pass of its loop first
 * writes the bytes the line would have carried by now, then sleeps until more are due or input
 * comes in. Input goes through a terminal-mode matcher or the frame parser, and each finished
 * frame puts one answer in a queue, stamped with the time it may start. Other threads share just
 * the atomic counters and the stop flag.
 */
#include "PacedTnc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "tncsim/HostFrameParser.h"

namespace bench {

namespace {

// 7200 bytes a second give 138888 ns a byte, the fraction cut off.
constexpr int64_t kByteNs = static_cast<int64_t>(1e9 / kLineBytesPerSecond);
// Bytes due are written together once a millisecond, the end of an answer at once.
constexpr int64_t kPieceNs = 1000000;
constexpr int64_t kIdleWakeNs = 20000000;  // looks at the stop flag

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// sent counts the bytes already written, so an answer can go out over several passes of the loop.
struct Answer {
    std::string bytes;
    int64_t readyNs = 0;  // the host's frame is in: the answer may start
    size_t sent = 0;
};

// One frame's text: lines as a station would send them, nothing that the
// line inspector takes for a transfer or a remote command.
std::string Payload(int channel, int bytes) {
    // On channel 1 the line is 16 characters of prefix, filled to 62, then CR: 63 bytes. A
    // 256-byte payload is four such lines and 4 bytes of a fifth. The channel shifts the alphabet,
    // so the channels differ in text.
    std::string line = "N0B" + std::to_string(10 + channel) + " de N0AAA: ";
    for (int i = 0; static_cast<int>(line.size()) < 62; ++i)
        line += static_cast<char>(i % 7 == 6 ? ' ' : 'a' + (i + channel) % 26);
    line += '\r';
    std::string out;
    while (static_cast<int>(out.size()) < bytes) out += line;
    out.resize(static_cast<size_t>(bytes));
    return out;
}

std::string Upper(std::string s) {
    // toupper takes an unsigned char value or EOF, so bytes above 127 need the cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The thread starts in the initializer list. thread_ is the last member declared, so the counters
// and stop_ exist before Run touches them.
PacedTnc::PacedTnc(int fd, int frameBytes, int busy)
    : fd_(fd),
      frameBytes_(std::clamp(frameBytes, 1, 256)),
      busy_(std::clamp(busy, 0, kPacedChannels)),
      thread_([this] { Run(); }) {}

// The order matters: the thread may still be polling or writing fd_ until join returns. It sees
// the flag within about 20 ms when idle.
PacedTnc::~PacedTnc() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
}

// A return from here ends the simulation for good; the descriptor stays open until the destructor
// closes it.
void PacedTnc::Run() {
    std::array<std::string, kPacedChannels + 1> payload;
    for (int ch = 1; ch <= kPacedChannels; ++ch) payload[ch] = Payload(ch, frameBytes_);
    std::string pendingList;  // the general poll's answer: the busy channels
    // Each channel goes as its number plus one: with busy_ 3 the list is the bytes 2, 3, 4.
    for (int ch = 1; ch <= busy_; ++ch) pendingList += static_cast<char>(ch + 1);

    tncsim::HostFrameParser parser;
    bool hostmode = false;
    std::string typed;  // terminal mode: the tail of what came in
    std::deque<Answer> out;
    int64_t inFreeNs = 0;   // the line from the host carries its last byte until then
    int64_t outFreeNs = 0;  // the same towards the host
    int64_t lastWriteNs = 0;

    // Runs when a frame is complete, so the counters tell what was asked and queued, not what has
    // left over the line yet.
    auto answer = [&](const tncsim::HostFrame& f) -> std::string {
        const int ch = f.channel;
        if (!f.command) {
            counts_.otherFrames++;
            return tncsim::AnswerCode0(f.channel);
        }
        const std::string cmd = Upper(f.body);
        const char letter = cmd.empty() ? ' ' : cmd[0];
        if (ch == 255) {
            if (letter != 'G') return tncsim::AnswerText(255, 2, "INVALID CHANNEL NUMBER");
            counts_.generalPolls++;
            return tncsim::AnswerText(255, 1, pendingList);
        }
        if (letter == 'G') {
            // Must come before the counters and payload are indexed, as the arrays end at channel
            // 10.
            if (ch > kPacedChannels) return tncsim::AnswerCode0(f.channel);
            counts_.polls[ch]++;
            if (ch == 0 || ch > busy_) return tncsim::AnswerCode0(f.channel);
            counts_.frames[ch]++;
            return tncsim::AnswerInfo(f.channel, 7, payload[ch]);
        }
        counts_.otherFrames++;
        if (cmd.rfind("JHOST", 0) == 0) {
            // A 0 anywhere in the command leaves hostmode, and the bytes after this frame, even
            // from the same read, go to the terminal matcher. Without a 0 it is the probe.
            if (cmd.find('0') != std::string::npos) {
                hostmode = false;
                typed.clear();
                return tncsim::AnswerCode0(f.channel);
            }
            return tncsim::AnswerText(f.channel, 1, "1");
        }
        if (letter == 'V') return tncsim::AnswerText(f.channel, 1, "TheFirmware 2.7b");
        if (letter == 'L')
            return tncsim::AnswerText(f.channel, 1, ch == 0 ? "0 0" : "0 40 0 0 0 4");
        return tncsim::AnswerCode0(f.channel);
    };

    struct stat st {};
    // A pty master isn't a socket and send() would fail on it, so the kind of descriptor picks the
    // call.
    const bool socket = ::fstat(fd_, &st) == 0 && S_ISSOCK(st.st_mode);
    // A socket's peer that has gone would raise SIGPIPE on write.
    auto send = [&](const std::string& b) {
        return socket ? ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL)
                      : ::write(fd_, b.data(), b.size());
    };
    uint8_t buf[4096];
    std::string piece;
    while (!stop_) {
        int64_t now = NowNs();
        // What the line has carried to the host by now.
        piece.clear();
        while (!out.empty()) {
            Answer& a = out.front();
            const int64_t start = std::max(outFreeNs, a.readyNs);
            if (now < start + kByteNs) break;
            // Only whole byte times count. With start at 1000000 and now at 2000000, 7 bytes are
            // due and outFreeNs becomes 1972216; the 27784 ns left over count towards the next
            // byte, so the rate doesn't drift.
            const size_t due = static_cast<size_t>((now - start) / kByteNs);
            const size_t n = std::min(due, a.bytes.size() - a.sent);
            piece.append(a.bytes, a.sent, n);
            a.sent += n;
            outFreeNs = start + static_cast<int64_t>(n) * kByteNs;
            if (a.sent < a.bytes.size()) break;
            out.pop_front();
        }
        if (!piece.empty()) {
            if (send(piece) < 0) return;
            counts_.bytesOut += piece.size();
            lastWriteNs = now;
        }

        int64_t wakeNs = now + kIdleWakeNs;
        if (!out.empty()) {
            const Answer& a = out.front();
            const int64_t start = std::max(outFreeNs, a.readyNs);
            const int64_t next = start + kByteNs;
            const int64_t last = start + static_cast<int64_t>(a.bytes.size() - a.sent) * kByteNs;
            // Wake a millisecond after the last write but not before a byte is due, and no later
            // than the end of the answer: with 3 bytes left, 416664 ns after start.
            wakeNs = std::min(last, std::max(next, lastWriteNs + kPieceNs));
        }
        // The clock is read again because the write took time. A negative timeout would make ppoll
        // fail, hence the 0.
        const int64_t waitNs = std::max<int64_t>(0, wakeNs - NowNs());
        timespec ts{static_cast<time_t>(waitNs / 1000000000),
                    static_cast<long>(waitNs % 1000000000)};
        pollfd p{fd_, POLLIN, 0};
        if (::ppoll(&p, 1, &ts, nullptr) <= 0) continue;
        // Readable: one read takes what is there without waiting.
        const ssize_t got = ::read(fd_, buf, sizeof buf);
        if (got == 0) return;  // the terminal has gone
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        counts_.bytesIn += static_cast<uint64_t>(got);
        const int64_t arrived = NowNs();
        if (out.empty() && arrived > outFreeNs) {
            // The host's own sending time is taken off the gap. If the line fell free at 10 ms and
            // 36 bytes are read at 16 ms, they took 5 ms to send, so the gap is 1 ms and not long,
            // while idleNs grows by the full 6 ms.
            const int64_t gap = std::max(outFreeNs, arrived - got * kByteNs) - outFreeNs;
            counts_.idleNs += static_cast<uint64_t>(std::max<int64_t>(0, arrived - outFreeNs));
            if (gap > 5000000) counts_.longGaps++;
        }
        // The bytes arrive here at once, so their line time is added afterwards: 4 bytes on a free
        // line are in 555552 ns after the read. Frames from one read share this time.
        inFreeNs = std::max(inFreeNs, arrived) + got * kByteNs;
        for (ssize_t i = 0; i < got; ++i) {
            const uint8_t b = buf[i];
            if (!hostmode) {
                typed += static_cast<char>(std::toupper(b));
                // Sixteen characters are enough for the 8-character match, which is tried at each
                // byte and so works across reads.
                if (typed.size() > 16) typed.erase(0, typed.size() - 16);
                if (typed.size() >= 8 && typed.compare(typed.size() - 8, 8, "JHOST 1\r") == 0) {
                    hostmode = true;
                    parser.Reset();
                }
                continue;
            }
            if (parser.Feed(b)) out.push_back({answer(parser.Frame()), inFreeNs, 0});
        }
    }
}

}  // namespace bench
