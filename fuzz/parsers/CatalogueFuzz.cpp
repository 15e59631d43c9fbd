// Any bytes as a national text catalogue: loading never crashes, and every
// text the program formats is formatted without trusting the catalogue
// (a "%s" where a number belongs, a missing or extra conversion).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpEngine();
    static const std::string path = fuzz::ScratchFile("QV_N999.txt");
    fuzz::WriteScratch(path, data, size);
    LoadResourceCatalogueFile(path);
    for (const ResFormat& f : kResFormats) {
        const std::string s = FormatRes(f.id, {1, "N0CALL", 2, "text", 3});
        fuzz::Check(s.size() < 1 << 16);
    }
    for (int id : {kResIniCannotCreate, kResIniReadCaption, kResNationalId})
        fuzz::Check(ResString(id) != nullptr);
    return 0;
}
