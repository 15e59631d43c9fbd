// The greeting sent by itself when another station connects to us: the
// station's own text (its user-list "-" line), the text for the operator
// present (CtxFileName1) or away (CtxFileName2); "//D" in the "-" line
// disconnects the station at once instead.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "services/lists/StationRecord.h"

namespace qv {

enum CtxMode : int { kCtxOff = 0, kCtxPresent = 1, kCtxAway = 2 };

enum class ConnectTextAction { Nothing, Disconnect, SendFile };

struct ConnectTextPlan {
    ConnectTextAction action = ConnectTextAction::Nothing;
    std::string file;
};

// What the connect text procedure does for the station.
ConnectTextPlan PlanConnectText(const StationRecord& record, int ctxActive,
                                std::string_view presentFile, std::string_view awayFile,
                                const std::function<bool(const std::string&)>& fileExists);

// The procedure for a connect judged passive: the plan carried out ("D" as a
// host command with echo; a file through sendFile, the quiet text send with
// macros; not while a send runs on the channel), the passive-QSO information box with
// InfPassiveQSO, and the connect-text hold counter set to CntNoCTEXT.
void SendConnectText(int channel,
                     const std::function<void(int channel, const std::string& file)>& sendFile);

}  // namespace qv
