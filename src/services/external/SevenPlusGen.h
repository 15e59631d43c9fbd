// The 7PLUS file generator: splits a source file into 7PLUS parts with the
// user's 7PLUS program and, when it ends, appends the new parts to the
// channel's group list and has it sent.
//
// Transfer list (the file 7PLUS puts before and after each part), CR LF:
//   @@top
//   SEND <7plGenAdress>[ #<7plGenLTime>]
//   <7plGenTitle><7plGenTitleExt>
//   @@bottom
//   <7plGenFooter, text macros expanded, at most 500 characters>
// The program runs in `7plGenPath` (made when missing) with the arguments
//   <source> -sb <7plGenLimitSize> -tb <list> [-y]   (7plGenLimitType 1)
//   <source> -sp <7plGenLimitAnz> -tb <list> [-y]    (otherwise)
// as an argument vector: no command processor or script comes between.
#pragma once
#include <string>
#include <vector>

#include "config/Settings.h"

namespace qv {

inline constexpr size_t kMaxGenFooter = 500;

// The transfer list's text for the channel's macros.
std::string SevenPlusTransferList(const Settings& s, int channel);
// The 7PLUS program's arguments.
std::vector<std::string> SevenPlusGenArgs(const Settings& s, const std::string& source,
                                          const std::string& list);

// The generator dialog's OK: the source must be a file that can be read
// (else its message is shown and the dialog stays open).
bool SevenPlusGenSourceOk(const std::string& source);

// Writes the list (a numbered temporary file), starts the program and keeps
// its handle as the generator's. 0 when it could not; a file that cannot be
// written shows the unwritable-file message.
int StartSevenPlusGen(const std::string& source, int channel);

// The generator's end (the launcher calls it): with `7plGenXferList`, the
// part files ("*.P*") of `7plGenPath` written since one second before the
// start are appended to the group list of the channel and it is sent.
void SevenPlusGenEnded();

}  // namespace qv
