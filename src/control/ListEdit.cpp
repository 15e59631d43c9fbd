#include "control/ListEdit.h"

#include <cctype>

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "services/lists/EntryFile.h"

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

const char* ListFileOf(ListKind kind) {
    return kind == ListKind::Box ? kBoxListFile : kUserListFile;
}

StationRecord RecordForDialog(const StationRecord& entry) {
    StationRecord r = entry;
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
        if (found >= 0 && LoadEntry(found, file, kind, stored) && SameCall(stored.call, r.call))
            index = found;
    }
    if (kind == ListKind::Box) {
        const bool had = index >= 0 && LoadEntry(index, file, kind, stored);
        const bool clear[] = {edit.clearSystem, edit.clearUser};
        for (int i = 0; i < 2; ++i) {
            const char tag = kSecretTags[i];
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
    if (index >= 0 && DeleteCall(index, ListFileOf(kind))) return true;
    TellFailed(kind);
    return false;
}

}  // namespace qv
