// A text field with a "..." button beside it that fills the field from a
// chooser.
#pragma once
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace qv::gui {

// choose gets the field's text and returns the chosen one ("" keeps it);
// the field then shows the choice from its start.
QWidget* WithChooser(QLineEdit* field, std::function<QString(const QString&)> choose);

}  // namespace qv::gui
