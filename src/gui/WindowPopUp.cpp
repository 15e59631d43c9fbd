#include "gui/WindowPopUp.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace qv::gui {

bool ShowWithoutTakingKeyboard(QWidget* window) {
    // The window the operator types in, found from the keyboard focus and
    // held by a guard: it may close while the new window maps.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QPointer<QWidget> active = focus ? focus->window() : nullptr;
    if (active == window) active = nullptr;
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (!active) return true;
    // Some platforms (and window managers) activate every window they map.
    active->activateWindow();
    if (focus) focus->setFocus();
    return false;
}

bool PopUpWindow(QWidget* window) {
    return ShowWithoutTakingKeyboard(window);
}

}  // namespace qv::gui
