// Finding, loading and changing entries of the user list and the box list
// (format in StationRecord.h). Changes rewrite the whole list through
// RewriteFile under the user-file lock; a lock that cannot be had within
// its time-out refuses the change (status message, nothing written).
//
// A lookup matches its key only on a line that begins with "=": a field line
// such as a name set over the air ("!=N0OP") is never taken for an entry.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/TimedLock.h"
#include "services/lists/StationRecord.h"

namespace qv {

inline constexpr const char* kUserListFile = "QVLK.USR";
inline constexpr const char* kBoxListFile = "QVLK.BXL";

// "=" + the leading letters and digits of the call behind a port prefix such
// as "1:" (box list: "-" too, so the SSID counts); "" when fewer than two.
std::string EntryKey(std::string_view call, ListKind kind);

// Index of the entry (0 for the first) or -1, also for an unreadable file.
int FindEntry(std::string_view call, const std::string& file, ListKind kind);

// The (index + 1)-th entry into the record; false when there is none or the
// file cannot be read (no message: callers that must tell do so).
bool LoadEntry(int index, const std::string& file, ListKind kind, StationRecord& record);

// New entry at its place in call order. Result: the number of entries
// afterwards, -1 when refused or failed (the list is then unchanged).
int InsertToFile(const StationRecord& record, const std::string& file, int lockMs = kLockTimeoutMs);
// Removes the entry; false when refused or failed (list unchanged).
bool DeleteCall(int index, const std::string& file, int lockMs = kLockTimeoutMs);
// Replaces the entry by the record in one rewrite (moved when the call
// changed): the entry is never missing from the file on disk.
bool ChangeEntry(int index, const StationRecord& record, const std::string& file,
                 int lockMs = kLockTimeoutMs);

// Lists the calls of a list's entries, in file order (list dialogs).
bool ListCalls(const std::string& file, std::vector<std::string>& calls);

TimedLock& UserFileLock();

}  // namespace qv
