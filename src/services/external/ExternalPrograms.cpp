#include "services/external/ExternalPrograms.h"

#include <filesystem>
#include <vector>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"
#include "platform/Module.h"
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

// What a URL carries as it stands: the unreserved characters of RFC 3986,
// and "/" in a path; everything else as %XX.
std::string PercentEncoded(std::string_view text, bool path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           (path && c == '/');
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The help document: the name as it stands when it has an extension, else
// with ".html" or ".htm"; relative names in the working folder, then beside
// the program.
std::string FindHelpDocument(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path p(name);
    std::vector<std::string> names{name};
    if (!p.has_extension()) names = {name + ".html", name + ".htm", name};
    std::vector<fs::path> dirs{fs::path()};
    if (p.is_relative()) dirs.push_back(fs::path(ExecutableDir()));
    for (const fs::path& dir : dirs) {
        for (const std::string& n : names) {
            std::error_code ec;
            const fs::path candidate = dir.empty() ? fs::path(n) : dir / n;
            if (fs::is_regular_file(candidate, ec)) return fs::absolute(candidate, ec).string();
        }
    }
    return {};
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

std::string HelpViewerArg(std::string_view helpName, std::string_view topic) {
    const std::string name(helpName.substr(0, kMaxHelpFile));
    const std::string fragment =
        topic.empty() ? std::string() : "#" + PercentEncoded(topic.substr(0, kMaxHelpTopic), false);
    if (name.find("://") != std::string::npos)
        return name.find('#') == std::string::npos ? name + fragment : name;
    const std::string document = name.empty() ? std::string() : FindHelpDocument(name);
    if (document.empty()) return {};
    return "file://" + PercentEncoded(document, true) + fragment;
}

int StartHelpViewer() {
    const std::string name = Cfg().HelpName.str();
    const std::string arg = HelpViewerArg(name, HelpTopic());
    if (arg.empty()) {
        StatusMsg("App Start", 0);
        Ui().ErrorBox(name, ResString(kResFileMissing));
        return 0;
    }
    return Started(StartProgram(kHelpViewer, {arg}), Programs().help, kResViewerCaption,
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
