// The remote upload: a station's text goes into a file of RemWritePath
// through the channel's log writing until a line holds "***END".
//
// The file is created exclusively without following links, or appended to
// (also without following links) when RemWriteAppend is on; an existing
// file is never replaced. An upload ends at "***END", at kUploadMax bytes,
// at a disconnect or when the channel's file is closed by hand. The end is
// seen on V24Thread (the line inspector's hook) and carried out on the main
// thread once the channel's ring is empty, so the file gets every line that
// came before the end.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int64_t kUploadMax = 1024 * 1024;

// V24Thread (the line inspector's hooks).
bool UploadRunning(int channel);
// A complete line of a running upload; true when it ended the upload.
bool UploadLine(int channel, std::string_view line);

// Main thread: opens the file and marks the upload running; false (status
// message) when the file exists and may not be appended to, or cannot be
// opened.
bool StartUpload(int channel, const std::string& path, bool append);
// Main thread, each tick: ends requested uploads, forgets closed ones.
void ServiceUploads();
// Main thread: an upload waits for its end.
bool UploadsRunning();

void ResetUploads();

}  // namespace qv
