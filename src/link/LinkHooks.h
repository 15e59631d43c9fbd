// The calls the frame receiver, the V24 thread and the TNC initialisation
// make into other subsystems. Each is a slot with a harmless default; the
// subsystem that owns the work fills its slot once at start-up, before
// V24Thread is resumed, and never changes it afterwards (the slots are read
// without a lock from V24Thread).
//
// Thread: unless noted, a hook is called on V24Thread and must not block on a
// window (post, never send).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class TncStatusDialog;

// Results of the line inspector for one data byte of a link channel.
struct InspectResult {
    bool autoBinStarted = false;    // this byte completed an accepted "#BIN#" header
    bool sevenPlusStarted = false;  // this byte completed a 7PLUS header that opened a capture
    bool captureEnded = false;      // this byte completed a line that closed the capture
};

struct LinkHooks {
    // --- connection tracking ---
    // Every code-3 frame, after its text went into the channel's ring.
    std::function<void(int channel, const char* text)> onLinkStatusText;
    // Replies (codes 1 and 2) routed by the pending answer kind of the channel.
    std::function<void(int channel, const char* reply)> onConnectQueryReply;  // AnsConnect
    std::function<void(int channel, const char* reply)> onLinkQueryReply;     // AnsLink
    std::function<void(int channel, const char* reply)> onOwnCallReply;       // AnsOwnCall
    // The partner of the channel is a mailbox (box list or call prefix).
    // Default: false.
    std::function<bool(int channel, const char* call)> isMailboxStation;

    // --- channel services ---
    // Every data byte of a link channel, before it is shown.
    std::function<InspectResult(int channel, uint8_t byte)> inspectByte;
    // Every data byte of a running AutoBin reception except the one whose
    // line end started it.
    std::function<void(int channel, uint8_t byte)> writeAutoBinByte;
    // Text written into the ring (colour 4) when a transfer display starts:
    // AutoBin reception or 7PLUS capture. Default: built here from the
    // channel's transfer fields and the resource texts.
    std::function<std::string(int channel, bool autoBin)> transferBanner;
    // Summary after the capture closed (time, rate, AutoBin checksum).
    // Default: built here likewise.
    std::function<std::string(int channel)> transferSummary;

    // --- monitor ---
    // Every channel-0 frame with a non-empty body while the monitor pipe is
    // connected (MonPipeConnected). code 1..7; body as stored (texts with
    // their 0 byte).
    std::function<void(int code, const uint8_t* body, int size)> pipeWrite;
    // Every monitor header (codes 4, 5) while MhdActive is on.
    std::function<void(const char* header)> recordHeard;

    // --- control window ---
    // The control window hides all windows (the mail notice then pops up).
    // Default: false.
    std::function<bool()> hideAllMode;

    // --- GUI ---
    // Shows the TNC status dialog modally (main thread) and returns when it
    // closed. Default: no window; the dialog closes at once.
    std::function<void(TncStatusDialog& dialog)> runTncStatusDialog;

    // --- sound events (callers have tested SoundEnabled) ---
    // Defaults play the beep melodies through the sound seam.
    std::function<void()> playNewMailSound;   // V24Thread: must post a wave file
    std::function<void()> playHostmodeSound;  // main thread (TNC status dialog)
    std::function<void()> beepQrvAlarm;       // 1200/40, 2400/40
    std::function<void()> beepTncNoSync;      // 400/50, 200/50
};

// The one set of hooks; every slot holds a callable (its default until set).
LinkHooks& Hooks();
// Puts every slot back to its default (tests).
void ResetLinkHooks();

}  // namespace qv
