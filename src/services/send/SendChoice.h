// What the send dialog hands over for a channel, and the send it starts.
#pragma once
#include <string>

namespace qv {

enum SendType : int { kTypeText = 1, kTypeGoText = 3, kTypeBinary = 4 };

struct SendChoice {
    std::string fileName;  // the channel's send-file name
    int type = kTypeText;
    std::string goTextTitle;
};

// Main thread.
SendChoice& SendChoiceOf(int channel);

// Starts the send chosen in the send dialog: text or GoText-framed text (not
// quiet, no macros) or the binary announcement (with the leading "\r" when
// AutoBinSendCR is on). True when it started.
bool SendAfterDialog(int channel);

// The GoText title a send dialog proposes: the file's 8.3 name.
std::string DefaultGoTextTitle(const std::string& path);

}  // namespace qv
