/*
 * Connects the engine's hook tables to the functions that do the work. The two installers run
 * first and single slots are set after them, so the assignments here win if both set the same
 * slot. Slots not named here keep their values.
 */
#include "control/EngineHooks.h"

#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "display/HeardList.h"
#include "link/LinkHooks.h"
#include "link/pipes/MonPipe.h"
#include "tracking/LinkStatus.h"
#include "tracking/StatusChange.h"
#include "tracking/TrackingHooks.h"

namespace qv {

void InstallEngineHooks() {
    InstallTrackingHooks();
    InstallPipeHooks();
    Hooks().recordHeard = [](const char* header) { RecordHeard(header); };
    TrackHooks().armAutoClose = [](int channel, int ticks) {
        TheMainTimer().ArmAutoClose(channel, ticks);
    };
    TimerHooks& t = TheTimerHooks();
    t.statusChange = [](int channel) { return ProcessStatusChange(channel); };
    t.passiveConnectCountdown = [](int channel) { PassiveConnectTick(channel); };
}

}  // namespace qv
