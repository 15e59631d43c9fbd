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

}  // namespace qv
