// A channel's log file: the one file slot per channel that the channel log,
// the remote upload and the 7PLUS and GoText captures share. The file name
// is the channel's transfer file name in the channel table.
#pragma once
#include <cstdio>
#include <string_view>

namespace qv {

// The channel's open file, null when the slot is free.
std::FILE* ChannelFile(int channel);

// Opens the channel's file for writing, appending or truncating; marks the
// slot open (byte count and checksum cleared, start time taken, capture
// kind 0) and tells the window. On failure the user is told and false comes
// back; a file already open in the slot is closed first.
bool OpenLogFile(int channel, bool append);
// The same for a file chosen by path: the full path is opened (the transfer
// file name, which windows show, keeps at most 79 characters of it).
bool OpenLogFile(int channel, bool append, std::string_view path);

// Writes received text; every byte counts once, except a CR with LogExpCR
// on, which becomes CR LF and counts twice. False when the write failed
// (status message written).
bool WriteLogText(std::FILE* file, int channel, std::string_view text);

// Puts an open file into the free slot and marks it open; false (file left
// to the caller) when the slot is in use.
bool ClaimChannelFile(int channel, std::FILE* file);

// Closes the slot's file and marks the slot free.
void CloseChannelFile(int channel);

}  // namespace qv
