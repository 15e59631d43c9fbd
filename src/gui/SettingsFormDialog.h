// The generic settings dialog: the widgets of a form's rows (control/
// SettingsForm), kept in step with its values; OK stores them.
#pragma once
#include <QDialog>
#include <vector>

#include "control/SettingsForm.h"

class QDialogButtonBox;
class QLabel;

namespace qv::gui {

class SettingsFormDialog final : public QDialog {
  public:
    SettingsFormDialog(const SettingsForm& form, int element, QWidget* parent);
    // The stored result: 1 OK, a result button's number, 0 Cancel.
    int Result() const { return result_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void Build();
    // A widget changed: its value into the form's values, then every widget
    // shows what the values now say.
    void Take(size_t row);
    void Show();
    void Finish(int result);

    const SettingsForm& form_;
    int element_;
    FormValues values_;
    std::vector<QWidget*> fields_;  // by row; null for a row not there
    std::vector<QLabel*> labels_;   // by row; null for a check box
    QDialogButtonBox* buttons_ = nullptr;
    bool showing_ = false;
    int result_ = 0;
};

// Runs the form modally over the settings; the stored result (0 cancelled).
int RunSettingsForm(QWidget* parent, const SettingsForm& form, int element = 0);

}  // namespace qv::gui
