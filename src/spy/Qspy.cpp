// QSPY (Quorspy/2): follows the conversation of two stations through the
// monitor socket of QVLK and writes it to the console and a log file.
//
//   QSPY [fmcall [tocall [logfile]]]     missing ones are asked for
//   QSPY ?  or  QSPY h                   usage
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "platform/Cp850.h"
#include "platform/MonitorRecord.h"
#include "platform/PipePath.h"
#include "spy/MonitorClient.h"
#include "spy/QsoFilter.h"
#include "spy/SpyConsole.h"

namespace qv::spy {
namespace {

constexpr size_t kMaxCall = 12;
constexpr const char* kYellow = "\033[33;40m";
constexpr const char* kNormal = "\033[0;m";
constexpr const char* kNullDevice = "/dev/null";
// Blank, then the shades and the block of code page 850.
constexpr unsigned char kSpinner[8] = {' ', 0xB0, 0xB1, 0xB2, 0xDB, 0xB2, 0xB1, 0xB0};

void PrintUsage() {
    static const char* const kLines[] = {
        "Quorspy/2 ist ein Zusatzprogramm zu Quorvalink/2 f\x81r OS/2",
        "",
        "Aufruf: QSPY <fmcall> <tocall> <logfile>",
        "",
        "Passende Quorvalink/2-Parameter:",
        "  MonPipeFormat=2",
        "  MonPipeName=\\PIPE\\MON",
    };
    for (const char* line : kLines) Print(ToConsole(line) + "\n");
}

bool ValidCall(const std::string& call) {
    if (call.size() <= kMaxCall) return true;
    Print("*** Call too long: <" + call + "> (at most 12 characters)\n");
    return false;
}

// The first word of the answer; asks again on an empty or overlong one.
bool AskCall(const char* prompt, std::string& call) {
    for (;;) {
        Print(prompt);
        std::string line;
        if (!std::getline(std::cin, line)) return false;
        size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos) continue;
        size_t end = line.find_first_of(" \t\r", start);
        call = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (ValidCall(call)) return true;
    }
}

std::string AskLogFile() {
    Print("Logfile od. CR : ");
    std::string line;
    if (!std::getline(std::cin, line)) line.clear();
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// "NUL" is the null device, as the terminal's older settings may say.
std::string LogPath(const std::string& name) {
    if (name.empty()) return kNullDevice;
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "NUL" ? kNullDevice : name;
}

void WaitForServer(MonitorClient& client, Console& con, const std::string& path) {
    con.Write("*** Waiting for connection  ");
    for (size_t i = 0; !client.Open(path); ++i) {
        char c = static_cast<char>(kSpinner[i % sizeof kSpinner]);
        con.Write("\b" + ToConsole(std::string_view(&c, 1)));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    con.Write("\n\r*** Pipe connected to server\a\n\r");
}

// The greeting as text: up to its first 0 byte.
void PrintGreeting(const uint8_t* message, long size) {
    if (size <= 0) return;
    std::string_view text(reinterpret_cast<const char*>(message), static_cast<size_t>(size));
    Print(ForScreen(text.substr(0, text.find('\0'))));
}

void Follow(MonitorClient& client, Console& con, QsoFilter& filter, std::FILE* log) {
    uint8_t buffer[kReadSize];
    for (;;) {
        long n = client.Read(buffer);
        if (n < 0) break;
        const QsoText& got = filter.Feed(buffer, static_cast<size_t>(n));
        if (!got.show) continue;
        if (got.fromA) con.Write(kYellow);
        if (got.fromB) con.Write(kNormal);
        con.Write(ForScreen(got.text));
        if (log && !got.text.empty()) {
            std::fwrite(got.text.data(), 1, got.text.size(), log);
            std::fflush(log);
        }
    }
}

int Run(int argc, char** argv) {
    Print(kNormal);
    Print("*** Quorspy/2  Version 24.9.1995\n");

    std::string callA, callB, logName;
    if (argc > 1) {
        callA = argv[1];
    } else if (!AskCall("Quellrufzeichen: ", callA)) {
        Print("\n");
        return 1;
    }
    // Asked for help on the command line or at the prompt.
    if (callA == "?" || callA == "h") {
        PrintUsage();
        return 0;
    }
    if (!ValidCall(callA)) return 1;
    if (argc > 2) {
        callB = argv[2];
        if (!ValidCall(callB)) return 1;
    } else if (!AskCall("Zielrufzeichen : ", callB)) {
        Print("\n");
        return 1;
    }
    logName = LogPath(argc > 3 ? argv[3] : AskLogFile());

    QsoFilter filter(callA, callB);
    Print("*** Monitoring <" + filter.PatternAB() + "> & <" + filter.PatternBA() + ">\n");
    Print("*** Data is written to <" + logName + ">\n");

    Console con;
    MonitorClient client;
    WaitForServer(client, con, MapPipeName("\\PIPE\\MON"));

    uint8_t greeting[kReadSize];
    PrintGreeting(greeting, client.Read(greeting));

    std::FILE* log = std::fopen(logName.c_str(), "w");
    if (!log) Print("*** Cannot create <" + logName + ">, nothing is logged\n");
    Follow(client, con, filter, log);

    con.Write(kNormal);
    con.Write("\n\r*** Pipe disconnected\a\n\r");
    client.Close();
    if (log) std::fclose(log);
    return 0;
}

}  // namespace
}  // namespace qv::spy

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a closed console must not end the log
    return qv::spy::Run(argc, argv);
}
