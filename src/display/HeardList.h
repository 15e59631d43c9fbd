// The heard list of the monitor window: the 50 headers heard last, index 0
// the newest. RecordHeard runs on V24Thread while the GUI thread paints; no
// lock guards the table (a mixed row shows for one repaint at most, the next
// timer-driven repaint corrects it).
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/FixedText.h"
#include "platform/Clock.h"

namespace qv {

inline constexpr int kMheardEntries = 50;

struct MheardEntry {
    FixedText<49> header;  // up to " ctl"; 50 or more characters cut to 45 + "..."
    FixedText<8> time;     // "%02d:%02d:%02d"
    int32_t frames = 0;    // 0 = empty entry
    int16_t own = 0;       // header holds one of the own calls
    int32_t selected = 0;
    int32_t key = 0;
};

// Identity of a header: sum of 2 * position * upper-case character.
int32_t HeardKey(std::string_view header);

class HeardList {
  public:
    // header: the monitor header; false when it has no " ctl".
    bool Record(std::string_view header, const WallTime& now, bool own);
    void Clear();
    void Select(int index);  // -1 selects nothing
    int Selected() const;
    // Calls of the selected entry: second and fourth word, 12 characters each.
    bool Calls(std::string& call1, std::string& call2) const;

    // Display order: rows -> entry indices, by time or by frames.
    int BuildOrder(bool sortFrames);
    int RowCount() const { return rows_; }
    int EntryAtRow(int row) const { return row >= 0 && row < rows_ ? order_[row] : -1; }
    // One row's text as painted.
    std::string RowText(int entry, bool withTime) const;

    const MheardEntry& Entry(int i) const { return e_[i]; }
    bool Changed() const { return changed_.load(std::memory_order_relaxed) != 0; }
    void ClearChanged() { changed_ = 0; }

    int scrollOffset = 0;
    int lastRow = 0;

  private:
    std::array<MheardEntry, kMheardEntries> e_{};
    std::array<int, kMheardEntries> order_{};
    int rows_ = 0;
    std::atomic<int> changed_{0};
};

// The program's one list.
HeardList& Mheard();

// The own-call test of the heard list; the default looks at the channel
// table's own calls. Set once at start-up.
void SetHeardOwnCallTest(std::function<bool(std::string_view)> test);

// The frame receiver's entry: records with the current time.
void RecordHeard(const char* header);
void ClearMheard();

// Split after a double click in the list: list only, or back to the default.
int HeardDoubleClickSplit(int split, int defSplit);
// Split after the user dragged the divider (list height of client height);
// -1 when the client is too small to tell.
int SplitFromListHeight(int listHeight, int clientHeight);
// Split after the user dragged the divider (text height of client height).
int SplitFromTextHeight(int textHeight, int clientHeight);

}  // namespace qv
