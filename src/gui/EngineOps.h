// The engine operations the windows call, in one place: sending for the
// session windows, and the hooks of parts that come later (connect
// bookkeeping, partial-line flush), filled at start-up.
#pragma once
#include <functional>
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

// Slots for the parts that land later; empty means nothing to do.
struct GuiHooks {
    std::function<void()> repaintControl;
};
GuiHooks& TheGuiHooks();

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
