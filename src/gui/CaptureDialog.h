// The capture settings dialog: the 7PLUS, GoText and AutoBin folders, the
// 7PLUS decoder and picture script, and the switches of the captures. OK
// closes it only when the three folders are usable (created after a
// question when missing; never the program's own folder).
#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;

namespace qv::gui {

class CaptureDialog final : public QDialog {
  public:
    // offerMissing: see AcceptCaptureDirs.
    explicit CaptureDialog(QWidget* parent, bool offerMissing = true);
    // The folder fields (7PLUS, GoText, AutoBin) and a switch by setting
    // name (tests).
    QLineEdit* Folder(int i) const { return folders_[static_cast<size_t>(i)]; }
    QCheckBox* Switch(const char* key) const;
    // OK: stores and closes only when the folders are usable.
    void accept() override;

  private:
    void Store();
    std::array<QLineEdit*, 3> folders_{};
    QLineEdit *decoder_, *decParam_, *picViewer_, *picRexx_, *picParam_;
    struct Box {
        const char* key;
        QCheckBox* box;
    };
    std::array<Box, 11> switches_{};
    bool offerMissing_;
};

// Shows the dialog; true when the settings were stored.
bool RunCaptureDialog(QWidget* parent, bool offerMissing = true);

}  // namespace qv::gui
