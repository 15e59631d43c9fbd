// The GUI's side of start-up and shutdown: the seams installed on Qt, the
// windows created in their order, their placements taken from and given
// back to the settings.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "app/StartUp.h"
#include "gui/QtUi.h"
#include "gui/QtWindowBus.h"
#include "sound/SoundLibrary.h"
#include "sound/SoundThread.h"

class QWidget;

namespace qv::gui {

class ControlWindow;
class MonitorWindow;
class SessionWindow;

class GuiStartupHost final : public IStartupHost {
  public:
    GuiStartupHost();
    ~GuiStartupHost() override;

    void ScreenSize(int& width, int& height) override;
    bool CreateControlWindow() override;
    void CreateEditorWindow() override;
    void FirstInstallDialogs() override;
    void CreateSessionWindows() override;
    void CreateMonitorWindow() override;
    void ShowStartWindows(bool arrange) override;
    void DispatchOnce() override;
    void CloseWindows() override;
    WindowProviders Windows() override;

    ControlWindow* Control() const { return control_.get(); }
    MonitorWindow* Monitor() const { return monitor_.get(); }
    SessionWindow* Session(int channel) const;

  private:
    QtWindowBus bus_;
    QtUi ui_;
    SoundThread sound_{AlsaTones(), PlayBoundWave};
    std::unique_ptr<ControlWindow> control_;
    std::unique_ptr<QWidget> editor_;
    std::unique_ptr<MonitorWindow> monitor_;
    std::vector<std::unique_ptr<SessionWindow>> sessions_;
};

// A window placement of the settings (bottom-left origin) on the screen.
void PlaceWindow(QWidget* w, int x, int y, int cx, int cy);
// The window's placement back in the settings' coordinates.
void TakePlacement(const QWidget* w, int32_t& x, int32_t& y, int32_t& cx, int32_t& cy);

}  // namespace qv::gui
