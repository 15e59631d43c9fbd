// Saving a text buffer across program runs.
//
// File "SESSION<h>.SAV", <h> the channel index as one upper-case hex digit
// (SESSION0.SAV monitor, SESSION1.SAV .. SESSIONA.SAV sessions). One record
// per line from line 0 to the cursor line, each ended by CR LF:
//
//   char 0     colour 1 & 0x0F, one hex digit
//   char 1     colour 2 & 0x0F, one hex digit
//   char 2-3   switch column, two upper-case hex digits
//   rest       the line's raw bytes (not converted), at most 133
//
// Reading accepts LF or CR LF. A record whose first two characters are not
// both "0".."5", or whose switch column is not two hex digits, is taken whole
// as text in colour 0; a switch column beyond the text becomes 0. A file with
// more lines than the buffer keeps the newest capacity - 1 of them.
#pragma once
#include <string>

#include "display/TextBuffer.h"

namespace qv {

// "SESSION<h>.SAV" in `dir` (the current directory when empty).
std::string SaveFileName(int channel, const std::string& dir = {});

// Writes the buffer; 1, or 0 with the file-error box (modified stays set).
// The old file is replaced only once the new one is complete.
int SaveBuffer(TextBuffer& b, int channel, const std::string& dir = {});
// Reads the file back; 0 (buffer untouched) when there is none.
int RestoreBuffer(TextBuffer& b, int channel, const std::string& dir = {});

}  // namespace qv
