// Group-send lists: per channel the file "SEND<n>.GRP" in the working
// directory, one full path per line (CR LF), consumed from the top while the
// list is sent.
#pragma once
#include <string>
#include <vector>

namespace qv {

// "SEND1.GRP" .. "SEND10.GRP" (in dir when given).
std::string GroupListName(int channel, const std::string& dir = "");

// The lines of the list (empty when there is none), at most 89 characters each.
std::vector<std::string> ReadGroupList(int channel, const std::string& dir = "");
// Writes the list whole; false when it cannot be written.
bool WriteGroupList(int channel, const std::vector<std::string>& paths,
                    const std::string& dir = "");

// Takes the first line that names an existing file off the list; the lines
// before it (missing files) are dropped too. "" when the list yields none.
std::string NextListFile(int channel, const std::string& dir = "");

}  // namespace qv
