// The display settings of a channel window as its text buffer keeps them,
// and the other setting bundles the buffer's operations take.
#pragma once
#include "config/Settings.h"
#include "display/BoxRead.h"
#include "display/TextBuffer.h"

namespace qv {

// Wrap column, block scroll, colours of indices 0..5, background, font and
// code table of window `channel` (0 monitor).
void ApplyBufferSettings(TextBuffer& b, int channel, const Settings& s);

// Start-up of one buffer: line count capped at 10000, InitBuffer with the
// channel's settings applied. 0 or the InitBuffer error.
int InitChannelBuffer(int channel, const Settings& s);

FollowPolicy FollowPolicyFrom(const Settings& s);
BoxCommands BoxCommandsFrom(const Settings& s);

}  // namespace qv
