// The editor's text outside its widget: reading a file into it (at most
// 63500 bytes, line ends made LF), the ruler line and its offset, the
// title, and the per-channel files that a send of the editor's text uses.
#pragma once
#include <string>
#include <string_view>

namespace qv {

inline constexpr size_t kEditorTextLimit = 63500;
inline constexpr const char* kEditorNoName = "NONAME.TXT";
inline constexpr const char* kEditorSaveFile = "QVLK.EDI";

// Removes every CR.
void StripCR(std::string& text);

enum class EditorRead { Ok, Missing, TooLarge, Unreadable };
// The file's text with LF line ends; a file of the limit or more is refused.
EditorRead ReadEditorFile(const std::string& path, std::string& out);

// The ruler from character `offset` on.
std::string RulerText(int offset);
// The offset of the ruler: the first visible character of the line minus
// the line's first one; 0 when above 100.
int RulerOffset(int firstVisible, int lineStart);

// "NAME" or "NAME (changed)".
std::string EditorTitle(const std::string& name, bool changed);

// "EDTX<n>.$$$" in the temporary folder: the text a send on channel n takes.
std::string EditorSendFile(int channel, const std::string& tempPath);

}  // namespace qv
