// The three dialogs of a first installation: the TNC port, the own calls
// and the transfer directories. Each edits Cfg() and returns on OK.
#pragma once
#include <QDialog>

namespace qv::gui {

bool RunPortDialog(QWidget* parent);
bool RunOwnCallDialog(QWidget* parent);
bool RunTransferDialog(QWidget* parent);

}  // namespace qv::gui
