// Feeds arbitrary bytes to the three readers of the configuration file, then
// writes the settings and reads them back: whatever was read, the file the
// writer makes must read again without a single complaint.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"

namespace {

// Turns fuzz input into settings and checks that they survive a round trip. Each input is written
// to a temporary file and goes through the three readers, with the channel table and defaults set
// up in between. The result is then written to a second file and read back, and the run aborts if
// that read fails or raises a message box, which this class counts.
class CountingUi final : public qv::IUi {
  public:
    int boxes = 0;
    qv::UiAnswer MessageBox(const std::string&, const std::string&, qv::UiButtons,
                            qv::UiIcon) override {
        ++boxes;
        return qv::UiAnswer::Ok;
    }
    void TimedInfoBox(const std::string&, const std::string&, int) override {}
    bool FileOpenDialog(std::string&, const std::string&, const std::string&,
                        const std::string&) override {
        return false;
    }
    bool FileSaveDialog(std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

CountingUi gUi;

// The process id keeps fuzzers running side by side off each other's files.
std::string TempPath(const char* tag) {
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/qv-fuzz-%d-%s", static_cast<int>(getpid()), tag);
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string in = TempPath("in.ini");
    static const std::string out = TempPath("out.ini");
    // The static initialiser registers the removal once per process, not once per input.
    static const bool cleanup = [] {
        std::atexit([] {
            std::remove(in.c_str());
            std::remove(out.c_str());
        });
        return true;
    }();
    (void)cleanup;
    qv::TheEnv().ui = &gUi;
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    int slots = 0;
    // The channel count comes first because the table is sized from it before the settings are
    // read.
    qv::ReadIniChannelAnz(in, slots);
    qv::ResetChannelTable(slots);
    qv::SetDefaults(1280, 1024);
    qv::ReadIni(in);
    qv::ReadIniWinPos(in);
    qv::InitChannelTableFromSettings();

    qv::Cfg().BackupIni = 0;
    qv::WriteIni(out);
    // Complaints about the raw input are allowed, so counting starts afresh before the written
    // file is read.
    gUi.boxes = 0;
    if (!qv::ReadIni(out) || gUi.boxes != 0) std::abort();
    return 0;
}
