// The calls the frame receiver, the V24 thread and the TNC initialisation
// make up into higher folders (core/Hook.h: unset slots do nothing). The
// wiring fills them once at start-up, before V24Thread is resumed, and never
// changes them afterwards (the slots are read without a lock from V24Thread).
//
// Thread: unless noted, a hook is called on V24Thread and must not block on a
// window (post, never send).
#pragma once
#include <cstdint>
#include <string>

#include "core/Hook.h"

namespace qv {

class TncStatusDialog;

// Results of the line inspector for one data byte of a link channel.
struct InspectResult {
    bool autoBinStarted = false;    // this byte completed an accepted "#BIN#" header
    bool sevenPlusStarted = false;  // this byte completed a 7PLUS header that opened a capture
    bool captureEnded = false;      // this byte completed a line that closed the capture
};

struct LinkHooks {
    // (Status texts and query replies go to the main thread: LinkEvents.h;
    // the mailbox test comes back as the channel's mailboxPartner mark.)

    // --- channel services ---
    // Every data byte of a link channel, before it is shown.
    Hook<InspectResult(int channel, uint8_t byte)> inspectByte;
    // Requests that other threads left for the inspector's state (flush a
    // partial line, close a capture): before every queue entry, while the
    // queue is idle and when the thread ends.
    Hook<void()> serviceRequests;
    // Every data byte of a running AutoBin reception except the one whose
    // line end started it.
    Hook<void(int channel, uint8_t byte)> writeAutoBinByte;
    // Text written into the ring (colour 4) when a transfer display starts:
    // AutoBin reception or 7PLUS capture. Default: built here from the
    // channel's transfer fields and the resource texts.
    Hook<std::string(int channel, bool autoBin)> transferBanner;
    // Summary after the capture closed (time, rate, AutoBin checksum).
    // Default: built here likewise.
    Hook<std::string(int channel)> transferSummary;

    // --- monitor ---
    // Every monitor header (codes 4, 5) while MhdActive is on.
    Hook<void(const char* header)> recordHeard;

    // --- control window ---
    // The control window hides all windows (the mail notice then pops up).
    Hook<bool()> hideAllMode;

    // --- GUI ---
    // Shows the TNC status dialog modally (main thread) and returns when it
    // closed. Unset: no window; the dialog closes at once.
    Hook<void(TncStatusDialog& dialog)> runTncStatusDialog;

    // --- sound events (callers have tested SoundEnabled) ---
    // The sound events of sound/ (unset: silent); their melodies live there.
    Hook<void()> playNewMailSound;   // V24Thread: must post a wave file
    Hook<void()> playHostmodeSound;  // main thread (TNC status dialog)
    Hook<void()> beepQrvAlarm;       // 1200/40, 2400/40
    Hook<void()> beepTncNoSync;      // 400/50, 200/50
};

// The one set of link hooks.
LinkHooks& TheLinkHooks();
// Puts every slot back to its default (tests).
void ResetLinkHooks();

}  // namespace qv
