#include "services/external/SevenPlusGen.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TempFiles.h"
#include "services/external/Launcher.h"
#include "services/send/GroupList.h"
#include "services/send/Macros.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct GenRun {
    int channel = 0;
    fs::file_time_type started{};
};
GenRun gRun;

bool IsPartFile(const std::string& name) {
    // "*.P*": the extension begins with P (7PLUS writes .P01 or .p01).
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && dot + 1 < name.size() &&
           (name[dot + 1] == 'P' || name[dot + 1] == 'p');
}

void UnwritableFile(const std::string& name) {
    Ui().ErrorBox(name, ResString(kResFileCreateFailed));
}

}  // namespace

std::string SevenPlusTransferList(const Settings& s, int channel) {
    std::string out = "@@top\r\n";
    out += "SEND " + s.p7plGenAdress.str();
    if (s.p7plGenLTimeFlg) out += " #" + std::to_string(s.p7plGenLTime);
    out += "\r\n" + s.p7plGenTitle.str() + s.p7plGenTitleExt.str() + "\r\n";
    out += "@@bottom\r\n";
    out += ExpandMacros(s.p7plGenFooter.view(), channel, kMaxGenFooter) + "\r\n";
    return out;
}

std::vector<std::string> SevenPlusGenArgs(const Settings& s, const std::string& source,
                                          const std::string& list) {
    std::vector<std::string> args{source};
    if (s.p7plGenLimitType == 1) {
        args.insert(args.end(), {"-sb", std::to_string(s.p7plGenLimitSize)});
    } else {
        args.insert(args.end(), {"-sp", std::to_string(s.p7plGenLimitAnz)});
    }
    args.insert(args.end(), {"-tb", list});
    if (s.p7plGenOverWrite) args.push_back("-y");
    return args;
}

bool SevenPlusGenSourceOk(const std::string& source) {
    std::error_code ec;
    if (source.empty() || !fs::is_regular_file(source, ec)) {
        Ui().ErrorBox(source, ResString(kResFileMissing));
        return false;
    }
    if (access(source.c_str(), R_OK) != 0) {
        Ui().ErrorBox(source, ResString(kResFileOpenFailed));
        return false;
    }
    return true;
}

int StartSevenPlusGen(const std::string& source, int channel) {
    const Settings& s = Cfg();
    gRun.channel = channel;
    const TempFile list = NextTempFile(s.TempPath.str());
    if (!ReplaceFileContents(list.full, SevenPlusTransferList(s, channel))) {
        UnwritableFile(list.full);
        return 0;
    }
    // The script of old made the folder first.
    const std::string dir = s.p7plGenPath.str();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    gRun.started = fs::file_time_type::clock::now();
    const int handle =
        StartProgram(s.p7plDecoder.str(), SevenPlusGenArgs(s, source, list.full), dir);
    StatusMsg("App Start", handle);
    if (handle)
        Programs().sevenPlusGen = handle;
    else
        Ui().ErrorBox(ResString(kResSevenPlusStartFailed), s.p7plDecoder.str());
    return handle;
}

void SevenPlusGenEnded() {
    const Settings& s = Cfg();
    if (!s.p7plGenXferList || !IsLinkChannel(gRun.channel)) return;
    const std::string dir = s.p7plGenPath.str();
    const auto since = gRun.started - std::chrono::seconds(1);
    std::vector<std::string> parts;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        std::error_code tec;
        if (!e.is_regular_file(tec) || !IsPartFile(name)) continue;
        if (e.last_write_time(tec) < since || tec) continue;
        parts.push_back(JoinPath(dir, name));
    }
    std::sort(parts.begin(), parts.end());
    std::vector<std::string> lines = ReadGroupList(gRun.channel);
    lines.insert(lines.end(), parts.begin(), parts.end());
    if (!WriteGroupList(gRun.channel, lines)) {
        UnwritableFile(GroupListName(gRun.channel));
        return;
    }
    Bus().Post(ChannelWindow(gRun.channel), WM_COMMAND, kCmdSendGroupList, 0);
}

}  // namespace qv
