// The engine operations the windows call, in one place: sending for the
// session windows, connect bookkeeping and the partial-line flush.
#pragma once
#include <string>

#include "display/SessionInput.h"

class QWidget;

namespace qv::gui {

class GuiSessionOps final : public ISessionOps {
  public:
    bool InHostmode() override;
    bool AcceptsInput(int channel) override;
    void SendCommand(int channel, const std::string& cmd, bool echo) override;
    void SendText(int channel, const std::string& text, bool echo) override;
    void QueryOwnCall(int channel) override;
    void NoteOutgoingConnect(int channel) override;
    void FlushPartialLine(int channel) override;
    void SetConnectTextMode(int mode) override;
};
GuiSessionOps& SessionOps();

// ChannelAcceptsInput: hostmode, no send running, a link, and no capture
// unless LogKeybdInput.
bool ChannelAcceptsInput(int channel);

// Opens the input or the command line for a channel's window after a key
// and sends what it returns. window: the channel's frame.
void OpenInputFor(int channel, int firstChar, QWidget* window);
// The window of a channel that has an input line attached.
bool InputOpen();
// The echo of the input line when it is not kept: on at the station's prompt.
bool EchoDefault(int channel);

}  // namespace qv::gui
