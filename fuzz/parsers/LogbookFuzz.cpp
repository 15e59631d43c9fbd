// Any bytes as QVLK.LOG: the start-up check, the open-entry lookup and a
// connect and its disconnect must neither crash nor lose what was there (the
// file only ever grows or has a close time written into an entry).
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "tracking/Logbook.h"
#include "tracking/StatusText.h"

using namespace qv;

namespace {

long SizeOf(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpEngine();
    static const std::string path = fuzz::ScratchFile("QVLK.LOG");
    SetLogbookPath(path);
    fuzz::WriteScratch(path, data, size);
    const int channel = size ? 1 + data[0] % (SlotCount() - 1) : 1;
    CheckLog();
    LogHasOpenEntry(channel, "N0CALL");
    fuzz::Check(SizeOf(path) >= static_cast<long>(size));
    WriteLogEntry(channel, "N0AAA", " - ", "(1) CONNECTED to N0CALL", kEvConnected);
    WriteLogEntry(channel, "N0AAA", " - ", "(1) DISCONNECTED fm N0CALL", kEvDisconnected);
    fuzz::Check(SizeOf(path) >= static_cast<long>(size));
    return 0;
}
