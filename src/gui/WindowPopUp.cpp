#include "gui/WindowPopUp.h"

#include <QApplication>
#include <QWidget>

namespace qv::gui {

bool PopUpWindow(QWidget* window) {
    QWidget* modal = QApplication::activeModalWidget();
    window->setAttribute(Qt::WA_ShowWithoutActivating, modal != nullptr);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
    if (modal) {
        modal->activateWindow();
        return false;
    }
    window->activateWindow();
    return true;
}

}  // namespace qv::gui
