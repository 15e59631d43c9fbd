// The fast half of the remote fuzzing: recognition, the argument, the name
// rule and the resolution of read and listing paths for any line, at every
// level, against a download folder with links that point out of it. No
// command is executed (fuzz_remote does that, more slowly).
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PathCheck.h"
#include "services/remote/RemoteCommand.h"
#include "services/remote/RemotePath.h"

namespace {

// gRead is the result of Real for the REMOTE folder below gRoot, so the checks compare resolved
// paths with a resolved folder.
std::string gRoot, gRead;

using qv::fuzz::Below;
using qv::fuzz::Fail;
using qv::fuzz::Real;

void Touch(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

bool Setup() {
    char path[64];
    // The process id keeps fuzzers running side by side out of each other's tree, which each
    // removes at exit.
    std::snprintf(path, sizeof path, "/tmp/qv-fuzz-remote-parse-%d", static_cast<int>(getpid()));
    mkdir(path, 0700);
    gRoot = path;
    for (const char* f : {"REMOTE", "REMOTE/SUB"}) mkdir((gRoot + "/" + f).c_str(), 0700);
    for (const char* f : {"SECRET.TXT", "REMOTE/A.TXT", "REMOTE/SUB/B.TXT", "REMOTE/K.PW"})
        Touch(gRoot + "/" + f);
    // Three ways out without "..": a link to a file, one to the folder above and one to the file
    // system root. UP/SECRET.TXT, for example, starts inside REMOTE but names the file outside it.
    symlink((gRoot + "/SECRET.TXT").c_str(), (gRoot + "/REMOTE/LINK.TXT").c_str());
    symlink(gRoot.c_str(), (gRoot + "/REMOTE/UP").c_str());
    symlink("/", (gRoot + "/REMOTE/ROOT").c_str());
    if (chdir(gRoot.c_str()) != 0) std::abort();
    gRead = Real(gRoot + "/REMOTE");
    // Links and files go first because rmdir takes only empty folders, and SUB goes before REMOTE
    // for the same reason. unlink removes a link itself, never its target.
    std::atexit([] {
        for (const char* f : {"REMOTE/LINK.TXT", "REMOTE/UP", "REMOTE/ROOT", "REMOTE/K.PW",
                              "REMOTE/SUB/B.TXT", "REMOTE/A.TXT", "SECRET.TXT"})
            unlink((gRoot + "/" + f).c_str());
        for (const char* f : {"REMOTE/SUB", "REMOTE"}) rmdir((gRoot + "/" + f).c_str());
        rmdir(gRoot.c_str());
    });
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::string_view line(reinterpret_cast<const char*>(data), size);
    const qv::RemoteLine r = qv::ParseRemoteLine(line);
    if (r.line.size() != line.size()) Fail("line length changed", r.line);
    // The size test comes first so that the subtraction cannot wrap. A line of 12 characters with
    // an argument of 5 is compared from offset 7; an empty argument always passes.
    if (r.argument.size() > r.line.size() ||
        r.line.compare(r.line.size() - r.argument.size(), r.argument.size(), r.argument) != 0)
        Fail("argument is no tail of the line", r.argument);
    if (r.binary && r.cmd != qv::RemoteCmd::kRead) Fail("binary flag on another command", r.line);
    if (r.cmd != qv::RemoteCmd::kUnknown && !r.line.starts_with("//"))
        Fail("recognised without //", r.line);
    // Level 0 must refuse separators and levels 0 and 1 must refuse "..". For levels 2 and 3 only
    // the checks on the resolved result below apply.
    for (int level = 0; level < 4; ++level) {
        const bool allowed = qv::RemotePathAllowed(r.argument, level);
        if (level == 0 && allowed && r.argument.find_first_of("/\\:") != std::string::npos)
            Fail("separator at level 0", r.argument);
        if (level < 2 && allowed && r.argument.find("..") != std::string::npos)
            Fail("two points below level 2", r.argument);
        std::string path;
        const qv::RemoteFile f = qv::ResolveRemoteFile(gRoot + "/REMOTE", r.argument, level, path);
        // The rule runs one way: a resolved name must have been allowed, but an allowed name may
        // still fail to resolve, for instance when no such file exists.
        if (f == qv::RemoteFile::kOk) {
            if (!allowed) Fail("resolved a refused name", r.argument);
            // Real must leave the path unchanged, so a result that still runs through a link fails
            // even if its text lies below gRead.
            if (!Below(gRead, path) || Real(path) != path) Fail("resolved outside", path);
            if (path.ends_with(".PW")) Fail("password file", path);
        }
        std::string folder, pattern;
        if (qv::ResolveRemotePattern(gRoot + "/REMOTE", r.argument, level, folder, pattern)) {
            // Unlike a file, a listing may name the download folder itself.
            if (folder != gRead && !Below(gRead, folder)) Fail("listing outside", folder);
            if (pattern.find('/') != std::string::npos) Fail("pattern with a folder", pattern);
        }
    }
    return 0;
}
