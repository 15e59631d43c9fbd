// File and directory helpers of the whole program. Questions and messages go
// through Ui() with the program's texts; names are used as given.
#pragma once
#include <cstdint>
#include <string>

namespace qv {

// The current directory with a trailing "/"; "./" when it cannot be queried.
std::string CurrentDir();

// The file can be opened for reading (a directory cannot).
bool FileExists(const std::string& name);

// list off: a test file "XPTHTEST.$$$" can be created in the directory (and
// is deleted again); list on: the directory can be listed (an empty one
// counts). An empty name is the current directory.
bool DirUsable(const std::string& dir, bool list);

// When the file does not exist: an error box with the file name as caption
// and the missing-file text formatted with the description. Result: exists.
bool CheckDataFile(const std::string& name, const std::string& description);

// A byte below 7, or more than one byte 26 (Ctrl-Z). False when unreadable.
bool IsBinaryFile(const std::string& name);

// With confirm: asks first (Yes/No, the directory as caption) and stops on
// No; then creates the directory with its missing parents; an error box on
// failure (a directory that exists already counts as one), with confirm an
// information box after success.
bool MakeDirectory(const std::string& dir, bool confirm);
// The same without a box: true when the directory was created now.
bool CreateDirectory(const std::string& dir);

// Size in bytes; 0 when it cannot be queried (an open failure shows the
// error box "GetFileSize.DosOpen" with the name as caption).
int64_t GetFileSize(const std::string& name);

struct FileDate {
    int day = 0, month = 0, year = 0;  // year - 1900
};
struct FileTime {
    int hours = 0, minutes = 0, seconds = 0;
};

// Date and time of the last write (local time). Result: the packed FAT date
// (day | month << 5 | (year - 1980) << 9) in the high 16 bits and the FAT
// time (seconds / 2 | minutes << 5 | hours << 11) in the low 16 bits; 0 on
// failure, which shows "GetFileDateTime.DosOpen" or
// "GetFileDateTime.DosQueryFileInfo" with the name as caption.
uint32_t GetFileDateTime(const std::string& name, FileDate& date, FileTime& time);

// The two fixed error boxes: "file cannot be created" and "file cannot be
// opened", under the given caption (usually the file name).
void FileCreateErrorBox(const std::string& caption);
void FileOpenErrorBox(const std::string& caption);

// dir + "/" + name, without doubling a separator the directory ends with.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace qv
