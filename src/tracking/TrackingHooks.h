// Calls of connection tracking up into the folders that own the work:
// station lists, connect texts, remote commands, sends, captures, sounds,
// mailbox read marks and window titles (core/Hook.h: unset slots do nothing).
// The wiring fills them once at start-up. All are called on the main thread.
#pragma once
#include <cstdint>
#include <string>

#include "core/Hook.h"

namespace qv {

// Figures of a running send, for the progress text of the session window.
struct SendFigures {
    std::string fileName;
    long long done = 0;
    long long total = 0;
    int64_t startMs = 0;  // Clock().MonotonicMs() at the start
};

struct TrackingHooks {
    // --- station lists ---
    // At a connect: load the call's user-list entry, else its box-list entry
    // (the SSID must match there), else clear the channel's user record.
    Hook<void(int channel, const std::string& call)> loadStationRecord;
    // A status change on a live link: load the user record from the user
    // list when its name line is empty.
    Hook<void(int channel)> reloadUserRecordIfEmpty;
    Hook<void(int channel)> clearUserRecord;
    // The user record carries a box type.
    Hook<bool(int channel)> userRecordHasBoxType;
    // The box type of the user record allows onward connects. Default true.
    Hook<bool(int channel)> boxTypeAllowsOnward;
    // The station's box entry names a box info file ("?" line).
    Hook<bool(int channel)> boxInfoFileNamed;

    // --- connect texts ---
    // A connect judged Passive: the connect text procedure.
    Hook<void(int channel)> runConnectText;

    // --- remote commands ---
    Hook<void(int channel)> clearRemoteBuffer;

    // --- sends and captures ---
    // Stop a running text or file send of the channel (no-op when none runs).
    Hook<void(int channel)> stopSend;
    // Abort a running 7PLUS, GoText, AutoBin or write capture without answer
    // and close it (no-op when none runs).
    Hook<void(int channel)> abortCapture;
    // Process the partially received line as if its line end had arrived.
    Hook<void(int channel)> flushPartialLine;
    // Figures of the running send other than a binary send still waiting for
    // "#OK#"; false when none.
    Hook<bool(int channel, SendFigures& out)> sendFigures;

    // --- sounds (callers have tested SoundEnabled and ConBell) ---
    Hook<void(int channel, int event)> playConnectSound;
    // The desktop's error alarm.
    Hook<void()> errorAlarm;

    // --- mailbox read commands ---
    // Reset the read marks of the channel's text buffer and repaint.
    Hook<void(int channel)> clearReadMarks;
    // Clear the channel's read list.
    Hook<void(int channel)> clearReadList;

    // --- windows ---
    // Arm the automatic close of the session window after the given ticks;
    // 0 cancels a pending one.
    Hook<void(int channel, int ticks)> armAutoClose;
    // Build the channel's window title from the call and the user record.
    // Default: "(n) CALL".
    Hook<void(int channel)> buildWindowTitle;
};

// The one set of hooks; every slot holds a callable.
TrackingHooks& TheTrackingHooks();
// Every slot back to its default (tests).
void ResetTrackingHooks();

}  // namespace qv
