#include "services/connecttext/ConnectText.h"

#include <cctype>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "link/HostCommands.h"
#include "link/TxQueue.h"

namespace qv {
namespace {

bool IsDisconnectLine(std::string_view line) {
    if (line.size() != 3) return false;
    return line[0] == '/' && line[1] == '/' &&
           std::toupper(static_cast<unsigned char>(line[2])) == 'D';
}

}  // namespace

ConnectTextPlan PlanConnectText(const StationRecord& record, int ctxActive,
                                std::string_view presentFile, std::string_view awayFile,
                                const std::function<bool(const std::string&)>& fileExists) {
    const std::string& own = record.Text('-');
    if (IsDisconnectLine(own)) return {ConnectTextAction::Disconnect, ""};
    switch (ctxActive) {
        case kCtxPresent:
            if (!own.empty() && fileExists(own)) return {ConnectTextAction::SendFile, own};
            return {ConnectTextAction::SendFile, std::string(presentFile)};
        case kCtxAway:
            return {ConnectTextAction::SendFile, std::string(awayFile)};
        default:
            return {};
    }
}

void SendConnectText(int channel,
                     const std::function<void(int channel, const std::string& file)>& sendFile) {
    if (!IsLinkChannel(channel)) return;
    const Settings& s = Cfg();
    const StationRecord& record = ChannelRecord(channel);
    ConnectTextPlan plan = PlanConnectText(record, s.CtxActive, s.CtxFileName1.view(),
                                           s.CtxFileName2.view(), FileExists);
    if (plan.action == ConnectTextAction::Disconnect) {
        SendHostCmd(channel, "D", true, AnsLog);
        return;
    }
    // A send the operator started already is not cut off by the greeting.
    if (plan.action == ConnectTextAction::SendFile && sendFile &&
        Channels().slot[channel].sendMode == 0)
        sendFile(channel, plan.file);
    if (s.InfPassiveQSO) {
        std::string text = Channels().slot[channel].statusText.c_str();
        text += "\r";
        if (!record.nameLine.empty())
            text += std::string(ResString(kResPassiveQsoName)) + ": " + record.nameLine;
        else
            text += ResString(kResPassiveQsoNoName);
        Ui().TimedInfoBox(ResString(kResPassiveQso), text, s.DlgTimeOut);
    }
    ArmConnectTextHold(channel);
}

}  // namespace qv
