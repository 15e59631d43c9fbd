/*
 * Fills the hook tables through which link, tracking, capture, send and remote code reach
 * functions in other folders. Each slot gets a small lambda that forwards its arguments, so the
 * callers depend only on their own hook header and not on the code behind it. StartUp calls
 * WireEngine after the control window is created and before it starts the remote thread and
 * resumes V24Thread. The order matters because the slots are filled by plain assignments without a
 * lock.
 */
#include "app/Wiring.h"

#include "control/EngineTimerJobs.h"
#include "control/MainTimer.h"
#include "control/SessionCommands.h"
#include "display/HeardList.h"
#include "display/TextBuffer.h"
#include "link/LinkHooks.h"
#include "services/capture/AutoBinReceive.h"
#include "services/capture/CaptureHooks.h"
#include "services/capture/LineInspector.h"
#include "services/connecttext/ConnectText.h"
#include "services/external/Launcher.h"
#include "services/lists/StationLoad.h"
#include "services/remote/RemoteHooks.h"
#include "services/remote/RemoteRing.h"
#include "services/remote/RemoteUpload.h"
#include "services/send/BinarySend.h"
#include "services/send/SendHooks.h"
#include "services/send/SendPump.h"
#include "services/send/TextSend.h"
#include "sound/SoundEvents.h"
#include "sound/SoundLibrary.h"
#include "tracking/Mailbox.h"
#include "tracking/TrackingHooks.h"

namespace qv {

void WireEngine(const WindowProviders& windows) {
    LinkHooks& link = TheLinkHooks();
    TrackingHooks& track = TheTrackingHooks();
    CaptureHooks& capture = TheCaptureHooks();

    // --- display ---
    link.recordHeard = [](const char* header) { RecordHeard(header); };
    // Column 0 counts as the start of a line, so this is true only when the cursor stands after
    // it: column 5 gives true, column 0 false.
    TheSendHooks().cursorInLine = [](int ch) { return ChannelBuffer(ch).cursorColumn > 0; };

    // --- control: main timer ---
    track.armAutoClose = [](int channel, int ticks) {
        TheMainTimer().ArmAutoClose(channel, ticks);
    };

    // --- control: session commands (the mailbox read list) ---
    track.clearReadMarks = [](int ch) { ClearChannelReadMarks(ch); };
    track.clearReadList = [](int ch) { ClearReadList(ch); };

    // --- windows (the GUI) ---
    if (windows.runTncStatusDialog) link.runTncStatusDialog = windows.runTncStatusDialog;
    // link.hideAllMode: control window issue (19)
    if (windows.restoreTitle) TheTimerHooks().restoreTitle = windows.restoreTitle;
    // The test keeps the slot's default: assigning an empty function would replace it.
    if (windows.periodicRefresh) TheTimerHooks().periodicRefresh = windows.periodicRefresh;

    // --- captures ---
    link.inspectByte = [](int ch, uint8_t b) { return InspectByte(ch, b); };
    link.writeAutoBinByte = [](int ch, uint8_t b) { WriteAutoBinByte(ch, b); };
    // Carries out what the Request... calls wired below have queued. ShutDown calls the same
    // function itself, but only once V24Thread has ended.
    link.serviceRequests = [] { ServiceCaptureRequests(); };
    track.abortCapture = [](int ch) { RequestCaptureAbort(ch); };
    track.flushPartialLine = [](int ch) { RequestFlushLine(ch); };
    capture.binarySendAnswer = [](int ch, std::string_view line) { OnBinarySendAnswer(ch, line); };

    // --- sends ---
    track.stopSend = [](int ch) { AbortSendOnDisconnect(ch); };
    // On false, out is left untouched. The four values are filled in by position, so their order
    // must match the members of SendFigures.
    track.sendFigures = [](int ch, SendFigures& out) {
        SendProgress p;
        if (!GetSendProgress(ch, p)) return false;
        out = {p.fileName, p.done, p.total, p.startMs};
        return true;
    };

    // --- services: station lists and connect texts ---
    track.loadStationRecord = [](int ch, const std::string& call) { LoadStationRecord(ch, call); };
    track.reloadUserRecordIfEmpty = [](int ch) { ReloadUserRecordIfEmpty(ch); };
    track.clearUserRecord = [](int ch) { ClearUserRecord(ch); };
    track.userRecordHasBoxType = [](int ch) { return UserRecordHasBoxType(ch); };
    track.boxTypeAllowsOnward = [](int ch) { return BoxTypeAllowsOnward(ch); };
    track.boxInfoFileNamed = [](int ch) { return BoxInfoFileNamed(ch); };
    track.buildWindowTitle = [](int ch) { BuildWindowTitle(ch); };
    // SendConnectText is given the means of sending as a callback. Mind the argument order: the
    // callback receives channel then file, while StartTextSend takes file then channel.
    track.runConnectText = [](int ch) {
        SendConnectText(ch, [](int c, const std::string& file) {
            StartTextSend(file, c, TextSendOptions{.quiet = true, .expand = true});
        });
    };

    // --- remote commands ---
    capture.remoteCommand = [](int ch, std::string_view line) { WriteRemoteBuf(ch, line); };
    capture.uploadRunning = [](int ch) { return UploadRunning(ch); };
    capture.uploadLine = [](int ch, std::string_view line) { return UploadLine(ch, line); };
    track.clearRemoteBuffer = [](int ch) { ClrRemoteBuf(ch); };

    // --- external programs ---
    capture.startViewer = [](int ch, const std::string& exe, const std::string& params,
                             const std::string& path) { QueueViewer(ch, exe, params, path); };
    InstallChildEndNotice();

    // --- sound events ---
    link.playNewMailSound = [] { PlayNewMailSound(); };
    link.playHostmodeSound = [] { PlayHostmodeSound(); };
    link.beepQrvAlarm = [] { BeepQrvAlarm(); };
    link.beepTncNoSync = [] { BeepTncNoSync(); };
    // The first argument of the hook is dropped; the event alone is passed on to choose the sound.
    track.playConnectSound = [](int, int event) { PlayConnectSound(event); };
    TheRemoteHooks().playRingSound = [] { PlayRingSound(); };
    // The version is read at each call and not stored here, so the answer follows the library's
    // current state.
    TheRemoteHooks().soundLibraryVersion = [] { return SoundLib().version; };
    if (windows.errorAlarm) track.errorAlarm = windows.errorAlarm;
}

}  // namespace qv
