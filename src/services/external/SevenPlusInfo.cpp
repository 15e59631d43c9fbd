#include "services/external/SevenPlusInfo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/SevenPlusHeader.h"
#include "core/StatusMsg.h"
#include "core/TimeTexts.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/external/Launcher.h"
#include "services/external/ProgramArgs.h"

namespace qv {
namespace {

constexpr int kHeaderSearchLines = 20;
constexpr std::string_view kSevenPlusTag = "go_7+.";

// The "go_7+." line among the first lines of a file.
SevenPlusHeader HeaderOf(const std::string& path, int maxLines) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int n = 0; n < maxLines && std::getline(in, line); ++n) {
        if (line.find(kSevenPlusTag) == std::string::npos) continue;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return ParseSevenPlusHeader(line);
    }
    return {};
}

int Started(int handle) {
    StatusMsg("App Start", handle);
    if (handle)
        Programs().sevenPlusInfo = handle;
    else
        Ui().ErrorBox("7PLUS", ResString(kResSevenPlusStartFailed));
    return handle;
}

}  // namespace

bool SevenPlusSet::AllPresent() const {
    return !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const SevenPlusPart& p) {
        return p.state != PartState::Missing && p.state != PartState::Receiving;
    });
}

std::string SevenPlusPartName(std::string_view base, int part, int count) {
    if (count == 1) return std::string(base) + ".7PL";
    char ext[8];
    std::snprintf(ext, sizeof ext, ".P%02X", part & 0xFF);
    return std::string(base) + ext;
}

SevenPlusSet ReadSevenPlusSet(const std::string& dir, const std::string& base, int count,
                              SevenPlusRx rx) {
    SevenPlusSet set;
    set.dir = dir;
    set.baseName = base;
    set.partCount = std::clamp(count, 1, kMaxSevenPlusParts);
    for (int i = 1; i <= set.partCount; ++i) {
        SevenPlusPart p;
        p.number = i;
        p.fileName = SevenPlusPartName(base, i, set.partCount);
        const std::string path = JoinPath(dir, p.fileName);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            p.size = static_cast<int64_t>(std::filesystem::file_size(path, ec));
            FileDate d;
            FileTime t;
            if (GetFileDateTime(path, d, t)) {
                const WallTime w{d.year + 1900, d.month, d.day, t.hours, t.minutes, t.seconds, 0};
                p.date = DateText(w);
                p.time = TimeText(w);
            }
            const SevenPlusHeader h = HeaderOf(path, kHeaderSearchLines);
            p.state =
                h.valid && h.sizeEstimate == p.size ? PartState::Complete : PartState::Incomplete;
            if (i == 1 && h.valid) set.headerFile = h.fileName;
        }
        if (i == rx.part) {
            p.state = PartState::Receiving;
            p.size = rx.bytes;
        }
        set.parts.push_back(p);
    }
    return set;
}

bool SevenPlusSetOfFile(const std::string& path, std::string& dir, std::string& base, int& count) {
    std::ifstream probe(path, std::ios::binary);
    if (!probe) return false;
    const SevenPlusHeader h = HeaderOf(path, 1 << 20);
    if (!h.valid || h.partCount < 1) return false;
    const std::filesystem::path p(path);
    dir = p.parent_path().string();
    const std::string name = p.filename().string();
    base = name.substr(0, name.find('.'));
    count = h.partCount;
    return true;
}

bool SevenPlusIsPicture(const SevenPlusSet& set) {
    return !set.parts.empty() && set.parts[0].state != PartState::Missing &&
           FileNameMatches(set.headerFile, Cfg().PicFileExt.view());
}

int StartSevenPlusDecoder(const SevenPlusSet& set) {
    const Settings& s = Cfg();
    const std::string dirBase = JoinPath(set.dir, set.baseName);
    return Started(StartProgram(
        s.p7plDecoder.str(), ExpandTemplate(s.p7plDecParam.str().substr(0, kMaxParamText), dirBase),
        set.dir));
}

int StartSevenPlusPicture(const SevenPlusSet& set) {
    const Settings& s = Cfg();
    const std::vector<std::string> args{JoinPath(set.dir, set.baseName), set.baseName,
                                        set.headerFile, s.p7plPicViewer.str(),
                                        s.p7plPicParam.str()};
    return Started(StartProgram(s.p7plPicRexx.str(), args, set.dir));
}

}  // namespace qv
