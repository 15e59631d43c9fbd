/*
 * Runs three setup dialogs, of which only the one for the own calls is built here. The port dialog
 * is a settings form run by RunSettingsForm, and the transfer dialog is left to RunCaptureDialog.
 * For the own calls, a small form dialog is filled from Cfg(), run, and read back into Cfg() only
 * after OK.
 */
#include "gui/SetupDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

#include "config/Settings.h"
#include "control/SettingsDialogs.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "gui/CaptureDialog.h"
#include "gui/ModalDialog.h"
#include "gui/SettingsFormDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

// A form dialog: rows added by the caller, OK applies.
class FormDialog final : public QDialog {
  public:
    FormDialog(const QString& title, QWidget* parent) : QDialog(parent) {
        setWindowTitle(title);
        auto* v = new QVBoxLayout(this);
        form = new QFormLayout;
        // The form layout goes in before the buttons, so rows added later still appear above them.
        v->addLayout(form);
        box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        v->addWidget(box);
    }
    template <size_t N>
    QLineEdit* Text(const QString& label, const FixedText<N>& value) {
        auto* e = new QLineEdit(FromCp850(value.view()), this);
        // The field takes no more characters than the setting has room for.
        e->setMaxLength(static_cast<int>(N));
        form->addRow(label, e);
        return e;
    }
    QFormLayout* form;
    QDialogButtonBox* box;

  protected:
    // Typing goes into the first field, and Return means OK: the buttons
    // were made first and would otherwise take the focus.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setDefault(true);
        for (int row = 0; row < form->rowCount(); ++row) {
            QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
            // A row added without a label, such as a lone check box, sits in the spanning role and
            // has no field role.
            if (!item) item = form->itemAt(row, QFormLayout::SpanningRole);
            QWidget* w = item ? item->widget() : nullptr;
            if (w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
};

template <size_t N>
void Store(FixedText<N>& to, QLineEdit* e) {
    to = ToCp850(e->text().trimmed());
}

}  // namespace

bool RunPortDialog(QWidget* parent) {
    // Any result but 0 counts, since the form's own result buttons store the values as OK does.
    return RunSettingsForm(parent, *FindSettingsForm(kCmdPortSettings)) != 0;
}

bool RunOwnCallDialog(QWidget* parent) {
    Settings& s = Cfg();
    ModalDialog<FormDialog> d(ResText(kResOwnCallsTitle), parent);
    QLineEdit* mon = d->Text(ResText(kResOwnCallMonitor), s.MyCl[0]);
    auto* global = new QCheckBox(ResText(kResOwnCallGlobal), d.get());
    global->setChecked(s.MyClGlobal);
    d->form->addRow(global);
    std::vector<QLineEdit*> calls;
    // MyCl[0] is the monitor's call and channels count from 1, so channel 3 has MyCl[3] but
    // calls[2].
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        calls.push_back(
            d->Text(ResText(kResOwnCallChannel).replace(QStringLiteral("%d"), QString::number(ch)),
                    s.MyCl[ch]));
        calls.back()->setEnabled(!s.MyClGlobal);
    }
    // The list can be captured by reference because the dialog runs within this function.
    QObject::connect(global, &QCheckBox::toggled, d.get(), [&calls](bool on) {
        for (QLineEdit* e : calls) e->setEnabled(!on);
    });
    // OK needs at least three characters without the outer blanks: " AB " has two and leaves it
    // disabled. The direct call below covers the starting text, for which no signal comes.
    auto needCall = [&d, mon] {
        d->box->button(QDialogButtonBox::Ok)->setEnabled(mon->text().trimmed().size() >= 3);
    };
    QObject::connect(mon, &QLineEdit::textChanged, d.get(), needCall);
    needCall();
    if (d.Exec() != QDialog::Accepted) return false;
    // Made upper case before the loop, which copies it to the channels when the global call is on.
    // Each channel's own call is then overwritten, not just ignored.
    mon->setText(mon->text().toUpper());
    Store(s.MyCl[0], mon);
    s.MyClGlobal = global->isChecked();
    for (int ch = 1; ch <= ChannelAnz(); ++ch) {
        calls[ch - 1]->setText(s.MyClGlobal ? mon->text() : calls[ch - 1]->text().toUpper());
        Store(s.MyCl[ch], calls[ch - 1]);
    }
    return true;
}

bool RunTransferDialog(QWidget* parent) {
    // The missing folders come in the start's one box of what is missing.
    return RunCaptureDialog(parent, false);
}

}  // namespace qv::gui
