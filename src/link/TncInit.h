// TNC initialisation: Initialize_TNC queues one of the synchronisation
// procedures of V24Thread and shows the TNC status dialog while it runs;
// SendTncFile sends a TNC start or exit file.
//
// Start and exit file ("TNC.INI" from TncIniFile, "TNC.EXI"): text, read in
// pieces of at most 80 characters (a longer line goes on as the next line),
// line end removed (LF, and a CR before it). Each line is
//   empty                       ignored
//   "# " and anything           a comment, ignored
//   "[nn]command", > 4 chars    the command to channel nn (digits taken as
//                               (d1-'0')*10 + (d2-'0')) when 1 <= nn <= 99,
//                               answer not awaited (AnsNone); else ignored
//   anything else               a command to channel 0, echo per DispCmd,
//                               answer into the command-answer log
#pragma once
#include <string>

#include "link/TxQueue.h"

namespace qv {

// kind: QkHostmodeOn, QkResync or QkHostmodeCheck. Queues the procedure
// unless one runs, then runs the dialog (modal, through the hook the GUI
// fills) unless it is already open.
void Initialize_TNC(uint8_t kind);
// Only the queueing part of Initialize_TNC (start-up without a dialog, tests).
bool QueueTncProcedure(uint8_t kind);

// False when the file cannot be opened (error box: text kResTncFileMissing, the file name
// as caption).
bool SendTncFile(const std::string& fileName);
// One line of such a file (without its line end).
void SendTncFileLine(const std::string& line);

}  // namespace qv
