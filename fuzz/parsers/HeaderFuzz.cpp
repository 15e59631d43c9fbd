// Monitor headers into the heard list's key and record, and received lines
// into the 7PLUS header parser: nothing may crash, the parsed fields keep
// their widths and ranges, and a header's key does not depend on case.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "core/SevenPlusHeader.h"
#include "display/HeardList.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUpEngine();
    std::string text(reinterpret_cast<const char*>(data), size);

    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    fuzz::Check(HeardKey(text) == HeardKey(upper));
    HeardList list;
    list.Record(text, {1997, 3, 1, 9, 5, 7, 0}, (size & 1) != 0);
    std::string c1, c2;
    list.Select(0);
    list.Calls(c1, c2);
    fuzz::Check(c1.size() <= 12 && c2.size() <= 12);

    const SevenPlusHeader h = ParseSevenPlusHeader(text);
    if (h.valid) {
        fuzz::Check(h.fileName.size() <= 12 && h.baseName.size() <= 9);
        fuzz::Check(h.partNumber >= 0 && h.partNumber <= 999);
        fuzz::Check(h.partCount >= 0 && h.partCount <= 999);
    } else {
        fuzz::Check(h.fileName.empty() && h.baseName.empty());
    }
    return 0;
}
