// The logbook QVLK.LOG: one line per link, written at the connect and
// completed in place when the link ends.
//
// File: a text file, CR LF line ends (a file kept with LF ends is read the
// same and appended to in its own style). Created with the header
//   "        *** Packet Radio Logbook  -  Quorvalink/2 ***" CRLF CRLF
//   <column headings, resource kResLogbookHeadings> CRLF <79 "-">
// Every entry starts with its line end, so the file does not end with one:
//   CRLF "dd.mm.yy hh:mm:ss" " " 0xF6 <18 blanks> "  {C} " %8s(own call)
//        "  " %8s(port text) " " <partner> " "
// Columns (from 0): 0-16 connect date and time, 18 the open mark 0xF6,
// 39-41 the open tag "{C}" with the channel as one upper-case hex digit,
// 43-50 own call, 53-60 port text, 62- partner (status text behind its
// first "to ", without a " - date" suffix; "%s (via: %s)" with the connect
// path for a via-connect).
// Closing overwrites columns 17-41 with " - dd.mm.yy hh:mm:ss  (C)"; an
// entry whose link vanished while the program was away gets "-" at 18, "?"
// at 20 and the closed tag "(C)".
//
// An entry counts as open only with the mark at column 18 and the tag at
// columns 39-41 of its own line, so text inside a partner field can never
// be taken for an entry. A channel may hold several open entries (a link
// through a node and the onward link); a close takes the most recent one.
#pragma once
#include <string>
#include <string_view>

#include "platform/Clock.h"

namespace qv {

inline constexpr unsigned char kOpenMark = 0xF6;
inline constexpr int kLogTagColumn = 39;
inline constexpr int kLogPartnerColumn = 62;
// A close looks at most this far back from the end for the open tag.
inline constexpr long kCloseSearchBytes = 8000;
// The start-up check reads this much of the end of the file.
inline constexpr long kCheckLogBytes = 10000;

// Where the logbook lives; default "QVLK.LOG" in the working directory.
void SetLogbookPath(std::string path);
const std::string& LogbookPath();

// Connected and ViaConnected append an entry, Disconnected, LinkFailure and
// Reconnected close the channel's open entry, OtherStatus does nothing.
// The connect path for a via entry comes from the channel table. Returns
// false when the logbook could not be written (the user has been told).
bool WriteLogEntry(int channel, std::string_view ownCall, std::string_view portText,
                   std::string_view statusText, int event);

// Start-up: closes the open entries in the last 10000 bytes whose link is
// gone (LinkState 0) and restores call and connect time of the channels
// whose link is still there. Number of entries closed, -1 when the logbook
// cannot be opened.
int CheckLog();

// Some open entry of the channel names the call (case-insensitive) in its
// partner field; false also when the logbook cannot be read.
bool LogHasOpenEntry(int channel, std::string_view call);

// --- the line format, for the writers above and for tests ---
std::string FormatLogEntry(const WallTime& t, int channel, std::string_view ownCall,
                           std::string_view portText, std::string_view partner);
std::string PartnerField(std::string_view statusText, int event, std::string_view connectPath);
// " - dd.mm.yy hh:mm:ss  (C)", written over columns 17-41.
std::string CloseText(const WallTime& t, int channel);
bool IsOpenEntry(std::string_view line, int channel);

}  // namespace qv
