#include "services/send/LineEnds.h"

namespace qv {

void LineEnds::Put(char c, std::string& out) {
    if (c == '\n') {
        // CR LF and a lone LF both end the line with one CR.
        heldCr_ = false;
        out += '\r';
        return;
    }
    if (heldCr_) out += '\r';
    heldCr_ = c == '\r';
    if (!heldCr_) out += c;
}

void LineEnds::Finish(std::string& out) {
    if (heldCr_) out += '\r';
    heldCr_ = false;
}

}  // namespace qv
