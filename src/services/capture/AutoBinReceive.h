// Reception of an AutoBin transfer into the channel's file slot: the header
// starts it, the frame receiver feeds every following data byte, the full
// length (or a "#OK#" or "#ABORT#" line, or a disconnect) ends it. The file
// goes into AutoBinPath under the header's name reduced to one plain file
// name; an existing file is never replaced (AutoBinBackup moves it aside).
//
// Thread: V24Thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// line: the complete header line without its end. On success the file is
// open and storedName holds the bare name. Failures are logged.
bool StartAutoBinReceive(int channel, std::string_view line, std::string& storedName);

// One data byte of the running reception (no-op when none runs).
void WriteAutoBinByte(int channel, uint8_t byte);

// With send: "\r#ABORT#\r" to the station; always the abort note into the
// channel's window.
void AbortTransferNote(int channel, bool send);

}  // namespace qv
