// Arbitrary received bytes through the line inspector of a link channel, as
// the frame receiver feeds them (inspector first, then the AutoBin byte),
// under switches taken from the first byte, and the same bytes as an AutoBin
// header. Whatever arrives, nothing may be written outside the capture
// folders of a temporary working directory, and a parsed header must hold a
// plain name and a length of 1..99999999.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "QuietUi.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/RBuf.h"
#include "link/TxQueue.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/FileSlot.h"
#include "services/capture/LineInspector.h"
#include "services/capture/ReceivedName.h"

namespace {

using qv::fuzz::QuietUi;
QuietUi gUi;

constexpr const char* kFolders[] = {"7PLUS", "GTX", "AUTOBIN"};

std::string gRoot;

// Every entry of the root must be one of the capture folders; with clear,
// their files are removed (every so many inputs: files left meanwhile take
// the backup and refusal paths).
void CheckAndClear(bool clear) {
    DIR* root = opendir(gRoot.c_str());
    if (!root) std::abort();
    while (dirent* e = readdir(root)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        // libFuzzer's own artifacts land in the working directory too.
        if (n.starts_with("slow-unit-") || n.starts_with("crash-") || n.starts_with("timeout-") ||
            n.starts_with("oom-") || n.starts_with("leak-"))
            continue;
        bool known = false;
        for (const char* f : kFolders) known |= n == f;
        if (!known) {
            std::fprintf(stderr, "written outside the capture folders: %s\n", e->d_name);
            std::abort();
        }
    }
    closedir(root);
    if (!clear) return;
    for (const char* f : kFolders) {
        std::string dir = gRoot + "/" + f;
        DIR* d = opendir(dir.c_str());
        if (!d) std::abort();
        while (dirent* e = readdir(d)) {
            std::string_view n = e->d_name;
            if (n == "." || n == "..") continue;
            struct stat st {};
            std::string path = dir + "/" + e->d_name;
            if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) std::abort();
            unlink(path.c_str());
        }
        closedir(d);
    }
}

bool Setup() {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/qv-fuzz-capture-%d", static_cast<int>(getpid()));
    mkdir(path, 0700);
    gRoot = path;
    for (const char* f : kFolders) mkdir((gRoot + "/" + f).c_str(), 0700);
    if (chdir(gRoot.c_str()) != 0) std::abort();
    qv::TheEnv().ui = &gUi;
    qv::SetDefaults(1024, 768);
    qv::CompleteSettings(qv::Cfg());
    qv::Settings& c = qv::Cfg();
    c.SoundEnabled = 0;
    c.p7plPath = gRoot + "/7PLUS";
    c.GtxPath = gRoot + "/GTX";
    c.AutoBinPath = gRoot + "/AUTOBIN";
    qv::ResetChannelTable(5);
    std::atexit([] {
        for (int ch = 1; ch < qv::SlotCount(); ++ch) qv::CloseCapture(ch);
        CheckAndClear(true);
        for (const char* f : kFolders) rmdir((gRoot + "/" + f).c_str());
        rmdir(gRoot.c_str());
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;

    // The header parser on its own.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::ParsedAutoBinHeader h = qv::ParseAutoBinHeader(text, data[0] % 11);
    if (h.result == qv::AutoBinParse::kOk &&
        (h.length < 1 || h.length > 99999999 || h.name.empty() ||
         h.name.find_first_of("/\\:") != std::string::npos))
        std::abort();

    // The inspector under switches from the first byte.
    qv::Settings& c = qv::Cfg();
    const uint8_t sw = data[0];
    c.LineLen[1] = static_cast<uint8_t>(sw & 1 ? 255 : (sw & 2 ? 0 : 12));
    c.p7plBackup = (sw >> 2) & 1;
    c.GtxBackup = (sw >> 3) & 1;
    c.AutoBinBackup = (sw >> 4) & 1;
    c.AutoBinSendName = (sw >> 5) & 1;
    c.LogExpCR = (sw >> 6) & 1;
    qv::Channels().slot[1].sendMode = static_cast<uint8_t>(sw & 0x80 ? 5 : 0);
    for (size_t i = 1; i < size; ++i) {
        qv::InspectResult r = qv::InspectByte(1, data[i]);
        if (qv::Channels().slot[1].autoBinActive && !r.autoBinStarted)
            qv::WriteAutoBinByte(1, data[i]);
        if (qv::PartialLine(1).size() >= qv::kLineBufSize) std::abort();
        if (data[i] == 0xFF) qv::RequestFlushLine(1);
    }
    qv::RequestCaptureAbort(1);
    qv::DiscardPartialLine(1);
    qv::Channels().slot[1].sendMode = 0;
    qv::ResetTxQueue();
    qv::ResetRBufs();
    static unsigned inputs = 0;
    CheckAndClear(++inputs % 1000 == 0);
    return 0;
}
