#include "spy/SpyConsole.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Cp850.h"

namespace qv::spy {

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

std::string ForScreen(std::string_view received) {
    // Passed on as raw bytes, 80..9F are the 8-bit controls of the terminal
    // (9B is CSI); as UTF-8 they are cp850 letters.
    const bool utf8 = ConsoleIsUtf8();
    std::string safe(received);
    for (char& c : safe) {
        auto b = static_cast<unsigned char>(c);
        bool keep = b >= 0x20 || c == '\r' || c == '\n' || c == '\t' || c == '\a';
        if (!keep || b == 0x7F || (!utf8 && b >= 0x80 && b <= 0x9F)) c = '.';
    }
    return utf8 ? Cp850ToUtf8(safe) : safe;
}

Console::Console() {
    int fd = open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        fd_ = fd;
        own_ = true;
    }
}

Console::~Console() {
    if (own_) close(fd_);
}

}  // namespace qv::spy
