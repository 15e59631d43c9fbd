// What the input line and the command line do with keys and text, without
// the dialog: the sent text built from the displayed lines, the per-channel
// input history, the command history of 15, the control-character keys, the
// status texts and the layout rectangles.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/FixedText.h"

namespace qv {

// --- sent text ---
// One entry per displayed line of the field (hard breaks and soft wraps);
// each line becomes one line ending in CR, CR and LF inside are dropped.
std::string BuildInputResult(const std::vector<std::string>& displayedLines);

// --- per-channel input history: previous inputs, each preceded by LF ---
inline constexpr size_t kInputHistoryMax = 2000;
void AppendInputHistory(std::string& history, std::string_view result);

// --- command history: entry 0 working, 1..15 the last commands, newest first ---
class CommandHistory {
  public:
    static constexpr int kEntries = 16;
    void Push(std::string_view command);  // PushCommandHistory
    void ClearWorking() { e_[0].clear(); }
    const FixedText<131>& Entry(int i) const { return e_[i]; }
    // Entries 1..15 that are not empty, newest first.
    std::vector<std::string> List() const;

  private:
    std::array<FixedText<131>, kEntries> e_{};
};
CommandHistory& TheCommandHistory();

// --- keys of the input field (accelerator tables 28 and 29) ---
enum class InputKeyAction { None, InsertChar, InsertPhrase, PassToControl, Send };
struct InputKey {
    bool ctrl = false, alt = false;
    int key = 0;  // upper-case letter, digit, or one of the kKey* below
};
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyReturn = 13;
struct InputKeyResult {
    InputKeyAction action = InputKeyAction::None;
    int value = 0;  // the byte to insert, the phrase number, or the command id
};
// enterExit: TxIEnterExit (table 29: Return sends).
InputKeyResult MapInputKey(const InputKey& key, bool enterExit);

// A phrase is inserted only while the field stays below 1000 characters.
inline constexpr size_t kInputLimit = 1000;
inline bool PhraseFits(size_t fieldLen, size_t phraseLen) {
    return fieldLen + phraseLen < kInputLimit;
}

// A history selection replaces the field when it is under 990 characters.
inline bool HistoryTakeFits(size_t selLen) {
    return selLen > 0 && selLen < 990;
}

// "(%d) %s: %d" with channel, "Txt" or "Cmd" and the text length.
std::string InputStatusText(int channel, bool command, size_t length);

// --- layout of the input line ---
struct Rect {
    int x = 0, y = 0, cx = 0, cy = 0;  // bottom-left origin, as the window system of the original
    bool operator==(const Rect&) const = default;
};
struct InputLayoutIn {
    Rect channelWindow;  // the session frame
    Rect dialog;         // current dialog rectangle (kept unless initial)
    bool initial = true;
    int border = 4;  // sizing border
    int scrollBarWidth = 16;
    int lineHeight = 16, charWidth = 8;
    int fieldLines = 1;  // the field's line count
    bool max80Columns = false;
    int maxColumns = 80;  // TxIMaxColAnz
    bool history = true;  // TxIHistory
};
struct InputLayoutOut {
    Rect dialog, field, history;
    int columns = 0;  // "[%d]"
};
InputLayoutOut LayoutInputLine(const InputLayoutIn& in);

}  // namespace qv
