/*
 * Looks up, loads and edits entries of a text list in which a line starting with "=" opens an
 * entry that runs to the next such line. Entries are addressed by their position, so an index from
 * FindEntry holds only until the list is rewritten. Insert, delete and change all go through
 * Apply, which holds the user-file lock from reading the lines to writing the new text. The
 * lookups read the file without that lock.
 */
#include "services/lists/EntryFile.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "services/lists/SafeRewrite.h"

namespace qv {
namespace {

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string UpperCase(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}

bool IsEntryLine(const std::string& line) {
    return !line.empty() && line[0] == '=';
}

// The key must end where the call in the line ends: "=N0XY" does not match "=N0XYZ". In the box
// list a "-" continues the call, so "=N0XY" does not match "=N0XY-1" there, while in the user list
// it does.
bool KeyAtLineStart(const std::string& line, const std::string& key, ListKind kind) {
    if (line.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
        if (Upper(line[i]) != Upper(key[i])) return false;
    if (line.size() == key.size()) return true;
    char next = line[key.size()];
    return !IsAlnum(next) && !(kind == ListKind::Box && next == '-');
}

// One line of a field: a value set over the air or in a dialog must not
// break into a second line.
std::string OneLine(std::string_view value, size_t max) {
    // Cut first, then cleaned: each replacement is one character for one, so the length limit
    // still holds.
    std::string out(value.substr(0, max));
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '\0') c = ' ';
    return out;
}

std::string FieldValue(const StationRecord& r, char tag, ListKind kind) {
    if (kind == ListKind::User) return tag == '!' ? r.nameLine : r.Text(tag);
    switch (tag) {
        case '!':
            // A negative box type is written as 0.
            return std::to_string(r.boxType < 0 ? 0 : r.boxType);
        case '<':
            return std::to_string(r.promptFlag);
        case '*':
            return r.nameLine;
        default:
            return r.Text(tag);
    }
}

void AppendEntry(std::string& out, const StationRecord& r, ListKind kind) {
    // The cut lengths are the ones LoadEntry applies on reading, so what is written fits when it
    // is read back.
    out += "=" + OneLine(r.call, kMaxCallLine - 1) + "\r\n";
    for (char tag : kind == ListKind::User ? kUserTagOrder : kBoxTagOrder)
        out += std::string(1, tag) + OneLine(FieldValue(r, tag, kind), kMaxListLine - 1) + "\r\n";
    // The blank line belongs to the entry above it: EntryRange counts it in, so it goes when the
    // entry is removed, and LoadEntry skips it.
    out += "\r\n";
}

// [first, last) lines of the index-th entry; false when it does not exist.
bool EntryRange(const std::vector<std::string>& lines, int index, size_t& first, size_t& last) {
    // `index` must not be negative, since -1 is also the starting value of `seen`; the callers
    // check this. For "=A", "x", "=B", "y", index 0 gives [0, 2) and index 1 gives [2, 4).
    int seen = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsEntryLine(lines[i])) continue;
        if (seen == index) {
            last = i;
            return true;
        }
        if (++seen == index) first = i;
    }
    if (seen != index) return false;
    last = lines.size();
    return true;
}

int CountEntries(const std::vector<std::string>& lines) {
    int n = 0;
    for (const auto& l : lines) n += IsEntryLine(l);
    return n;
}

// Both parts set means a replacement: the old entry is left out and the new one is placed in the
// same pass.
struct Change {
    const char* op;
    int removeIndex = -1;                   // entry to drop, -1 none
    const StationRecord* insert = nullptr;  // entry to add, null none
};

void ErrorBox(const char* op, const char* step) {
    Ui().ErrorBox(ResString(kResErrorCaption), std::string(op) + "." + step + " failed.");
}

// Reads, changes and rewrites the list; -1 when refused or failed, else the
// number of entries afterwards.
int Apply(const std::string& file, ListKind kind, const Change& c, int lockMs) {
    // Held until the function returns, so no other holder of this lock can change the file between
    // reading and rewriting.
    TimedLockGuard guard(UserFileLock(), lockMs);
    if (!guard.owns()) {
        StatusMsg(std::string(c.op) + " lock time-out", lockMs);
        return -1;
    }
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) {
        ErrorBox(c.op, "fopen r");
        return -1;
    }
    // Without a removal the range stays empty and no line is skipped. An index that no longer
    // exists returns -1 before anything is written.
    size_t skipFirst = 0, skipLast = 0;
    if (c.removeIndex >= 0 && !EntryRange(lines, c.removeIndex, skipFirst, skipLast)) return -1;
    std::string newKey;
    if (c.insert) {
        newKey = "=" + UpperCase(OneLine(c.insert->call, kMaxCallLine - 1));
    }
    std::string out;
    bool inserted = c.insert == nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i >= skipFirst && i < skipLast) continue;
        // The new entry goes in front of the first greater one, compared without regard to case,
        // which assumes a list already in call order. An equal call stays in front of the new one.
        // Only "=" lines are compared, so an entry is not split.
        if (!inserted && IsEntryLine(lines[i]) && UpperCase(lines[i]) > newKey) {
            AppendEntry(out, *c.insert, kind);
            inserted = true;
        }
        out += lines[i] + "\r\n";
    }
    // No remaining entry was greater, or the list was empty: the new entry goes to the end.
    if (!inserted) AppendEntry(out, *c.insert, kind);
    if (RewriteFile(file, out) != RewriteStep::Ok) {
        ErrorBox(c.op, "fopen w");
        return -1;
    }
    // `lines` still holds the list as it was read, so the change is added arithmetically: 5
    // entries with one replaced give 5 - 1 + 1 = 5.
    return CountEntries(lines) - (c.removeIndex >= 0) + (c.insert != nullptr);
}

}  // namespace

TimedLock& UserFileLock() {
    static TimedLock lock;
    return lock;
}

// "1:N0XYZ-7 text" gives "=N0XYZ" for the user list and "=N0XYZ-7" for the box list. The case is
// kept here because the comparison ignores it.
std::string EntryKey(std::string_view call, ListKind kind) {
    if (call.size() >= 2 && call[1] == ':') call.remove_prefix(2);
    std::string key = "=";
    for (char c : call) {
        if (!IsAlnum(c) && !(kind == ListKind::Box && c == '-')) break;
        key += c;
    }
    return key.size() < 3 ? std::string() : key;
}

int FindEntry(std::string_view call, const std::string& file, ListKind kind) {
    std::string key = EntryKey(call, kind);
    if (key.empty()) return -1;
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return -1;
    int index = 0;
    for (const auto& line : lines) {
        if (!IsEntryLine(line)) continue;
        if (KeyAtLineStart(line, key, kind)) return index;
        ++index;
    }
    return -1;
}

bool LoadEntry(int index, const std::string& file, ListKind kind, StationRecord& r) {
    std::vector<std::string> lines;
    size_t first = 0, last = 0;
    // All checks come before ClearRecord, so a failed load leaves the caller's record as it was.
    if (index < 0 || !ReadLines(file, lines) || !EntryRange(lines, index, first, last))
        return false;
    ClearRecord(r);
    r.kind = kind;
    r.listed = true;
    r.call = lines[first].substr(1, kMaxCallLine - 1);
    for (size_t i = first + 1; i < last; ++i) {
        const std::string& line = lines[i];
        if (line.empty()) continue;
        std::string value = line.substr(1, kMaxListLine - 1);
        char tag = line[0];
        if (kind == ListKind::User && tag == '!') {
            r.nameLine = value;
            // Without a blank, find() returns npos and the whole line becomes the first name.
            r.firstName = value.substr(0, value.find(' '));
        } else if (kind == ListKind::Box && tag == '!') {
            r.boxType = std::atoi(value.c_str());
        } else if (kind == ListKind::Box && tag == '<') {
            r.promptFlag = std::atoi(value.c_str());
        } else if (kind == ListKind::Box && tag == '*') {
            r.nameLine = value;
        } else {
            r.SetText(tag, value);
        }
    }
    return true;
}

int InsertToFile(const StationRecord& record, const std::string& file, int lockMs) {
    // The call is checked by the box rule for either kind of list. A call without a usable key is
    // refused before the lock is taken.
    if (EntryKey(record.call, ListKind::Box).empty()) return -1;
    return Apply(file, record.kind, {"InsertToFile", -1, &record}, lockMs);
}

bool DeleteCall(int index, const std::string& file, int lockMs) {
    if (index < 0) return false;
    // The kind matters only when an entry is written, and a deletion writes none, so the value
    // passed here has no effect on the result.
    return Apply(file, ListKind::User, {"DeleteCall", index, nullptr}, lockMs) >= 0;
}

bool ChangeEntry(int index, const StationRecord& record, const std::string& file, int lockMs) {
    if (index < 0 || EntryKey(record.call, ListKind::Box).empty()) return false;
    return Apply(file, record.kind, {"ChangeEntry", index, &record}, lockMs) >= 0;
}

bool ListCalls(const std::string& file, std::vector<std::string>& calls) {
    calls.clear();
    std::vector<std::string> lines;
    if (!ReadLines(file, lines)) return false;
    for (const auto& line : lines)
        if (IsEntryLine(line)) calls.push_back(line.substr(1, kMaxCallLine - 1));
    return true;
}

}  // namespace qv
