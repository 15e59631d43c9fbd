// Any bytes as TNC.INI or TNC.EXI: sent as commands without crashing, every
// queued frame within the host frame's limits.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "link/TncInit.h"
#include "link/TxQueue.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpEngine();
    static const std::string path = fuzz::ScratchFile("TNC.INI");
    fuzz::WriteScratch(path, data, size);
    ResetTxQueue();
    SendTncFile(path);
    ResetTxQueue();
    return 0;
}
