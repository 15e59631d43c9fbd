// Host commands and data for the TNC, queued on the transmit frame queue,
// with the echo of sent text into the channel's ring (colour 1).
#pragma once
#include <cstdint>
#include <string_view>

#include "link/TxQueue.h"

namespace qv {

// Code 1 frame with the text (1..255 characters). Echo: "* " text LF.
// A connect command on a link channel arms its connect-text hold, so that
// our own connect (typed, from the start file, RECON, a dialog) counts as
// Active and gets no connect text.
bool SendHostCmd(int channel, std::string_view text, bool echo, int16_t answerKind);
// Code 0 frame with AnsLog. Echo: the text, then the channel becomes Busy
// and is polled at the next tick.
bool SendHostData(int channel, std::string_view text, bool echo);
// SendHostData in pieces of the channel's PacLen.
bool SendHostDataChunked(int channel, std::string_view text, bool echo);
// Code 0 frame of raw bytes, no echo.
bool SendHostDataBin(int channel, const uint8_t* bytes, int length);

// "C call…" in either case, longer than 2 characters.
bool IsConnectCommand(std::string_view text);
// Connects within the next CntNoCTEXT "l" replies of the channel count as
// Active.
void ArmConnectTextHold(int channel);

bool SendGeneralPoll();              // "G" on 255, AnsGeneralPoll
bool SendLinkQuery(int channel);     // "l", AnsLink
bool SendConnectQuery(int channel);  // "c", AnsConnect
bool SendOwnCallQuery(int channel);  // "i", AnsOwnCall

// "K hh:mm:ss" and "K dd.mm.yy" on channel 0, echo per DispCmd.
void SetTncClock();

// "I call" then "i".
void SetOwnCall(std::string_view call, int channel);
// SetOwnCall for every slot whose LinkState is 0 or 16.
void SetOwnCallsOnFreeChannels();
// The call with the channel number as SSID when MyClSSID is on, the call is
// shared with another link slot and the partner is connected elsewhere.
void SetOwnCallWithSSID(int channel, bool ssidMode, std::string_view partner);

// Upper case, split at blanks and commas, port prefix "n:" dropped from a
// token, tokens longer than 3 kept, joined by single blanks, at most 80.
std::string NormalisePartner(std::string_view text);

}  // namespace qv
