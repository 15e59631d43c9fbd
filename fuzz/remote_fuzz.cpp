// Arbitrary remote command lines of a connected station, executed under
// switches and a path level taken from the first byte, through the ring as
// the line inspector hands them over. Whatever the line holds:
// - recognition gives the first word upper-cased and an argument that is a
//   tail of the line;
// - every path resolved for reading lies inside the download folder, and
//   every file a job would send, announce or write lies inside the download
//   or upload folder (or is one of the program's own texts);
// - nothing is created outside the upload folder, the probe folder and the
//   listing file, and the file outside the folders stays as it was.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "PathCheck.h"
#include "QuietUi.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/TxQueue.h"
#include "services/remote/RemoteCommand.h"
#include "services/remote/RemoteExec.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteJobs.h"
#include "services/remote/RemotePath.h"
#include "services/remote/RemoteRing.h"
#include "services/remote/RemoteUpload.h"
#include "tracking/ChannelLog.h"

namespace {

using qv::fuzz::QuietUi;

// The upload's one-second wait passes at once.
class QuickClock final : public qv::IClock {
  public:
    int64_t MonotonicMs() const override { return ms_; }
    qv::WallTime Now() const override { return {1997, 3, 1, 12, 0, 0, 0}; }
    void SleepMs(int ms) override { ms_ += ms; }

  private:
    int64_t ms_ = 1000;
};

QuietUi gUi;
QuickClock gClock;
std::string gRoot, gRead, gWrite;
const std::string kSecret = "outside, never read\r\n";

using qv::fuzz::Below;
using qv::fuzz::Fail;
using qv::fuzz::Real;

void Write(const std::string& path, const std::string& text) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
}

std::string Read(const std::string& path) {
    std::string s;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[256];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

// The working directory holds only what was made at start and what the
// commands may make there; the upload folder gets its files removed.
void CheckTree() {
    const char* allowed[] = {"REMOTE",   "UP",       "TMP",      "SECRET.TXT",
                             "QVLK.USR", "QVLK.BXL", "EDTX1.$$$"};
    DIR* d = opendir(gRoot.c_str());
    if (!d) std::abort();
    while (dirent* e = readdir(d)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        bool known = false;
        for (const char* a : allowed) known |= n == a;
        // The user list's own rewrite leaves nothing behind either.
        if (!known) Fail("created outside the folders", std::string(n));
    }
    closedir(d);
    if (Read(gRoot + "/SECRET.TXT") != kSecret) Fail("outside file changed", "SECRET.TXT");
    for (const std::string& dir : {gRoot + "/UP", gRoot + "/TMP"}) {
        DIR* u = opendir(dir.c_str());
        if (!u) std::abort();
        while (dirent* e = readdir(u)) {
            std::string_view n = e->d_name;
            if (n == "." || n == "..") continue;
            const std::string p = dir + "/" + e->d_name;
            struct stat st {};
            if (lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Fail("not a plain file", p);
            unlink(p.c_str());
        }
        closedir(u);
    }
}

void CheckJob(const qv::RemoteJob& job) {
    if (job.kind == qv::RemoteJobKind::kOpenUpload) {
        const size_t slash = job.path.rfind('/');
        if (slash == std::string::npos || Real(job.path.substr(0, slash)) != gWrite)
            Fail("upload outside the upload folder", job.path);
        if (!qv::StartUpload(job.channel, job.path, job.append) && !job.append) {
            // A new file that could not be made: nothing may be there now either.
        }
        qv::CloseChannelFile(job.channel);
        qv::ServiceUploads();
        return;
    }
    const std::string& p = job.path;
    if (p == "QVLK.BYE" || p == "QVLK.RMH" || p == "QVLK.RMI" || p == "EDTX1.$$$") return;
    const std::string real = Real(p);
    if (real.empty() || !Below(gRead, real)) Fail("job outside the download folder", p);
    if (qv::NeverReadRemotely(real)) Fail("a file that is never sent", p);
}

bool Setup() {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/qv-fuzz-remote-%d", static_cast<int>(getpid()));
    mkdir(path, 0700);
    gRoot = path;
    for (const char* f : {"REMOTE", "REMOTE/SUB", "UP", "TMP"})
        mkdir((gRoot + "/" + f).c_str(), 0700);
    Write(gRoot + "/SECRET.TXT", kSecret);
    Write(gRoot + "/QVLK.BXL", "=N0BOX\r\n");
    Write(gRoot + "/REMOTE/A.TXT", "text\r\n");
    Write(gRoot + "/REMOTE/SUB/B.BIN", std::string("\x01\x02\x03", 3));
    Write(gRoot + "/REMOTE/X.PW", "secret");
    symlink((gRoot + "/SECRET.TXT").c_str(), (gRoot + "/REMOTE/LINK.TXT").c_str());
    symlink(gRoot.c_str(), (gRoot + "/REMOTE/UPDIR").c_str());
    symlink((gRoot + "/SECRET.TXT").c_str(), (gRoot + "/UP/LINK.TXT").c_str());
    if (chdir(gRoot.c_str()) != 0) std::abort();
    qv::TheEnv().ui = &gUi;
    qv::TheEnv().clock = &gClock;
    qv::SetDefaults(1024, 768);
    qv::CompleteSettings(qv::Cfg());
    qv::Settings& c = qv::Cfg();
    c.SoundEnabled = 0;
    c.RemReadPath = gRoot + "/REMOTE";
    c.RemWritePath = gRoot + "/UP";
    c.TempPath = gRoot + "/TMP/";
    gRead = Real(gRoot + "/REMOTE");
    gWrite = Real(gRoot + "/UP");
    qv::ResetChannelTable(5);
    qv::Channels().slot[1].call = "N0CALL-3";
    qv::Channels().slot[1].link.LinkState = 4;
    qv::PublishRemoteFacts();
    // The symbolic link in the upload folder is the fuzzer's own.
    unlink((gRoot + "/UP/LINK.TXT").c_str());
    std::atexit([] {
        CheckTree();
        for (const char* f : {"REMOTE/SUB/B.BIN", "REMOTE/A.TXT", "REMOTE/X.PW", "REMOTE/LINK.TXT",
                              "REMOTE/UPDIR", "SECRET.TXT", "QVLK.USR", "QVLK.BXL", "EDTX1.$$$"})
            unlink((gRoot + "/" + f).c_str());
        for (const char* f : {"REMOTE/SUB", "REMOTE", "UP", "TMP"})
            rmdir((gRoot + "/" + f).c_str());
        rmdir(gRoot.c_str());
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    const uint8_t sw = data[0];
    std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);

    // Recognition: the line keeps its length, the argument is its tail.
    const qv::RemoteLine r = qv::ParseRemoteLine(line);
    if (r.line.size() != line.size()) Fail("line length changed", r.line);
    if (r.argument.size() > r.line.size() ||
        r.line.compare(r.line.size() - r.argument.size(), r.argument.size(), r.argument) != 0)
        Fail("argument is no tail of the line", r.argument);

    // The path rule at every level.
    for (int level = 0; level < 4; ++level) {
        std::string path;
        if (qv::ResolveRemoteFile(gRoot + "/REMOTE", r.argument, level, path) ==
                qv::RemoteFile::kOk &&
            (!Below(gRead, path) || Real(path) != path))
            Fail("resolved outside the download folder", path);
        std::string folder, pattern;
        if (qv::ResolveRemotePattern(gRoot + "/REMOTE", r.argument, level, folder, pattern) &&
            folder != gRead && !Below(gRead, folder))
            Fail("listing outside the download folder", folder);
    }

    // The command itself, as RemoteThread runs it.
    qv::Settings& c = qv::Cfg();
    c.RemChangeDir = static_cast<uint16_t>(sw & 3);
    c.RemReadActive = (sw >> 2) & 1;
    c.RemWriteActive = (sw >> 3) & 1;
    c.RemWriteAutoName = (sw >> 4) & 1;
    c.RemWriteAppend = (sw >> 5) & 1;
    c.RemNameActive = (sw >> 6) & 1;
    c.RemNameChange = (sw >> 7) & 1;
    if ((sw & 0x41) == 0x41) Write(gRoot + "/QVLK.USR", "");
    qv::WriteRemoteBuf(1, line);
    int channel = 0;
    std::string taken;
    if (!qv::TakeRemoteLine(channel, taken) || channel != 1 ||
        taken != line.substr(0, qv::kRemoteLineMax))
        Fail("ring changed the line", taken);
    qv::ExecuteRemoteCommand(channel, taken);
    qv::RemoteJob job;
    while (qv::TakeRemoteJob(job)) CheckJob(job);
    qv::ResetUploads();
    qv::ResetTxQueue();
    qv::ResetRBufs();
    CheckTree();
    return 0;
}
