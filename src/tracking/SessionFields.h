// The texts of a session window's status fields (menu-bar items), built
// from the channel table for the GUI to show when a notice arrives
// (ChannelNotice.h). Texts are code page 850 bytes.
#pragma once
#include <optional>
#include <string>

namespace qv {

// Tell the channel's window to redraw one of its fields (other parts call
// these when they change what a field shows).
void ShowLinkStatusLine(int channel);
void ShowTransferTag(int channel);
void ShowRemoteIndicator(int channel);
void ShowOwnCall(int channel);

// Item 101: "UnDisp:%d  UnSent:%d  UnAck:%d  Retry:%d   %s " with the state text.
std::string StatusLineText(int channel);
// Item 922: "Log", "7pl", "Gtx", "Bin", "Asc", "Bwt", "Btx" (the last that
// applies), three middle dots (0xFA) when none.
std::string TransferTagText(int channel);
// Item 798: 0xFA with Remote off; "r" while suspended (capture running or
// the partner is a mailbox); "R" otherwise.
std::string RemoteIndicatorText(int channel);
// Item 375: "?" when the station's box entry names a box info file.
std::string BoxInfoText(int channel);
// Item 186: the own call of the last "i" reply.
std::string OwnCallItemText(int channel);

// Item 378 is wanted: DisplayRxTxStatus on and a 7PLUS capture, an AutoBin
// reception or a send running.
bool ProgressItemWanted(int channel);
// "RX  name  done/total <kResBytes>  pc%  mm:ss  n cps" (or "TX  …"); empty with
// no transfer; nothing (leave the text as it is) before the first second
// or while the size is unknown. The TX text wins.
std::optional<std::string> BuildProgressText(int channel);
std::string FormatProgress(bool send, const std::string& name, long long done, long long total,
                           long long elapsedSeconds);
// Rebuilds the progress texts and tells the windows whose text changed.
void RefreshProgressTexts();
// Whether RefreshProgressTexts has anything to do: a transfer runs on a
// channel or a channel's progress text is not cleared yet.
bool ProgressTextsShown();
// Every channel's progress text cleared (tests).
void ResetProgressTexts();
// Main timer, every tick: RefreshProgressTexts on every 41st.
void ProgressTick();
// The progress text last built for the channel.
std::string ProgressItemText(int channel);

}  // namespace qv
