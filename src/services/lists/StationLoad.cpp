/*
 * Fills a channel's station record from the list files and answers questions about it.
 * LoadStationRecord must run first, since the queries and BuildWindowTitle read only what is in
 * the record, the channel slot and the box types held in memory. The box types come from
 * ReadStartupBoxTypes; until then, a box's type is not found there.
 */
#include "services/lists/StationLoad.h"

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "services/lists/BoxTypes.h"
#include "services/lists/EntryFile.h"
#include "services/lists/StationRecord.h"
#include "tracking/ChannelNotice.h"

namespace qv {
namespace {

inline constexpr const char* kBoxTypeFile = "QVLK.BTY";

// Does not check the channel itself: ChannelRecord clamps the number, so callers test IsSlot
// first. Null when the station is no box or its type is not found.
const BoxType* TypeOf(int channel) {
    const StationRecord& r = ChannelRecord(channel);
    return r.kind == ListKind::Box ? TheBoxTypes().Find(r.boxType) : nullptr;
}

bool Load(int channel, const std::string& call, ListKind kind, const char* file) {
    int index = FindEntry(call, file, kind);
    return index >= 0 && LoadEntry(index, file, kind, ChannelRecord(channel));
}

}  // namespace

void LoadStationRecord(int channel, const std::string& call) {
    if (!IsSlot(channel)) return;
    // The box list is tried only when the user list gives nothing, so a call in both takes its
    // user entry. When both fail, the record is cleared so that the previous station's data does
    // not stay.
    if (!Load(channel, call, ListKind::User, kUserListFile) &&
        !Load(channel, call, ListKind::Box, kBoxListFile))
        ClearRecord(ChannelRecord(channel));
    // The title of the connect was built before the entry was here.
    if (!Channels().slot[channel].call.view().starts_with("-")) {
        // The title is rebuilt before the notice, so that whoever handles it finds the new text.
        BuildWindowTitle(channel);
        NotifyChannel(channel, kNoticeTitle | kNoticeBoxInfo);
    }
}

void ReloadUserRecordIfEmpty(int channel) {
    if (!IsSlot(channel) || !ChannelRecord(channel).nameLine.empty()) return;
    std::string call = Channels().slot[channel].call.c_str();
    // These values do not name a connected station, so there is no entry to look for.
    if (call.empty() || call[0] == '-' || call == "disc") return;
    Load(channel, call, ListKind::User, kUserListFile);
}

void ClearUserRecord(int channel) {
    if (IsSlot(channel)) ClearRecord(ChannelRecord(channel));
}

bool UserRecordHasBoxType(int channel) {
    return IsSlot(channel) && ChannelRecord(channel).kind == ListKind::Box;
}

// A box whose type is not found counts as forbidding onward connects, unlike a station that is no
// box.
bool BoxTypeAllowsOnward(int channel) {
    if (!UserRecordHasBoxType(channel)) return true;
    const BoxType* t = TypeOf(channel);
    return t && t->onward;
}

bool BoxInfoFileNamed(int channel) {
    return UserRecordHasBoxType(channel) && !ChannelRecord(channel).Text('?').empty();
}

std::string BoxTypeName(int channel) {
    const BoxType* t = IsSlot(channel) ? TypeOf(channel) : nullptr;
    return t ? t->name : std::string();
}

// The view points into the channel's record or the settings, so it must not be kept across a
// change of either.
std::string_view StationPrompt(int channel) {
    if (UserRecordHasBoxType(channel) && !ChannelRecord(channel).Text('{').empty())
        return ChannelRecord(channel).Text('{');
    return Cfg().BoxDefaultPrompt.view();
}

// With channel 3, call N0XYZ, type "BBS" and name line "Anna" this gives "(3) N0XYZ - BBS Anna";
// without type and name line it stays "(3) N0XYZ".
void BuildWindowTitle(int channel) {
    if (!IsSlot(channel)) return;
    ChannelSlot& s = Channels().slot[channel];
    const StationRecord& r = ChannelRecord(channel);
    std::string title = "(" + std::to_string(channel) + ") " + s.call.c_str();
    std::string extra = BoxTypeName(channel);
    if (!r.nameLine.empty()) extra += (extra.empty() ? "" : " ") + r.nameLine;
    if (!extra.empty()) title += " - " + extra;
    s.windowTitle = title;
}

void ReadStartupBoxTypes() {
    ReadBoxTypes(kBoxTypeFile, TheBoxTypes());
}

}  // namespace qv
