// Helpers of the GUI tests: an application object, waiting while events are
// processed, typing into whatever modal dialog opens next, and screenshots.
#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace qv::test {

// One QApplication for the test program (offscreen).
void EnsureApp();
// Processes events until pred() holds or ms have passed.
bool WaitFor(const std::function<bool()>& pred, int ms);
// The next modal dialog that opens gets `text` typed and Return pressed.
void TypeIntoNextDialog(const QString& text, bool pressReturn = true);
// Runs `act` on the next modal dialog once it is shown.
void OnNextDialog(std::function<void(QWidget*)> act);
// Saves the widget as <QV_SCREENSHOT_DIR>/<name>.png when the variable is set.
void Screenshot(QWidget* w, const QString& name);

}  // namespace qv::test
