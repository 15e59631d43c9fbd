// The 7PLUS information window without its window: the parts of one 7PLUS
// set in a folder, whether each is there and complete, and the start of the
// decoder and of the picture script by argument vector.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int kMaxSevenPlusParts = 254;

// Receiving: the part that the channel's capture is writing now.
enum class PartState { Complete, Incomplete, Missing, Receiving };

struct SevenPlusPart {
    int number = 0;
    std::string fileName;  // in the set's folder
    int64_t size = 0;      // 0 when missing; the bytes so far while receiving
    PartState state = PartState::Missing;
    std::string date, time;  // of the last write, when the file is there
};

struct SevenPlusSet {
    std::string dir, baseName;
    int partCount = 0;
    std::string headerFile;  // the name the set carries, from part 1
    std::vector<SevenPlusPart> parts;
    // Every part there and none still arriving.
    bool AllPresent() const;
};

// BASE.7PL for a set of one part, else BASE.P01 … (two upper-case hex digits).
std::string SevenPlusPartName(std::string_view base, int part, int count);

// The part being captured into the set and its bytes so far (part 0: none).
struct SevenPlusRx {
    int part = 0;
    int64_t bytes = 0;
};

// Looks at every part file (count held to 1..254).
SevenPlusSet ReadSevenPlusSet(const std::string& dir, const std::string& base, int count,
                              SevenPlusRx rx = {});

// The set that a chosen file belongs to: its part count from its "go_7+."
// line; false when the file cannot be read or has none.
bool SevenPlusSetOfFile(const std::string& path, std::string& dir, std::string& base, int& count);

// Part 1 names a file whose extension is in `PicFileExt`.
bool SevenPlusIsPicture(const SevenPlusSet& set);

// `7plDecoder` with `7plDecParam` ("$": the folder and base name), in the
// set's folder. Handle or 0 (message shown).
int StartSevenPlusDecoder(const SevenPlusSet& set);
// `7plPicRexx` with the folder and base name, the base name, the carried
// file's name, `7plPicViewer` and `7plPicParam`, each one argument.
int StartSevenPlusPicture(const SevenPlusSet& set);

}  // namespace qv
