// The window-message seam on Qt: posts become queued events delivered on the
// GUI thread to the window registered for the role; sends are direct calls
// on the GUI thread.
#pragma once
#include <QObject>
#include <map>

#include "core/WindowBus.h"

namespace qv::gui {

// A window that takes engine messages.
class IWindowTarget {
  public:
    virtual ~IWindowTarget() = default;
    virtual MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) = 0;
};

class QtWindowBus final : public QObject, public IWindowBus {
  public:
    QtWindowBus();
    ~QtWindowBus() override;
    void Post(WindowId to, uint32_t msg, MParam mp1, MParam mp2) override;
    MParam Send(WindowId to, uint32_t msg, MParam mp1, MParam mp2) override;

    // Registration on the GUI thread; null unregisters.
    void Register(WindowId id, IWindowTarget* target);

  protected:
    bool event(QEvent* e) override;

  private:
    static int Key(WindowId id) { return static_cast<int>(id.role) * 16 + id.channel; }
    std::map<int, IWindowTarget*> targets_;
};

// The bus the GUI installed.
QtWindowBus& GuiBus();

}  // namespace qv::gui
