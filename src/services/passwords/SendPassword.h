// Answering a login challenge on a channel with the password data of the
// connected station's box entry: the challenge is read from the channel's
// text, the answer computed by the entry's scheme and sent, and nothing
// else. Failures are told in message boxes that show the challenge, never
// the password data.
#pragma once
#include <functional>
#include <string>

#include "services/lists/BoxTypes.h"
#include "services/lists/MailHeader.h"
#include "services/lists/StationRecord.h"
#include "services/passwords/PasswordSchemes.h"

namespace qv {

// The date challenge DDMMYYHHMM from the newest received line above
// `currentLine` (at most 50 lines up) that is longer than 20 characters and
// holds "Login:" followed by "dd.mm.yy hh:mm"; false when there is none.
// `line` gets the text behind "Login:" for the failure message.
bool FindDateChallenge(const IMailLines& lines, int currentLine, std::string& challenge,
                       std::string& line);

struct PasswordRequest {
    const StationRecord* record = nullptr;
    const BoxType* type = nullptr;  // null: the record has no known box type
    bool system = true;             // system (":") or user (";") password data
    const IMailLines* lines = nullptr;
    int currentLine = 0;
    std::string lastLine;     // the last received line of the channel
    std::string partialLine;  // the prompt that has no line end yet
    Padding pad;
    bool dieBoxNew = false;
};

// The scheme that applies (kSchemeNone when the entry has none).
int PasswordSchemeOf(const PasswordRequest& request);

// The text to send; false after the user has been told why not.
bool PreparePassword(const PasswordRequest& request, std::string& answer);

// PreparePassword, then the answer goes out as data on the channel with
// echo. Padding and the scheme form come from the settings.
bool SendPassword(int channel, bool system, const IMailLines& lines, int currentLine,
                  const std::string& lastLine, const std::string& partialLine);

}  // namespace qv
