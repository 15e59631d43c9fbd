// The sound settings dialog: off, beeps or wave files, and a wave file per
// event. The logic is the engine's SoundDialog.
#pragma once
#include <QDialog>

#include "sound/SoundDialog.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qv::gui {

class SoundSettingsDialog : public QDialog {
  public:
    explicit SoundSettingsDialog(QWidget* parent = nullptr);
    void accept() override;
    QListWidget* List() const { return list_; }
    QLineEdit* Field() const { return field_; }

  private:
    void Refresh();

    SoundDialog model_;
    QButtonGroup* choice_;
    QListWidget* list_;
    QLineEdit* field_;
    QPushButton *test_, *browse_;
};

// Modal, from the control window's menu; true when confirmed.
bool RunSoundSettingsDialog(QWidget* parent);

}  // namespace qv::gui
