/*
 * Builds a folder listing as one block of text. ListFolder reads the directory once, keeps the
 * entries that match, sorts them by name and lets Line format each as a row between the heading
 * and the closing count. Nothing is kept between calls, and the caller's string stays untouched
 * when the folder cannot be opened.
 */
#include "services/remote/RemoteListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace qv {

namespace {

struct Item {
    std::string name;
    bool dir = false;
    long long size = 0;
    time_t mtime = 0;
};

// The name is padded to 20 columns but not cut, so a longer one pushes size and date to the right.
std::string Line(const Item& it) {
    char when[32] = "";
    struct tm tmv {};
    if (localtime_r(&it.mtime, &tmv)) std::strftime(when, sizeof when, "%d.%m.%y %H:%M", &tmv);
    char buf[512];
    if (it.dir) {
        std::snprintf(buf, sizeof buf, "%-20s %8s  %s\r\n", it.name.c_str(), "<DIR>", when);
    } else {
        std::snprintf(buf, sizeof buf, "%-20s %8lld  %s\r\n", it.name.c_str(), it.size, when);
    }
    return buf;
}

}  // namespace

bool ListFolder(const std::string& folder, const std::string& namePattern,
                std::string_view shownPattern, std::string& text) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return false;
    std::vector<Item> items;
    int matched = 0;
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (::fnmatch(namePattern.c_str(), name.c_str(), FNM_PERIOD | FNM_CASEFOLD) != 0) continue;
        // Matches above the limit are counted but not stored, so that the closing note can give
        // the rest: 2003 matches yield 2000 rows and "3 more not listed".
        if (++matched > kListingMax) continue;
        // If the entry cannot be examined, these defaults stay and it is still listed, as a file
        // of size 0.
        Item it;
        it.name = name;
        struct stat st {};
        // The entry itself, never what a link points at.
        if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            it.dir = S_ISDIR(st.st_mode);
            it.size = static_cast<long long>(st.st_size);
            it.mtime = st.st_mtime;
        }
        items.push_back(std::move(it));
    }
    ::closedir(d);
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.name < b.name; });
    text = "Directory of " + std::string(shownPattern) + "\r\n\r\n";
    int files = 0;
    for (const Item& it : items) {
        text += Line(it);
        // Folders get a row but do not count as files.
        files += it.dir ? 0 : 1;
    }
    text += "\r\n" + std::to_string(files) + " file(s)\r\n";
    if (matched > kListingMax)
        text += std::to_string(matched - kListingMax) + " more not listed\r\n";
    return true;
}

std::string ListingFileName(int channel) {
    return "EDTX" + std::to_string(channel) + ".$$$";
}

}  // namespace qv
