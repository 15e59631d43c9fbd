// What connection tracking asks of the station lists for a channel: the
// connected station's entry loaded into the channel's record at a connect,
// cleared at a disconnect, and the facts tracking and the windows read from
// it. Main thread only.
#pragma once
#include <string>
#include <string_view>

namespace qv {

// The user-list entry of the call, else its box-list entry (the SSID must
// match there), else a cleared record.
void LoadStationRecord(int channel, const std::string& call);
// Loads the user-list entry again when the record's name line is empty.
void ReloadUserRecordIfEmpty(int channel);
void ClearUserRecord(int channel);

bool UserRecordHasBoxType(int channel);
// True unless the station is a box whose type forbids onward connects.
bool BoxTypeAllowsOnward(int channel);
bool BoxInfoFileNamed(int channel);
// The box type name of the channel's station; "" when it is no box.
std::string BoxTypeName(int channel);
// The station's own prompt when its box entry has one, else BoxDefaultPrompt.
std::string_view StationPrompt(int channel);

// "(n) CALL", then " - " and the box type name and the name line when known.
void BuildWindowTitle(int channel);

// The box types at start-up from QVLK.BTY (a missing file leaves none).
void ReadStartupBoxTypes();

}  // namespace qv
