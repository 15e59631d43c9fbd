/*
 * Chooses a dialog's parent and refuses dialogs only while start-up runs with a stop signal
 * pending.
 */
#include "gui/ModalDialog.h"

#include "app/StartUp.h"
#include "gui/ControlWindow.h"
#include "platform/StopSignals.h"

namespace qv::gui {

QWidget* DialogParent(QWidget* asking) {
    return asking ? asking : TheControlWindow();
}

bool DialogsRefused() {
    return StartUpInfo().running && PendingStopSignal() != 0;
}

}  // namespace qv::gui
