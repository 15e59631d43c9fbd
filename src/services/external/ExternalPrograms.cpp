#include "services/external/ExternalPrograms.h"

#include <vector>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"
#include "services/external/Launcher.h"
#include "services/external/ProgramArgs.h"

namespace qv {
namespace {

constexpr size_t kMaxHelpFile = 50;
constexpr size_t kMaxHelpTopic = 30;
constexpr size_t kMaxCall = 9;

int Started(int handle, int& slot, int caption, int text) {
    StatusMsg("App Start", handle);
    if (handle)
        slot = handle;
    else
        Ui().ErrorBox(ResString(caption), ResString(text));
    return handle;
}

// Letters, digits and "-" of a call from a heard header, upper case.
std::string CallOnly(std::string_view call) {
    std::string out;
    for (char c : call) {
        if (out.size() >= kMaxCall) break;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-') out += c;
    }
    return out;
}

int StartInConsole(const std::vector<std::string>& args) {
    std::vector<std::string> all{"-e", Cfg().QspyFileName.str()};
    all.insert(all.end(), args.begin(), args.end());
    return StartProgram(kConsoleHost, all);
}

}  // namespace

std::string& HelpTopic() {
    static std::string topic;
    return topic;
}

int StartHelpViewer() {
    std::vector<std::string> args{Cfg().HelpName.str().substr(0, kMaxHelpFile)};
    if (!HelpTopic().empty()) args.push_back(HelpTopic().substr(0, kMaxHelpTopic));
    return Started(StartProgram(kHelpViewer, args), Programs().help, kResViewerCaption,
                   kResViewerFailed);
}

int StartQspy() {
    const std::string params = Cfg().QspyParameter.str().substr(0, kMaxParamText);
    return Started(StartInConsole(SplitWords(params)), Programs().spy, kResQspyCaption,
                   kResAppStartFailed);
}

std::vector<std::string> QspyCallArgs(std::string_view call1, std::string_view call2) {
    const std::string a = CallOnly(call1), b = CallOnly(call2);
    if (a.empty() || b.empty()) return {};
    const std::string log = Cfg().QspyLongParam ? a + "_" + b + ".LOG" : a + ".LOG";
    return {a, b, log};
}

int StartQspyForCalls(std::string_view call1, std::string_view call2) {
    const std::vector<std::string> args = QspyCallArgs(call1, call2);
    if (args.empty()) return Started(0, Programs().spy, kResQspyCaption, kResAppStartFailed);
    if (!Cfg().MonPipeActive) {
        Cfg().MonPipeActive = 1;
        StartMonPipeServer();
    }
    return Started(StartInConsole(args), Programs().spy, kResQspyCaption, kResAppStartFailed);
}

int MapCommand() {
    if (Programs().map) {
        MapShowAt(nullptr);
        return Programs().map;
    }
    const std::string params = Cfg().MapParameter.str().substr(0, kMaxParamText);
    return Started(StartProgram(Cfg().MapExeFileName.str(), SplitWords(params)), Programs().map,
                   kResMapCaption, kResAppStartFailed);
}

}  // namespace qv
