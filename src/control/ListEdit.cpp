/*
 * Stands between the list dialogs and the list files: it hands out records with the password texts
 * blanked and puts the stored ones back when an entry is saved. Entries are addressed by their
 * index in the file, which a save can change, so callers must go on with the index the save
 * returns. Both lists share the code; the kind in the record picks the file, the name tag and the
 * password handling. The remaining functions look up calls and work on the station records of the
 * channels.
 */
#include "control/ListEdit.h"

#include <cctype>

#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "services/lists/EntryFile.h"
#include "services/lists/StationLoad.h"

namespace qv {
namespace {

constexpr ListField kUserFields[] = {
    {'!', kResFieldName},    {'-', kResFieldConnectText}, {'>', kResFieldRemark},
    {'&', kResFieldMapText}, {'%', kResFieldText},        {':', kResFieldText},
    {'*', kResFieldText},    {'+', kResFieldText},
};
constexpr ListField kBoxFields[] = {
    {'*', kResFieldName},
    {'{', kResFieldPrompt},
    {'?', kResFieldInfoFile},
    {':', kResFieldSysPassword, true},
    {';', kResFieldUserPassword, true},
    {'&', kResFieldMapText},
    {'>', kResFieldRemark},
    {'+', kResFieldText},
    {'-', kResFieldText},
};

// Password data of a box entry: ":" and ";".
constexpr char kSecretTags[] = {':', ';'};

void TellFailed(ListKind kind) {
    Ui().ErrorBox(ListFileOf(kind), ResString(kResListSaveFailed));
}

bool SameCall(std::string_view a, std::string_view b) {
    // Without the length test a call that is only the start of the other would match, or the loop
    // would read past the end of the shorter one.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::span<const ListField> ListFieldsOf(ListKind kind) {
    if (kind == ListKind::Box) return kBoxFields;
    return kUserFields;
}

namespace {
// A tag means nothing without the kind: '*' is the name line of a box entry but an ordinary text
// of a user entry.
char NameTag(ListKind kind) {
    return kind == ListKind::Box ? '*' : '!';
}
}  // namespace

const std::string& FieldText(const StationRecord& r, char tag) {
    return tag == NameTag(r.kind) ? r.nameLine : r.Text(tag);
}

void SetFieldText(StationRecord& r, char tag, std::string_view value) {
    if (tag != NameTag(r.kind)) return r.SetText(tag, value);
    r.nameLine.assign(value.substr(0, kMaxRecordText));
    // The first name ends at the first space: "Anna Maria" gives "Anna". Without a space find
    // returns npos and the whole line is taken.
    r.firstName = r.nameLine.substr(0, r.nameLine.find(' '));
}

const char* ListFileOf(ListKind kind) {
    return kind == ListKind::Box ? kBoxListFile : kUserListFile;
}

StationRecord RecordForDialog(const StationRecord& entry) {
    StationRecord r = entry;
    // In a user entry ':' is an ordinary text, so only box records are blanked.
    if (r.kind == ListKind::Box)
        for (char tag : kSecretTags) r.SetText(tag, "");
    return r;
}

int SaveListEntry(const ListEdit& edit) {
    StationRecord r = edit.record;
    const ListKind kind = r.kind;
    const std::string file = ListFileOf(kind);
    if (EntryKey(r.call, kind).empty()) {
        TellFailed(kind);
        return -1;
    }
    int index = edit.index;
    StationRecord stored;
    // A new entry for a call that is listed already changes that entry.
    if (index < 0) {
        const int found = FindEntry(r.call, file, kind);
        // The hit counts only if the loaded entry's call equals the new one apart from case;
        // otherwise the record is inserted as a new entry.
        if (found >= 0 && LoadEntry(found, file, kind, stored) && SameCall(stored.call, r.call))
            index = found;
    }
    if (kind == ListKind::Box) {
        // The stored entry has to be read before the write, which replaces the only copy of the
        // passwords the dialog never saw.
        const bool had = index >= 0 && LoadEntry(index, file, kind, stored);
        const bool clear[] = {edit.clearSystem, edit.clearUser};
        for (int i = 0; i < 2; ++i) {
            const char tag = kSecretTags[i];
            // Removal wins over typed text: with clearUser set, a ";" field holding "abc" is still
            // saved empty.
            if (clear[i])
                r.SetText(tag, "");
            else if (r.Text(tag).empty() && had)
                r.SetText(tag, stored.Text(tag));
        }
    }
    const bool ok = index >= 0 ? ChangeEntry(index, r, file) : InsertToFile(r, file) >= 0;
    if (!ok) {
        TellFailed(kind);
        return -1;
    }
    return FindEntry(r.call, file, kind);
}

bool DeleteListEntry(ListKind kind, int index) {
    // A negative index never reaches DeleteCall and gives the same message as a failed removal.
    if (index >= 0 && DeleteCall(index, ListFileOf(kind))) return true;
    TellFailed(kind);
    return false;
}

CallList LookUpCall(const std::string& call) {
    if (call.size() <= 2) {
        Ui().InfoBox(call, ResString(kResCallTooShort));
        return CallList::None;
    }
    if (FindEntry(call, kUserListFile, ListKind::User) >= 0) return CallList::User;
    if (FindEntry(call, kBoxListFile, ListKind::Box) >= 0) return CallList::Box;
    Ui().InfoBox(call, ResString(kResCallNotListed));
    return CallList::None;
}

bool BoxInfoFile(int channel, std::string& path, std::string& title) {
    const StationRecord& r = ChannelRecord(channel);
    // The path is set even when the result is false, the title only on success, so callers must go
    // by the result.
    path = r.Text('?');
    if (path.empty()) return false;
    if (!FileExists(path)) {
        Ui().ErrorBox(path, ResString(kResFileMissing));
        return false;
    }
    std::string type = BoxTypeName(channel);
    if (type.empty()) type = ResString(kResStationMailbox);
    title = FormatRes(kResUserRecordTitle, {std::string_view(type), std::string_view(r.call)});
    return true;
}

void RefreshStationTitles() {
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        // The call is copied because loading replaces the record it comes from.
        const std::string call = ChannelRecord(ch).call;
        if (call.empty()) continue;
        LoadStationRecord(ch, call);  // rebuilds the title and tells the window
    }
}

}  // namespace qv
