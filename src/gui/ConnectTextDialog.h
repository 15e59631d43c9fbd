// The connect-text dialog: the texts for present and away (each with a
// chooser for "*.CTX" files and a preview), the away time-out and its
// switches, and the mode. OK stores everything, Cancel nothing.
#pragma once
#include <QDialog>

#include "control/ConnectTextSettings.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace qv::gui {

class ConnectTextDialog : public QDialog {
  public:
    explicit ConnectTextDialog(QWidget* parent = nullptr);
    QLineEdit* FileField(int which) const { return file_[which]; }
    QPlainTextEdit* Preview(int which) const { return preview_[which]; }
    QSpinBox* TimeOut() const { return timeOut_; }
    QCheckBox* AutoHere() const { return autoHere_; }
    QCheckBox* AutoChange() const { return autoChange_; }
    QButtonGroup* Mode() const { return mode_; }
    ConnectTextValues Values() const;
    void accept() override;

  private:
    void Choose(int which);

    QLineEdit* file_[2];
    QPlainTextEdit* preview_[2];
    QSpinBox* timeOut_;
    QCheckBox *autoHere_, *autoChange_;
    QButtonGroup* mode_;
};

// Runs the dialog; true when OK stored the values.
bool RunConnectTextDialog(QWidget* parent);

}  // namespace qv::gui
