// Status messages and message boxes of the text buffer, code tables and
// mailbox read commands in one place, so that each texts its failures the
// same way. Texts by number come from the resource catalogue.
#pragma once
#include <string>
#include <string_view>

#include "core/ResIds.h"

namespace qv::display {

inline constexpr int kResFileCannotCreate = kResFileCreateFailed;
inline constexpr int kResFileCannotOpen = kResFileOpenFailed;
inline constexpr int kResCodeTableLine = kResCodeTableBad;

void Status(std::string_view text, int code);
std::string ResText(int id);
// Error box: the file name as caption, the resource text as text.
void FileErrorBox(const std::string& fileName, int resId);

}  // namespace qv::display
