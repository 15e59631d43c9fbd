// TRIMSEL: copies a 7PLUS file up to its index marker.
//   TRIMSEL <dateiname.7mf> <zielname.ext>
// Exit status: 0 after a copy, 1 when a file cannot be opened, read or
// written, 2 for a wrong command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/Cp850.h"
#include "snip/MarkerCut.h"
#include "snip/OutputFile.h"

namespace {

constexpr int kExitCopied = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The program's own texts are code page 850 bytes.
constexpr const char* kBanner = "*** TRIMSEL/2  Version 13.8.1996\n";
constexpr const char* kUsage1 = "TRIMSEL/2 ist ein Zusatzprogramm zu Quorvalink/2 f\x81r OS/2\n";
constexpr const char* kUsage2 = "Aufruf: TRIMSEL <dateiname.7mf> <zielname.ext>\n";

// An interrupted copy must not leave its temporary file behind (SIGBUS: the
// mapped input was cut short under us).
volatile const char* gPendingTemp = nullptr;

extern "C" void OnSignal(int sig) {
    if (const char* temp = const_cast<const char*>(gPendingTemp)) ::unlink(temp);
    ::_exit(128 + sig);
}

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGBUS}) ::sigaction(sig, &sa, nullptr);
    // A closed console pipe must not stop the copy; a closed output pipe is a
    // failed write and reported as one.
    ::signal(SIGPIPE, SIG_IGN);
}

int OpenInput(const char* name) {
    int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::fputs(kBanner, stdout);
    if (argc < 3) {
        Print(qv::ToConsole(kUsage1));
        Print(qv::ToConsole(kUsage2));
        return kExitUsage;
    }
    const char* inName = argv[1];
    const char* outName = argv[2];
    std::printf("*** Data is read from  <%s>\n", inName);
    std::printf("*** Data is written to <%s>\n", outName);

    int in = OpenInput(inName);
    if (in < 0) {
        std::printf("*** %s not found.\a\n", inName);
        return kExitFailed;
    }
    InstallSignalHandlers();
    qv::snip::OutputFile out(outName);
    if (!out.Create(in)) {
        std::printf("\nCannot create %s.\n", outName);
        ::close(in);
        return kExitFailed;
    }
    gPendingTemp = out.PendingTemp();
    std::fflush(stdout);

    qv::snip::CutResult cut = qv::snip::CopyUpToMarker(in, out.Fd());
    ::close(in);
    int status = kExitCopied;
    switch (cut.status) {
        case qv::snip::CutResult::Status::Copied:
            gPendingTemp = nullptr;
            if (!out.Commit()) {
                std::printf("\nCannot write %s: %s.\n", outName, std::strerror(errno));
                status = kExitFailed;
            }
            break;
        case qv::snip::CutResult::Status::ReadFailed:
            std::printf("\nCannot read %s: %s.\n", inName, std::strerror(cut.error));
            status = kExitFailed;
            break;
        case qv::snip::CutResult::Status::WriteFailed:
            std::printf("\nCannot write %s: %s.\n", outName, std::strerror(cut.error));
            status = kExitFailed;
            break;
    }
    if (status != kExitCopied) {
        gPendingTemp = nullptr;
        out.Abort();
    }
    return status;
}
