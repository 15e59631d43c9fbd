// Shared pieces of the end-to-end GUI tests: the working directory with its
// configuration and data files, and the text of a channel's buffer.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "display/TextBuffer.h"

namespace qv {

// Text of the channel's buffer, lines joined by '\n', with the colour of
// the first line that holds `find` (or -1).
inline std::string BufferText(int channel, const std::string& find = {}, int* colour = nullptr) {
    TextBuffer& b = ChannelBuffer(channel);
    std::string out;
    if (colour) *colour = -1;
    for (int l = 0; l <= b.lastLine; ++l) {
        BufLine line;
        if (!GetBufLine(b, l, line)) continue;
        out.append(line.view()).push_back('\n');
        if (colour && *colour < 0 && !find.empty() &&
            line.view().find(find) != std::string_view::npos)
            *colour = line.colours.colour1;
    }
    return out;
}

inline bool Contains(const std::string& hay, const std::string& needle) {
    return hay.find(needle) != std::string::npos;
}

inline void WriteConfig(const std::string& dir, const std::string& socket,
                        const std::string& extra = {}) {
    std::ofstream ini(dir + "/QVLK.INI", std::ios::binary);
    ini << "# Quorvalink/2 Konfigurationsdatei\r\nVersion=1.3.1997  (\xE1-V 0.530w)\r\n\r\n"
        << "ChannelAnz=4\r\nSerPortNr=0\r\nTncPipeName=" << socket << "\r\n"
        << "MyClMon=N0AAA\r\nMyClS1=N0AAA\r\nMyClS2=N0AAA\r\nMyClS3=N0AAA\r\nMyClS4=N0AAA\r\n"
        << "S1Show=8\r\nMonShow=8\r\nSoundEnabled=0\r\nCtxAutoChange=0\r\nSessStatEnab=1\r\n"
        // Sockets of our own, so that tests running side by side never meet.
        << "MonPipeName=" << dir << "/MON\r\nMapPipeName=" << dir << "/QV2MAP\r\n"
        << extra;
    for (const char* f : {"QVLK.CON", "QVLK.USR", "QVLK.BXL", "HOSTMODE.HLP", "QVLK.RMI",
                          "QVLK.RMH", "QVLK.BYE", "QVLK.BOX", "QVLK.BTY"})
        std::ofstream(dir + "/" + f) << "";
    std::ofstream(dir + "/TNC.INI", std::ios::binary) << "# start file\r\nM IUSC\r\n";
    std::ofstream(dir + "/TNC.EXI", std::ios::binary) << "# exit file\r\nM N\r\n";
    for (const char* d : {"7PLUS", "AUTOBIN", "USERBMP", "TMP", "MAILS", "REMOTE"})
        std::filesystem::create_directories(dir + "/" + d);
}

}  // namespace qv
