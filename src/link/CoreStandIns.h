// Status log and resource texts as the link sees them. They forward to the
// core's StatusMsg and ResString; the observer lets tests see every status
// message the link writes.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace qv {

void LinkStatusMsg(std::string_view text, int code);
std::string LinkResString(int id);

// Called with every status message of the link (tests); empty to stop.
void SetLinkStatusObserver(std::function<void(std::string_view, int)> observer);

}  // namespace qv
