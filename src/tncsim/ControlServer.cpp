/*
 * Runs the line-based control socket inside the owner's poll loop. AddPollFds appends the listener
 * and then the clients, and HandleEvents relies on that order and the saved start index, so both
 * must get the same vector. Complete lines go to Line, which answers some commands itself and
 * passes the rest to Sim::Execute. A valid waitsent becomes a Wait, which ServeWaits answers once
 * its text turns up or its deadline passes.
 */
#include "tncsim/ControlServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/BoundedWrite.h"
#include "platform/PipePath.h"
#include "tncsim/LocalListen.h"
#include "tncsim/Words.h"

namespace tncsim {

ControlServer::~ControlServer() {
    for (auto& c : clients_) close(c.fd);
    qv::CloseSocketFile(listener_);
}

bool ControlServer::Listen(const std::string& name, std::string& where, std::string& error) {
    std::string path = qv::MapPipeName(name);
    if (!ListenLocal(path, listener_, error)) return false;
    // A copy for polling and accepting; the destructor closes the socket through listener_.
    listenFd_ = listener_.fd;
    where = path;
    return true;
}

void ControlServer::AddPollFds(std::vector<pollfd>& fds) {
    first_ = fds.size();
    // poll skips a negative descriptor, so this slot exists even before Listen and the clients
    // start at first_ + 1 either way.
    fds.push_back(pollfd{listenFd_, static_cast<short>(listenFd_ >= 0 ? POLLIN : 0), 0});
    for (auto& c : clients_) fds.push_back(pollfd{c.fd, POLLIN, 0});
}

void ControlServer::HandleEvents(const std::vector<pollfd>& fds, int64_t wallMs) {
    if (first_ >= fds.size()) return;
    // Closing waits until the loop is over, because erasing a client inside it would shift the
    // others against their poll slots.
    std::vector<int> gone;
    size_t n = std::min(clients_.size(), fds.size() - first_ - 1);
    for (size_t i = 0; i < n; ++i) {
        const pollfd& p = fds[first_ + 1 + i];
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        Client& c = clients_[i];
        char buf[4096];
        ssize_t r = read(c.fd, buf, sizeof buf);
        if (r <= 0) {
            if (r < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            gone.push_back(c.fd);
            continue;
        }
        c.in.append(buf, static_cast<size_t>(r));
        if (c.in.size() > 1 << 20) {
            Write(c.fd, "ERR line too long\n");
            gone.push_back(c.fd);
            continue;
        }
        size_t nl;
        // One read can bring several lines or only part of one; an unfinished rest stays in c.in
        // for the next read.
        while ((nl = c.in.find('\n')) != std::string::npos) {
            std::string line = c.in.substr(0, nl);
            c.in.erase(0, nl + 1);
            Line(c, line, wallMs);
        }
    }
    for (int fd : gone) {
        close(fd);
        clients_.erase(std::remove_if(clients_.begin(), clients_.end(),
                                      [fd](const Client& c) { return c.fd == fd; }),
                       clients_.end());
        // The waits must go with their client: the system may give the same descriptor number to a
        // later client, which would then receive the answer.
        waits_.erase(std::remove_if(waits_.begin(), waits_.end(),
                                    [fd](const Wait& w) { return w.fd == fd; }),
                     waits_.end());
    }
    if (fds[first_].revents & POLLIN) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) clients_.push_back({fd, ""});
    }
}

void ControlServer::Write(int fd, const std::string& s) {
    qv::WriteBounded(fd, s.data(), s.size(), {1000, 1});
}

void ControlServer::Line(Client& c, const std::string& raw, int64_t wallMs) {
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w;
    std::string err;
    if (!SplitWords(line, w, err)) {
        Write(c.fd, "ERR " + err + "\n");
        return;
    }
    if (w.empty()) {
        Write(c.fd, "OK\n");
        return;
    }
    if (w[0] == "quit") {
        // Only sets the flag, so the answer still goes out; the owner ends the run when it sees
        // QuitRequested.
        quit_ = true;
        Write(c.fd, "OK\n");
        return;
    }
    if (w[0] == "pty") {
        if (w.size() < 2 || !sim_.FindTnc(w[1])) {
            Write(c.fd, "ERR pty TNC\n");
            return;
        }
        Write(c.fd, (ptySettings ? ptySettings(NormCall(w[1])) : "no pty") + "\nOK\n");
        return;
    }
    if (w[0] == "waitsent") {
        Options o = SplitOptions(w, 1);
        if (o.plain.size() < 2 || !sim_.FindTnc(o.plain[0])) {
            Write(c.fd, "ERR waitsent TNC TEXT [timeout=MS] [since=MS]\n");
            return;
        }
        int64_t timeout = 5000, since = 0;
        // The value is taken as milliseconds, so timeout=200 is parsed as "200ms". One that does
        // not parse falls back to the default rather than failing the command.
        if (o.Has("timeout") && !ParseTime(o.Get("timeout") + "ms", timeout)) timeout = 5000;
        if (o.Has("since") && !ParseTime(o.Get("since") + "ms", since)) since = 0;
        waits_.push_back({c.fd, o.plain[0], o.plain[1], since, wallMs + timeout});
        // Served at once, because the text may already be in the transcript.
        ServeWaits(wallMs);
        return;
    }
    Reply r = sim_.Execute(line);
    if (r.ok)
        Write(c.fd, r.text + "OK\n");
    else
        Write(c.fd, "ERR " + r.text + "\n");
}

// Two clocks are in play: since is compared with the transcript's times, the deadline with wallMs.
// The transcript is searched before the deadline is tested, so a late hit still gets OK. A wait
// whose TNC is not found runs into its timeout. Returns kNever when no wait is left.
int64_t ControlServer::ServeWaits(int64_t wallMs) {
    int64_t next = kNever;
    for (auto it = waits_.begin(); it != waits_.end();) {
        Tnc* t = sim_.FindTnc(it->tnc);
        const TranscriptEntry* hit = nullptr;
        if (t)
            for (const auto& e : t->Transcript())
                if (e.ms >= it->since && e.body.find(it->text) != std::string::npos) {
                    hit = &e;
                    break;
                }
        if (hit) {
            Write(it->fd, "OK " + std::to_string(hit->ms) + " " + std::to_string(hit->channel) +
                              " " + Quote(hit->body) + "\n");
            it = waits_.erase(it);
        } else if (wallMs >= it->deadline) {
            Write(it->fd, "ERR timeout\n");
            it = waits_.erase(it);
        } else {
            next = std::min(next, it->deadline);
            ++it;
        }
    }
    return next;
}

}  // namespace tncsim
