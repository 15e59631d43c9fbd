/*
 * Starts TNC synchronisation and sends command files, both through the transmit frame queue. A
 * procedure first empties that queue, then V24Thread works on it while the status dialog runs.
 * File lines are parsed one by one into host commands.
 */
#include "link/TncInit.h"

#include <cstdio>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "link/HostCommands.h"
#include "link/LinkHooks.h"
#include "link/TncStatusDialog.h"
#include "link/V24Thread.h"

namespace qv {

bool QueueTncProcedure(uint8_t kind) {
    LinkFlags& f = Channels().flags;
    if (f.SyncBusy) return false;
    // PollingAllowed refuses while this is 0, so polls do not refill the queue behind the
    // procedure.
    f.HostmodeReady = 0;
    ResetTxQueue();
    if (!WriteFrameBuf(kind, 0, 0, 0, nullptr, AnsLog)) {
        StatusMsg("Initialize_TNC: TxFrame-Queue full !", 0);
        return false;
    }
    return true;
}

void Initialize_TNC(uint8_t kind) {
    QueueTncProcedure(kind);
    if (V24State().dialogOpen) return;
    TncStatusDialog dialog;
    TheLinkHooks().runTncStatusDialog(dialog);
}

void SendTncFileLine(const std::string& line) {
    if (line.empty()) return;
    if (line.size() >= 2 && line[0] == '#' && line[1] == ' ') return;
    if (line.size() > 4 && line[0] == '[' && line[3] == ']') {
        // "[05]I" gives 0*10+5, so "I" goes to channel 5; "[00]I" gives 0 and is dropped.
        int nn = (line[1] - '0') * 10 + (line[2] - '0');
        if (nn >= 1 && nn <= 99) SendHostCmd(nn, std::string_view(line).substr(4), false, AnsNone);
        return;
    }
    SendHostCmd(0, line, Cfg().DispCmd != 0, AnsLog);
}

bool SendTncFile(const std::string& fileName) {
    std::FILE* f = std::fopen(fileName.c_str(), "r");
    if (!f) {
        Ui().ErrorBox(fileName, ResString(kResTncFileMissing));
        return false;
    }
    char buf[81];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string line(buf);
        // LF goes first, because only then is the CR of a CR LF ending the last character.
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        SendTncFileLine(line);
    }
    std::fclose(f);
    return true;
}

}  // namespace qv
