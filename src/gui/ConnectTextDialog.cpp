/*
 * Lets the user edit the two connect text files, the automatic switching between them and the
 * current mode. The constructor loads the values from the settings into the widgets, and each file
 * name drives a read-only preview below it. Values gathers the widgets back into one record, and
 * accept stores that record before the dialog closes, so Cancel changes no setting.
 */
#include "gui/ConnectTextDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

QString Res(int id) {
    return FromCp850(ResString(id));
}

}  // namespace

ConnectTextDialog::ConnectTextDialog(QWidget* parent) : QDialog(parent) {
    const ConnectTextValues v = ConnectTextFromSettings();
    setWindowTitle(Res(kResCtxDialogTitle));
    auto* layout = new QVBoxLayout(this);
    // Index 0 is the present file and 1 the away file in labels, names, file_ and preview_ alike;
    // Values relies on the same order.
    const int labels[2] = {kResCtxPresentFile, kResCtxAwayFile};
    const std::string names[2] = {v.presentFile, v.awayFile};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QGroupBox(Res(labels[i]), this);
        auto* col = new QVBoxLayout(box);
        auto* row = new QHBoxLayout;
        file_[i] = new QLineEdit(FromCp850(names[i]), box);
        file_[i]->setMaxLength(kCtxFileNameMax);
        auto* choose = new QPushButton(Res(kResChooseFile), box);
        // Keeps Enter in a name field from opening the file dialog instead of pressing OK.
        choose->setAutoDefault(false);
        row->addWidget(file_[i], 1);
        row->addWidget(choose);
        col->addLayout(row);
        preview_[i] = new QPlainTextEdit(box);
        preview_[i]->setReadOnly(true);
        preview_[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        preview_[i]->setMinimumHeight(80);
        col->addWidget(preview_[i]);
        layout->addWidget(box);
        connect(choose, &QPushButton::clicked, this, [this, i] { Choose(i); });
        // textChanged also fires for setText, so a file picked in Choose is previewed just like a
        // typed name. i is captured by value, because the loop is over by then.
        connect(file_[i], &QLineEdit::textChanged, this, [this, i](const QString& name) {
            preview_[i]->setPlainText(FromCp850(ConnectTextPreview(ToCp850(name))));
        });
        // The field got its text before the signal was connected, so the first preview is made by
        // hand.
        preview_[i]->setPlainText(FromCp850(ConnectTextPreview(names[i])));
    }
    auto* form = new QFormLayout;
    autoHere_ = new QCheckBox(Res(kResCtxAutoHereLabel), this);
    autoHere_->setChecked(v.autoHere);
    autoChange_ = new QCheckBox(Res(kResCtxAutoChangeLabel), this);
    autoChange_->setChecked(v.autoChange);
    timeOut_ = new QSpinBox(this);
    timeOut_->setRange(kCtxTimeOutMin, kCtxTimeOutMax);
    // A stored value outside the range is shown as the nearest limit, and OK then stores that
    // limit.
    timeOut_->setValue(std::clamp(v.timeOut, kCtxTimeOutMin, kCtxTimeOutMax));
    // The time-out counts only while the switch to away is automatic.
    timeOut_->setEnabled(v.autoChange);
    connect(autoChange_, &QCheckBox::toggled, timeOut_, &QWidget::setEnabled);
    form->addRow(autoHere_);
    form->addRow(autoChange_);
    form->addRow(Res(kResCtxTimeOutLabel), timeOut_);
    layout->addLayout(form);
    auto* modeBox = new QGroupBox(Res(kResCtxModeLabel), this);
    auto* modeRow = new QHBoxLayout(modeBox);
    mode_ = new QButtonGroup(this);
    const int modes[3] = {kResCtxModeOff, kResCtxModePresent, kResCtxModeAway};
    // The button id is the mode number itself: 0 off, 1 present, 2 away.
    for (int m = 0; m < 3; ++m) {
        auto* b = new QRadioButton(Res(modes[m]), modeBox);
        mode_->addButton(b, m);
        modeRow->addWidget(b);
    }
    // A stored mode outside 0 to 2 selects the nearest button, so 5 shows as away.
    if (QAbstractButton* b = mode_->button(std::clamp(v.mode, 0, 2))) b->setChecked(true);
    layout->addWidget(modeBox);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, sizeHint().height());
}

// Blanks around the names are cut here and not while typing, so the fields do not change under the
// user's cursor.
ConnectTextValues ConnectTextDialog::Values() const {
    ConnectTextValues v;
    v.presentFile = ToCp850(file_[0]->text().trimmed());
    v.awayFile = ToCp850(file_[1]->text().trimmed());
    v.timeOut = timeOut_->value();
    v.autoHere = autoHere_->isChecked();
    v.autoChange = autoChange_->isChecked();
    // No checked button would give -1, which is taken as mode 0.
    v.mode = std::max(0, mode_->checkedId());
    return v;
}

// This override is reached through the OK button and stores first, so the settings are already new
// when Exec returns.
void ConnectTextDialog::accept() {
    StoreConnectText(Values());
    QDialog::accept();
}

// path goes in as the present name and comes back as the chosen one; on false the field keeps its
// text.
void ConnectTextDialog::Choose(int which) {
    std::string path = ToCp850(file_[which]->text());
    if (Ui().FileOpenDialog(path, ResString(kResCtxDialogTitle), "", "*.CTX"))
        file_[which]->setText(FromCp850(path));
}

// True means that the new values have been stored already, so the caller has nothing left to save.
bool RunConnectTextDialog(QWidget* parent) {
    ModalDialog<ConnectTextDialog> d(DialogParent(parent));
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
