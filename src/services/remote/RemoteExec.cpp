/*
 * Runs one remote command line from parsing to the closing reply. ExecuteRemoteCommand puts the
 * parsed line and a copy of the channel's facts into a Ctx, looks up the handler in kHandlers and
 * runs it. A handler answers through RemoteReply or queues a job for the main thread, and leaves
 * its result in Ctx::state. ClosingReply then turns every state but kHandled into a message, so a
 * handler that has given its own error text must leave kHandled behind.
 */
#include "services/remote/RemoteExec.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/NewFile.h"
#include "core/ReplaceFile.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TextFormat.h"
#include "core/TextOps.h"
#include "core/TimeTexts.h"
#include "link/HostCommands.h"
#include "services/capture/ReceivedName.h"
#include "services/lists/EntryFile.h"
#include "services/remote/RemoteCommand.h"
#include "services/remote/RemoteFacts.h"
#include "services/remote/RemoteHooks.h"
#include "services/remote/RemoteJobs.h"
#include "services/remote/RemoteListing.h"
#include "services/remote/RemotePath.h"
#include "services/remote/RemoteRing.h"
#include "services/remote/RemoteUpload.h"
#include "services/send/Macros.h"
#include "services/send/SendState.h"
#include "tracking/StatusText.h"

namespace qv {

namespace {

enum ReplyState { kHandled = 0, kNotEnabled = 1, kUnknown = 2, kBadArgument = 3 };

constexpr const char* kSeparator = "\r---------------------------------------------------\r";
constexpr size_t kEchoMax = 240;
constexpr size_t kNameMax = 80;

// What a handler works on. The facts are a copy taken once at the start, so they do not change
// while the command runs.
struct Ctx {
    int channel;
    RemoteLine cmd;
    RemoteChannelFacts facts;
    // Stays kUnknown when no handler is found, which produces the "not allowed" reply.
    int state = kUnknown;
};

std::string Prefix() {
    return kRemotePrefix;
}

std::string Res(int id) {
    return ResString(id);
}

// `expand` has macros in the text replaced while sending. The last field of the job, append,
// matters to uploads only.
void SendFile(const Ctx& c, const std::string& path, bool expand, bool disconnect = false) {
    QueueRemoteJob({RemoteJobKind::kTextSend, c.channel, path, expand, disconnect, false});
}

// --- the commands -----------------------------------------------------------

void Quit(Ctx& c) {
    // While a send is running the command is dropped without a word: nothing is queued, yet the
    // state says handled. Help and Info do the same.
    if (!SendRunning(c.channel)) SendFile(c, "QVLK.BYE", true, true);
    c.state = kHandled;
}

void Help(Ctx& c) {
    if (!SendRunning(c.channel)) SendFile(c, "QVLK.RMH", true);
    c.state = kHandled;
}

void Info(Ctx& c) {
    if (!SendRunning(c.channel)) SendFile(c, "QVLK.RMI", true);
    c.state = kHandled;
}

void Echo(Ctx& c) {
    // The added carriage return means that even an empty argument gets an answer.
    RemoteReply(c.channel, ExpandMacros(c.cmd.argument, c.channel, kEchoMax) + "\r");
    c.state = kHandled;
}

// Gives the chart index, 0 or 1. The argument "2" gives 1; "1", "7" or "abc" (atoi 0, minus 1) all
// end at 0. Without an argument the digit before the colon of the connect path decides, so "2:XYZ"
// gives 1 as well.
int PulsPort(const Ctx& c) {
    if (!Cfg().TNC3MultiPort) return 0;
    int port = 0;
    if (!c.cmd.argument.empty()) {
        port = std::atoi(c.cmd.argument.c_str()) - 1;
    } else {
        std::string_view path = c.facts.connectPath.view();
        port = path.size() > 1 && path[1] == ':' && path[0] >= '0' && path[0] <= '9'
                   ? path[0] - '0' - 1
                   : 0;
    }
    return port == 1 ? 1 : 0;
}

void Puls(Ctx& c) {
    const int port = PulsPort(c);
    // One copy of all facts, so the chart cannot be replaced by the main thread while it is being
    // sent.
    const RemoteFacts all = RemoteFactsAll();
    const Settings& s = Cfg();
    RemoteReply(c.channel, Res(kResRemPulsHeading) + kSeparator);
    RemoteReply(c.channel, all.pulsChart[static_cast<size_t>(port)].view());
    RemoteReply(c.channel, std::string(kSeparator) + Res(kResDate) + ": " + DateText() + " - " +
                               Res(kResTime) + ": " + TimeText() + "\r");
    std::string tail = "\r";
    char buf[160];
    if (s.TNC3MultiPort) {
        std::snprintf(buf, sizeof buf, " : %d\r", port + 1);
        tail += Res(kResRemPulsPort) + buf;
    }
    const std::string digi = port == 0 ? s.AQDdigi1.str() : s.AQDdigi2.str();
    if (!digi.empty()) tail += Res(kResRemPulsDigi) + ": " + digi + "\r";
    std::snprintf(buf, sizeof buf, ": %d cps (=> <M>)\r",
                  static_cast<int>(port == 0 ? s.Puls1MaxCps : s.Puls2MaxCps));
    tail += Res(kResRemPulsScale) + buf;
    // A PulsTimer of 30 shows 30 * 100 / 60.0 = 50.0 min. The divisor has to stay a floating-point
    // number, because %.1f expects a double.
    std::snprintf(buf, sizeof buf, ": %.1f min\r", s.PulsTimer * 100 / 60.0);
    tail += Res(kResRemPulsSpan) + buf;
    RemoteReply(c.channel, tail);
    c.state = kHandled;
}

void Ring(Ctx& c) {
    RemoteReply(c.channel, Res(kResRemRingReply));
    if (Cfg().SoundEnabled) TheRemoteHooks().playRingSound();
    c.state = kHandled;
}

// The hexadecimal stamp behind the argument's first character; 0 when none.
int64_t RttStamp(const std::string& arg) {
    // One character is the mark in front of the number, so at least one digit must follow it.
    if (arg.size() < 2) return 0;
    const char* p = arg.c_str() + 1;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(p, &end, 16);
    // strtoull would also take a sign or leading blanks; both are refused here, as is text without
    // any hexadecimal digit.
    if (end == p || *p == '-' || *p == '+' || *p == ' ') return 0;
    // Only 32 bits are accepted. A number too long for strtoull comes back as its maximum and is
    // refused here too. "$1A2B" gives 6699.
    return v > 0xFFFFFFFFull ? 0 : static_cast<int64_t>(v);
}

// Works in two passes. Without a stamp it sends the peer an echo command that holds "//RTT $" and
// the present time; a peer that echoes it sends that text back as a command, which arrives here
// with a stamp and is answered with the time elapsed. A stamp of 0 counts as none and starts a new
// round.
void Rtt(Ctx& c) {
    const int64_t stamp = RttStamp(c.cmd.argument);
    const int64_t now = TenthsOfYear();
    char buf[300];
    if (stamp != 0) {
        // Both times are in tenths of a second: a difference of 37 is shown as 3.7 sec.
        const double sec = static_cast<double>(TenthsBetween(stamp, now)) / 10.0;
        std::snprintf(buf, sizeof buf, "Quorvalink/2: %s:\r%s => %s => %s: %.1f sec\r",
                      ResString(kResRemRttText), c.facts.ownCall.c_str(), c.facts.call.c_str(),
                      c.facts.ownCall.c_str(), sec);
    } else {
        std::snprintf(buf, sizeof buf, "//E //RTT $%llX\r", static_cast<unsigned long long>(now));
    }
    RemoteReply(c.channel, buf);
    c.state = kHandled;
}

void Vers(Ctx& c) {
    // Set before the check, so a running send makes the command end silently instead of with an
    // error reply.
    c.state = kHandled;
    if (SendRunning(c.channel)) return;
    RemoteReply(c.channel, Prefix() + "Version " + kVersionText +
                               "\r  Packet Radio hostmode terminal for OS/2" +
                               "\r  Linux edition: Qt 6 windows, WA8DED hostmode\r");
    std::string arg = c.cmd.argument;
    if (FindNoCase(arg, "full")) {
        RemoteReply(c.channel, "\rQuorvalink/2 Library Versions:\r  QV_MMPM.DLL: " +
                                   std::string(TheRemoteHooks().soundLibraryVersion()) +
                                   "\r  QV_N***.DLL: " + Res(kResNationalId) + "\r");
    }
}

void Cstat(Ctx& c) {
    c.state = kHandled;
    if (SendRunning(c.channel)) return;
    const RemoteFacts all = RemoteFactsAll();
    std::string text =
        Prefix() + Res(kResRemChannelList) + " (" + DateText() + "  " + TimeText() + "):\r";
    // Slot 0 is left out of the list; slotCount is the first index behind the last slot.
    for (int ch = 1; ch < all.slotCount; ++ch) {
        const RemoteChannelFacts& f = all.channel[static_cast<size_t>(ch)];
        std::string call = f.reportedOwnCall.str();
        // Short calls are filled with blanks to 8 characters so that the dashes line up; longer
        // ones are not cut.
        if (call.size() < 8) call.resize(8, ' ');
        text += call + " - " + f.statusText.str() + "\r";
    }
    RemoteReply(c.channel, text);
}

// Shared by Cat and Read. Here a running send leads to the "not active" reply, unlike in Quit or
// Help, which stay silent.
bool ReadAllowed(const Ctx& c) {
    return Cfg().RemReadActive && !SendRunning(c.channel);
}

void Cat(Ctx& c) {
    if (!ReadAllowed(c)) {
        c.state = kNotEnabled;
        return;
    }
    c.state = kHandled;
    const std::string base = Cfg().RemReadPath.str();
    std::string folder, pattern;
    // An empty read path means there is no folder to offer. It is tested first, so the resolver is
    // not called with it.
    if (base.empty() ||
        !ResolveRemotePattern(base, c.cmd.argument, Cfg().RemChangeDir, folder, pattern)) {
        c.state = kBadArgument;
        return;
    }
    std::string text;
    const std::string file = ListingFileName(c.channel);
    // The listing file is written only after the folder could be listed; a failure of either step
    // gives the one error reply below.
    if (ListFolder(folder, pattern, c.cmd.argument.empty() ? "*" : c.cmd.argument, text) &&
        ReplaceFileContents(file, text)) {
        // Sent without macro expansion, so a file name that looks like a macro goes out as it is.
        SendFile(c, file, false);
    } else {
        RemoteReply(c.channel, "\r\aQuorvalink/2: //CAT error\r");
    }
}

void Read(Ctx& c) {
    if (!ReadAllowed(c)) {
        c.state = kNotEnabled;
        return;
    }
    c.state = kHandled;
    const std::string base = Cfg().RemReadPath.str();
    std::string path;
    // An empty read path is treated like a refused name and ends as a bad argument.
    const RemoteFile r = base.empty()
                             ? RemoteFile::kRefused
                             : ResolveRemoteFile(base, c.cmd.argument, Cfg().RemChangeDir, path);
    if (r == RemoteFile::kRefused) {
        c.state = kBadArgument;
        return;
    }
    // A missing file gets its own text here; the state stays kHandled, so no closing reply
    // follows.
    if (r == RemoteFile::kMissing) {
        RemoteReply(c.channel,
                    Prefix() + Res(kResRemFileNotFound) + ": " + c.cmd.argument + "\a\r");
        return;
    }
    // Binary sending is chosen either by the command ("//RB", "//RP") or by the file itself, so
    // "//READ" on a binary file also takes this way.
    if (c.cmd.binary || IsBinaryFile(path)) {
        QueueRemoteJob({RemoteJobKind::kBinaryRead, c.channel, path});
    } else {
        SendFile(c, path, false);
    }
}

// A name line from the air: printable, bounded.
std::string CleanNameLine(const std::string& text) {
    std::string out;
    // The cast keeps characters above 127: as negative char values they would fall below 32 and be
    // lost.
    for (char ch : text)
        if (static_cast<unsigned char>(ch) >= 32 && ch != 127) out += ch;
    if (out.size() > kNameMax) out.resize(kNameMax);
    return out;
}

void Name(Ctx& c) {
    // The user list has to exist already; the command does not start one.
    if (!Cfg().RemNameActive || !FileExists(kUserListFile)) {
        c.state = kNotEnabled;
        return;
    }
    const std::string name = CleanNameLine(c.cmd.argument);
    if (name.empty()) {
        c.state = kBadArgument;
        return;
    }
    c.state = kHandled;
    const std::string call = NormaliseCall(c.facts.call.view()).substr(0, 10);
    // A negative index means the call has no entry yet.
    const int index = FindEntry(call, kUserListFile, ListKind::User);
    bool ok = false;
    if (index < 0) {
        StationRecord r;
        r.call = call;
        r.kind = ListKind::User;
        r.nameLine = name;
        // The name is held twice, in nameLine and in the '!' text, and both are set together here
        // and in the change below.
        r.SetText('!', name);
        r.SetText('>', "//NAME - " + DateText() + " " + TimeText());
        ok = InsertToFile(r, kUserListFile) >= 0;
    } else if (Cfg().RemNameChange) {
        // The stored entry is loaded first so that its other data survives the change. If changes
        // are switched off or loading fails, `ok` stays false and the refusal is sent.
        StationRecord r;
        if (LoadEntry(index, kUserListFile, ListKind::User, r)) {
            r.nameLine = name;
            r.SetText('!', name);
            ok = ChangeEntry(index, r, kUserListFile);
        }
    }
    if (ok) {
        RemoteReply(c.channel, FormatRes(kResRemNameSaved, {std::string_view(name)}));
    } else {
        RemoteReply(c.channel,
                    Prefix() + "\a" + FormatRes(kResRemNameRefused, {std::string_view(call)}));
    }
}

// The upload folder: a real folder that is neither the program's working
// directory nor the folder offered for download.
bool WriteFolderUsable(std::string& folder) {
    const Settings& s = Cfg();
    // Both folders go through RealFolder before they are compared, so that the comparison does not
    // depend on how the settings spell them.
    folder = RealFolder(s.RemWritePath.str());
    if (folder.empty() || !CaptureDirAllowed(folder)) return false;
    // The download folder rules out a match only while reading is enabled.
    return !(s.RemReadActive && folder == RealFolder(s.RemReadPath.str()));
}

// The name can be created in TempPath: created when missing, then removed.
bool CreatableInTemp(const std::string& name) {
    const std::string probe = JoinPath(Cfg().TempPath.str(), name);
    // Something that already has this name shows that the name is possible, and it must not be
    // touched: the removal below is for the probe file created here.
    if (AnythingAt(probe)) return true;
    const int fd = CreateNewFile(probe);
    if (fd < 0) return false;
    ::close(fd);
    std::remove(probe.c_str());
    // The name passes only if the probe is really gone again.
    return !AnythingAt(probe);
}

// Checks the conditions, settles the file name, announces the start and leaves the opening to the
// main thread. Each early return sets the state for the closing reply.
void Write(Ctx& c) {
    const Settings& s = Cfg();
    std::string folder;
    if (!s.RemWriteActive || Channels().slot[static_cast<size_t>(c.channel)].captureOpen ||
        UploadRunning(c.channel) || !WriteFolderUsable(folder)) {
        c.state = kNotEnabled;
        return;
    }
    c.state = kHandled;
    std::string name = c.cmd.argument;
    // A name that is not allowed is not an error: it is cleared and replaced by the automatic one,
    // with a notice. A missing name is replaced without a notice unless automatic names are
    // switched on.
    const bool dropped = !name.empty() && !RemotePathAllowed(name, 0);
    if (dropped) name.clear();
    if (s.RemWriteAutoName || dropped)
        RemoteReply(c.channel, Prefix() + Res(kResRemAutoName) + "\a");
    if (s.RemWriteAutoName || name.empty()) name = NormaliseCall(c.facts.call.view()) + ".TXT";
    const std::string target = folder + "/" + name;
    const bool exists = AnythingAt(target);
    // An existing target is accepted only when appending is enabled and it is a regular file.
    if (!IsPlainFileName(name) || !CreatableInTemp(name) || (exists && !s.RemWriteAppend) ||
        (exists && !RegularFileAt(target))) {
        // The closing reply quotes the argument, so it has to hold the name that was really tried.
        c.cmd.argument = name;
        c.state = kBadArgument;
        return;
    }
    RemoteReply(c.channel, Prefix() + FormatRes(kResRemWriteStart, {std::string_view(name)}));
    if (exists) RemoteReply(c.channel, Res(kResRemWriteAppend));
    // Holds this thread for a second after the start message; the job that opens the file is
    // queued only then.
    Clock().SleepMs(1000);
    // The last field selects appending, and `exists` is true here only if appending is enabled.
    QueueRemoteJob({RemoteJobKind::kOpenUpload, c.channel, target, false, false, exists});
}

void Wprg(Ctx& c) {
    // Only reports the AutoBin setting and changes nothing.
    RemoteReply(c.channel, Prefix() + Res(Cfg().AutoBinActive ? kResRemWprgOn : kResRemWprgOff));
    c.state = kHandled;
}

void Disc(Ctx& c) {
    // Goes straight to the host, even during a send; Quit instead leaves the disconnect to its
    // text send.
    SendHostCmd(c.channel, "D", false, AnsLog);
    c.state = kHandled;
}

using Handler = void (*)(Ctx&);

struct Entry {
    RemoteCmd cmd;
    Handler run;
};

// Searched by command, so the order is free. A command without an entry here is answered as
// unknown even if the parser recognises it.
constexpr Entry kHandlers[] = {
    {RemoteCmd::kQuit, Quit}, {RemoteCmd::kHelp, Help},   {RemoteCmd::kInfo, Info},
    {RemoteCmd::kEcho, Echo}, {RemoteCmd::kPuls, Puls},   {RemoteCmd::kRing, Ring},
    {RemoteCmd::kRtt, Rtt},   {RemoteCmd::kVers, Vers},   {RemoteCmd::kCstat, Cstat},
    {RemoteCmd::kCat, Cat},   {RemoteCmd::kRead, Read},   {RemoteCmd::kName, Name},
    {RemoteCmd::kWprg, Wprg}, {RemoteCmd::kWrite, Write}, {RemoteCmd::kDisc, Disc},
};

void ClosingReply(const Ctx& c) {
    int id = 0;
    // The whole line is quoted by default; a bad argument quotes the argument alone, which Write
    // may have replaced.
    const std::string* what = &c.cmd.line;
    switch (c.state) {
        case kNotEnabled:
            id = kResRemNotActive;
            break;
        case kUnknown:
            id = kResRemNotAllowed;
            break;
        case kBadArgument:
            id = kResRemBadName;
            what = &c.cmd.argument;
            break;
        default:
            return;
    }
    RemoteReply(c.channel, Prefix() + Res(id) + " <" + *what + ">\a\r");
}

}  // namespace

void RemoteReply(int channel, std::string_view text) {
    // Empty text is dropped, such as a throughput chart that has not been set yet.
    if (!text.empty()) SendHostDataChunked(channel, text, true);
}

void ExecuteRemoteCommand(int channel, std::string_view line) {
    // Other channels are ignored without a reply.
    if (!IsLinkChannel(channel)) return;
    // The line is cut to kRemoteLineMax before it is parsed, which also bounds what the closing
    // reply quotes.
    Ctx c{channel, ParseRemoteLine(line.substr(0, kRemoteLineMax)), RemoteFactsOf(channel)};
    for (const Entry& e : kHandlers) {
        if (e.cmd != c.cmd.cmd) continue;
        // Logged before the handler runs, so refused commands show up too, but unknown ones do
        // not.
        StatusMsg(std::string("Remote: ") + RemoteCmdName(e.cmd), channel);
        e.run(c);
        break;
    }
    ClosingReply(c);
}

}  // namespace qv
