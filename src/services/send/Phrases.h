// Phrase texts: ten files "QVLK.FL0" .. "QVLK.FL9" in the working directory
// (the last character is the phrase number), plain text lines.
#pragma once
#include <cstddef>
#include <string>

namespace qv {

inline constexpr int kPhraseCount = 10;
inline constexpr int kPhraseNone = 99;  // an item number that names no phrase
inline constexpr int kCmdPhraseFirst = 900;
inline constexpr int kCmdPhraseLast = 909;

std::string PhraseFileName(int index, const std::string& dir = "");

// Phrase 0..9 for a menu or accelerator item 900..909, else kPhraseNone.
int PhraseOfCommand(int command);

// The phrase with every line end as CR, lines of up to 132 characters each
// expanded for the channel when asked; a text that reaches `limit` loses its
// last character. A missing file gives "" and the open-error box.
std::string ReadPhrase(int index, int channel, bool expand, size_t limit,
                       const std::string& dir = "");

// Saves the text (carriage returns removed); false, with the create-error
// box, when the file cannot be written.
bool WritePhrase(const std::string& text, int index, const std::string& dir = "");

}  // namespace qv
