/*
 * Holds the station records in memory and maps a tag character to its text by the tag's position
 * in kRecordTags, so that string's order and the texts array belong together.
 */
#include "services/lists/StationRecord.h"

#include <algorithm>

namespace qv {
namespace {

const std::string kEmpty;

}  // namespace

const std::string& StationRecord::Text(char tag) const {
    size_t i = kRecordTags.find(tag);
    return i == std::string_view::npos ? kEmpty : texts[i];
}

void StationRecord::SetText(char tag, std::string_view value) {
    size_t i = kRecordTags.find(tag);
    if (i == std::string_view::npos) return;
    texts[i].assign(value.substr(0, kMaxRecordText));
}

void ClearRecord(StationRecord& record) {
    record = StationRecord{};
}

StationRecord& ChannelRecord(int channel) {
    static std::array<StationRecord, 11> records;
    // A number outside 0..10 lands on the nearest end: 12 gives the record of slot 10.
    return records[static_cast<size_t>(std::clamp(channel, 0, 10))];
}

}  // namespace qv
