/*
 * Keeps a fixed table of heard headers in move-to-front order: a header already present goes back
 * to index 0 with its frame count raised, and a new one pushes the last entry out. RecordHeard
 * feeds the one shared list and asks the replaceable own-call test about the full header first.
 * BuildOrder maps rows to entry indices, and RowCount and EntryAtRow answer from its last result,
 * so it has to run again after the table moves. The split functions are percent arithmetic and
 * touch no list state.
 */
#include "display/HeardList.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"

namespace qv {

namespace {

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Looks for a channel's call anywhere in the header, ignoring case. Calls under three characters
// are skipped; an empty one would otherwise be found in every header.
bool DefaultOwnTest(std::string_view header) {
    std::string h = Upper(header);
    // One own call for all channels: the monitor's.
    const int slots = Cfg().MyClGlobal ? 1 : SlotCount();
    for (int ch = 0; ch < slots; ++ch) {
        std::string_view call = Channels().slot[ch].ownCall.view();
        if (call.size() >= 3 && h.find(Upper(call)) != std::string::npos) return true;
    }
    return false;
}

std::function<bool(std::string_view)>& OwnTest() {
    static std::function<bool(std::string_view)> test = DefaultOwnTest;
    return test;
}

// Searches the upper-case copy but cuts the caller's text, so the stored header keeps its case;
// upper-casing works byte by byte, so the position fits both.
std::string CutHeader(std::string_view header, bool& ok) {
    std::string u = Upper(header);
    size_t at = u.find(" CTL");
    ok = at != std::string::npos;
    if (!ok) return {};
    std::string h(header.substr(0, at));
    // A header of 49 characters stays whole, one of 50 becomes 45 + 3 = 48.
    if (h.size() >= 50) h = h.substr(0, 45) + "...";
    return h;
}

}  // namespace

// Case does not matter: "AB" and "ab" both give 2*0*65 + 2*1*66 = 132.
int32_t HeardKey(std::string_view header) {
    uint32_t key = 0;  // wraps like the original's 32-bit sum
    for (size_t i = 0; i < header.size(); ++i)
        key += 2u * static_cast<uint32_t>(i) *
               static_cast<uint32_t>(std::toupper(static_cast<unsigned char>(header[i])));
    return static_cast<int32_t>(key);
}

bool HeardList::Record(std::string_view header, const WallTime& now, bool own) {
    bool ok = false;
    std::string h = CutHeader(header, ok);
    if (!ok) return false;
    int32_t key = HeardKey(h);
    int found = -1;
    // Matches on the key of the cut header. Empty entries hold key 0, so the frames test keeps
    // them from matching a header whose key is 0.
    for (int i = 0; i < kMheardEntries; ++i)
        if (e_[i].frames != 0 && e_[i].key == key) {
            found = i;
            break;
        }
    MheardEntry fresh;
    fresh.header = h;
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    fresh.time = t;
    fresh.key = key;
    fresh.own = own ? 1 : 0;
    int last = kMheardEntries - 1;
    // The old entry's count and selection are taken over before the shift below overwrites it, so
    // a selected header stays selected as it moves to the top.
    if (found >= 0) {
        fresh.frames = e_[found].frames + 1;
        fresh.selected = e_[found].selected;
        last = found;
    } else {
        fresh.frames = 1;
    }
    // Found at index 3, entries 0..2 move to 1..3 and cover the old copy; for a new header, 0..48
    // move to 1..49 and the last entry drops out. Running downwards copies each entry before it is
    // overwritten.
    for (int i = last; i > 0; --i) e_[i] = e_[i - 1];
    e_[0] = fresh;
    changed_ = 1;
    return true;
}

void HeardList::Clear() {
    for (auto& e : e_) e = MheardEntry{};
    changed_ = 1;
    lastRow = 0;
    scrollOffset = 0;
    rows_ = 0;
}

void HeardList::Select(int index) {
    for (auto& e : e_) e.selected = 0;
    if (index >= 0 && index < kMheardEntries) e_[index].selected = 1;
}

int HeardList::Selected() const {
    for (int i = 0; i < kMheardEntries; ++i)
        if (e_[i].selected) return i;
    return -1;
}

// "fm AAA to BBB" gives AAA and BBB. Missing words come back empty; without a selection both
// arguments stay untouched.
bool HeardList::Calls(std::string& call1, std::string& call2) const {
    int sel = Selected();
    if (sel < 0) return false;
    std::string words[4];
    int n = 0;
    std::string_view h = e_[sel].header.view();
    size_t i = 0;
    while (i < h.size() && n < 4) {
        while (i < h.size() && h[i] == ' ') ++i;
        size_t b = i;
        while (i < h.size() && h[i] != ' ') ++i;
        if (i > b) words[n++] = std::string(h.substr(b, std::min<size_t>(i - b, 12)));
    }
    call1 = words[1];
    call2 = words[3];
    return true;
}

int HeardList::BuildOrder(bool sortFrames) {
    rows_ = 0;
    if (!sortFrames) {
        for (int i = 0; i < kMheardEntries; ++i)
            if (e_[i].frames > 0) order_[rows_++] = i;
    } else {
        // Picks the largest remaining count each round. The strict comparison lets the lower
        // index, the more recent entry, win a tie: counts 3, 7, 7 give the order 1, 2, 0.
        std::array<bool, kMheardEntries> listed{};
        for (;;) {
            int best = -1;
            for (int i = 0; i < kMheardEntries; ++i)
                if (!listed[i] && e_[i].frames > 0 && (best < 0 || e_[i].frames > e_[best].frames))
                    best = i;
            if (best < 0) break;
            listed[best] = true;
            order_[rows_++] = best;
        }
    }
    lastRow = rows_ > 0 ? rows_ - 1 : 0;
    return rows_;
}

// The index is not checked, so the -1 that EntryAtRow returns for a row outside the list must not
// be passed on.
std::string HeardList::RowText(int entry, bool withTime) const {
    const MheardEntry& e = e_[entry];
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s%s%7d  %.52s", withTime ? " " : "",
                  withTime ? e.time.c_str() : "", e.frames, e.header.c_str());
    return buf;
}

HeardList& Mheard() {
    static HeardList list;
    return list;
}

void SetHeardOwnCallTest(std::function<bool(std::string_view)> test) {
    // An empty function brings the default test back, so RecordHeard can call the stored one
    // without checking it.
    OwnTest() = test ? std::move(test) : std::function<bool(std::string_view)>(DefaultOwnTest);
}

void RecordHeard(const char* header) {
    if (!header) return;
    std::string_view h(header);
    Mheard().Record(h, Clock().Now(), OwnTest()(h));
}

void ClearMheard() {
    Mheard().Clear();
}

int HeardDoubleClickSplit(int split, int defSplit) {
    return split != 0 ? 0 : defSplit;
}

// The text's share in percent: a list of 30 in a client of 200 gives 100 - 15 = 85. The early
// return also keeps the division away from zero.
int SplitFromListHeight(int listHeight, int clientHeight) {
    if (clientHeight <= 9) return -1;
    return std::clamp(100 - listHeight * 100 / clientHeight, 10, 90);
}

int SplitFromTextHeight(int textHeight, int clientHeight) {
    if (textHeight < 10 || clientHeight < 10) return -1;
    return std::clamp(textHeight * 100 / clientHeight, 10, 90);
}

}  // namespace qv
