// Writes a whole file in one step: a temporary beside the target, created
// exclusively without following links, synced, then renamed over the
// target and the folder synced. There is a complete file under the target's
// name at every instant: a failed write or a kill at any step leaves the old
// file (or, before the first save, none) as it was.
#pragma once
#include <string>
#include <string_view>

namespace qv {

struct ReplaceNames {
    // The temporary's name; empty: a free name beside the target. A fixed
    // name is what a start looks for to recover from (a stale one, or a link
    // planted there, is removed first; the link's target stays untouched).
    std::string temp;
    // Where the previous file stays (a hard link to it, else a copy), put in
    // place in one step too; empty: no backup.
    std::string backup;
    // The new file's mode (before the umask): 0600 for a file that holds
    // passwords.
    unsigned mode = 0644;
};

enum class ReplaceResult { Ok, Create, Write, Backup, Rename };

ReplaceResult ReplaceFile(const std::string& path, std::string_view bytes,
                          const ReplaceNames& names);
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// fsync of the folder that holds path, so a rename in it is on the disk.
void SyncFolderOf(const std::string& path);

// Opens path for appending without following a link; with create, a
// missing file is created exclusively. -1 with errno set on failure.
int OpenForAppendNoFollow(const std::string& path, bool create);

// Test seam: called after each step of ReplaceFile (1 temporary written,
// 2 backup in place, 3 renamed), so a test can stop the process there.
using ReplaceStepProbe = void (*)(int step);
void SetReplaceStepProbe(ReplaceStepProbe probe);

}  // namespace qv
