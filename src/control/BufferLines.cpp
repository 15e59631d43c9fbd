#include "control/BufferLines.h"

#include "core/ColourIndex.h"

namespace qv {
namespace {

bool IsReceivedColour(int c) {
    return c == kColRx || c == kColReadMark;
}

}  // namespace

int BufferLines::LineCount() const {
    return b_.HasSlots() ? b_.lastLine + 1 : 0;
}

bool BufferLines::Line(int index, std::string& text, bool& received) const {
    BufLine l;
    if (index < 0 || index >= LineCount() || !GetBufLine(b_, index, l)) return false;
    text.assign(l.view());
    received = IsReceivedColour(l.colours.colour1) ||
               (l.colours.switchColumn != 0 && IsReceivedColour(l.colours.colour2));
    return true;
}

}  // namespace qv
