// How the engine talks to windows: by role, with the message numbers of the
// original window procedures. The GUI delivers posts on its thread; tests
// record them.
#pragma once
#include <cstdint>

namespace qv {

enum class WinRole : uint8_t {
    Control,  // the main window
    Editor,
    Monitor,    // channel 0
    Heard,      // the heard list beside the monitor
    Session,    // one per link channel
    TncStatus,  // TNC status dialog
    PollDialog,
    Mail,
    SevenPlusInfo,
};

struct WindowId {
    WinRole role = WinRole::Control;
    int channel = 0;  // for Session (1..ChannelAnz); 0 otherwise
    bool operator==(const WindowId&) const = default;
};

// The window of a channel: the monitor for 0, else its session window.
constexpr WindowId ChannelWindow(int channel) {
    return channel == 0 ? WindowId{WinRole::Monitor, 0} : WindowId{WinRole::Session, channel};
}

using MParam = intptr_t;

class IWindowBus {
  public:
    virtual ~IWindowBus() = default;
    // Never blocks; callable from any thread.
    virtual void Post(WindowId to, uint32_t msg, MParam mp1, MParam mp2) = 0;
    // Delivered at once; only from the GUI (main) thread.
    virtual MParam Send(WindowId to, uint32_t msg, MParam mp1, MParam mp2) = 0;
};

}  // namespace qv
