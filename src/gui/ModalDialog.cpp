#include "gui/ModalDialog.h"

#include "gui/ControlWindow.h"

namespace qv::gui {

QWidget* DialogParent(QWidget* asking) {
    return asking ? asking : TheControlWindow();
}

}  // namespace qv::gui
