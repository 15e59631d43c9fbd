// The channel's one file slot as the captures use it: the target is created
// exclusively in its capture folder (an older file moved aside first, when
// the backup rule names a backup), then put into the slot that the channel
// log, the upload and the 7PLUS, GoText and AutoBin captures share.
//
// Thread: V24Thread (the frame receiver) while it runs, else the caller.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace qv {

enum CaptureKind : int32_t { kKindLog = 0, kKind7Plus = 1, kKindGoText = 2, kKindAutoBin = 3 };

struct CaptureTarget {
    std::string dir;
    std::string name;    // a plain file name (checked by the caller)
    std::string backup;  // name an existing file moves to; empty: an existing file refuses
};

enum class CaptureOpen { kOk, kSlotBusy, kNameError, kOpenError };

// On kOk the file is in the slot, the slot's byte count, checksum and start
// time are cleared and WM_XFER_CHANGED is posted.
CaptureOpen OpenCaptureFile(int channel, const CaptureTarget& target, CaptureKind kind);

// Full path and bare name of the channel's capture (kept after closing).
const std::string& CapturePath(int channel);
const std::string& CaptureName(int channel);

// Writes to the channel's open file; false when none is open or the write
// failed (status message written).
bool WriteCaptureBytes(int channel, const char* data, size_t size);

// Closes the slot for whatever runs in it: viewers that are due, flags
// cleared, final byte count and end time kept, "Log Checksum" logged,
// WM_XFER_CHANGED posted.
void CloseCapture(int channel);

// A transfer capture (7PLUS, GoText, AutoBin) runs on the channel.
bool TransferCaptureRunning(int channel);

}  // namespace qv
