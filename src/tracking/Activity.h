// The activity classes that set a channel's polling pace (Standby, Aktiv,
// Busy): the frame receiver and the send path raise them, the main timer
// lets them fall back when the standby countdown runs out.
#pragma once

namespace qv {

// The session window found new data: the standby countdown restarts
// (StandbyTime seconds in ticks) and a Standby channel becomes Aktiv.
void MarkDataSeen(int channel);

}  // namespace qv
