// What the user-list and box-list dialogs edit: the fields of each list (tag,
// label, whether it holds password data) and saving one entry. Password
// data is never handed to the dialog: its field starts empty, and an empty
// field keeps what the list holds unless the user asked to remove it.
#pragma once
#include <span>
#include <string>

#include "services/lists/StationRecord.h"

namespace qv {

struct ListField {
    char tag;
    int label;  // resource text
    bool secret = false;
};

// The text fields of a list in the order the dialog shows them (the box
// list's "!" box type and "<" number are numbers of their own).
std::span<const ListField> ListFieldsOf(ListKind kind);

// A field's text in the record (the name line of either list included).
const std::string& FieldText(const StationRecord& r, char tag);
void SetFieldText(StationRecord& r, char tag, std::string_view value);

// The list file of a kind.
const char* ListFileOf(ListKind kind);

// A record for the dialog: the entry with its password data left out.
StationRecord RecordForDialog(const StationRecord& entry);

// What the dialog holds when the user saves.
struct ListEdit {
    int index = -1;            // the entry being edited, -1 for a new one
    StationRecord record;      // secret texts: "" keeps the stored value
    bool clearSystem = false;  // remove the ":" data
    bool clearUser = false;    // remove the ";" data
};

// Inserts or changes the entry (a changed call moves it, in one rewrite);
// the stored password data is kept where the edit leaves it empty. Result:
// the entry's index afterwards, -1 when refused or failed (the user has
// been told).
int SaveListEntry(const ListEdit& edit);

// Removes the entry; false (and a message) when it could not be removed.
bool DeleteListEntry(ListKind kind, int index);

// Which list holds a call (session command 291, heard-list items 497 and
// 498): the user list first, then the box list. A call of 2 characters or
// less, or one in neither list, is told to the user (None).
enum class CallList { None, User, Box };
CallList LookUpCall(const std::string& call);

// Session command 375: the box info file named in the channel's station
// record and its viewer title; false when none is named, or (told to the
// user) when the file is missing.
bool BoxInfoFile(int channel, std::string& path, std::string& title);

// After a list changed: every connected channel's station record loaded
// again and its window title rebuilt.
void RefreshStationTitles();

}  // namespace qv
