// A station's entry of the user list QVLK.USR or the box list QVLK.BXL, and
// the copy that each channel keeps of its connected station (loaded at a
// connect, cleared at a disconnect; main thread only).
//
// Entry file format (text, CR LF written, LF or CR alone read):
//   "=" call                         begins an entry; entries sorted by call
//   <tag> value                      one line per field, up to the next "="
//   (empty line)                     closes the entry
// User list tags, in the order written: ! name line, % & : * + free texts
// ("&" is what the map viewer shows), - connect-text line, > remark.
// Box list tags: ! box type number, < prompt switch number, * name line,
// & + - > free texts, : system password data, ; user password data,
// ? box info file, { the box's prompt.
// The password data (":" and ";" of a box entry) is a secret: never logged,
// shown or copied anywhere but into the answer it computes.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kMaxListLine = 131;  // a field line as read
inline constexpr int kMaxCallLine = 99;   // an entry's "=" line
inline constexpr int kMaxRecordCall = 255;
inline constexpr int kMaxRecordText = 256;

enum class ListKind { User, Box };

// Every tag either list uses; a record keeps one text per tag.
inline constexpr std::string_view kRecordTags = "!%&:*+-><;?{";
// The lines of an entry as written.
inline constexpr std::string_view kUserTagOrder = "!%&:*+->";
inline constexpr std::string_view kBoxTagOrder = "!<*&+->:;?{";

struct StationRecord {
    std::string call;
    ListKind kind = ListKind::User;
    bool listed = false;    // loaded from a list (else only the call is known)
    int boxType = -1;       // box list "!": index into the box types; -1 none
    int promptFlag = 0;     // box list "<"
    std::string nameLine;   // user "!", box "*"
    std::string firstName;  // first word of the user's name line (macro %N)
    std::array<std::string, kRecordTags.size()> texts;

    // The text of a tag ("" for a tag no list has).
    const std::string& Text(char tag) const;
    void SetText(char tag, std::string_view value);
};

void ClearRecord(StationRecord& record);

// The record of each channel's connected station (slots 0..10).
StationRecord& ChannelRecord(int channel);

}  // namespace qv
