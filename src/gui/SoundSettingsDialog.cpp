/*
 * Connects the widgets to the SoundDialog in model_, which holds the state. A click or a change of
 * row is passed to the model first, and Refresh then copies its answers back, so the model alone
 * decides what is enabled and which file name is shown. OK calls the model's Ok() before closing;
 * Cancel closes without that call.
 */
#include "gui/SoundSettingsDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {
constexpr int kFieldLimit = 78;
}

SoundSettingsDialog::SoundSettingsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(ResText(kResSoundTitle));
    auto* layout = new QVBoxLayout(this);
    choice_ = new QButtonGroup(this);
    const std::pair<SoundChoice, int> radios[] = {{SoundChoice::Off, kResSoundOff},
                                                  {SoundChoice::Beeps, kResSoundBeeps},
                                                  {SoundChoice::Multimedia, kResSoundWaves}};
    for (auto [id, text] : radios) {
        auto* r = new QRadioButton(ResText(text), this);
        // The enum value serves as the button's id, so the idClicked handler can cast it straight
        // back.
        choice_->addButton(r, static_cast<int>(id));
        layout->addWidget(r);
    }
    choice_->button(static_cast<int>(SoundChoice::Multimedia))
        ->setEnabled(model_.MultimediaSelectable());
    // idClicked is sent for the user's clicks only, so this does not call Check.
    choice_->button(static_cast<int>(model_.Checked()))->setChecked(true);
    list_ = new QListWidget(this);
    // Row e stands for event e, and the row number goes to Select as it is. The event texts must
    // therefore have consecutive ids from kResSoundHostmode on, in the order of the events.
    for (int e = 0; e < kSoundEventCount; ++e)
        list_->addItem(FromCp850(ResString(kResSoundHostmode + e)));
    layout->addWidget(list_);
    field_ = new QLineEdit(this);
    // The limit also applies to text set by Refresh: of a longer name only the first 78 characters
    // are shown.
    field_->setMaxLength(kFieldLimit);
    field_->setReadOnly(true);  // the name changes through the file dialog only
    layout->addWidget(field_);
    auto* row = new QHBoxLayout;
    test_ = new QPushButton(ResText(kResSoundTest), this);
    browse_ = new QPushButton(ResText(kResSoundBrowse), this);
    row->addWidget(test_);
    row->addWidget(browse_);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(choice_, &QButtonGroup::idClicked, this, [this](int id) {
        model_.Check(static_cast<SoundChoice>(id));
        Refresh();
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.Select(row);
        Refresh();
    });
    // A double click or Enter in the list works as the test button.
    connect(list_, &QListWidget::itemActivated, this, [this] { model_.Test(); });
    connect(test_, &QPushButton::clicked, this, [this] { model_.Test(); });
    connect(browse_, &QPushButton::clicked, this, [this] {
        model_.Browse();
        Refresh();
    });
    // The signals have not fired yet, so this sets the first enabled states and the file name.
    Refresh();
}

// Must follow each change of model_, as the widgets do not notice one by themselves. The list and
// the field share one condition, while the two buttons each have their own.
void SoundSettingsDialog::Refresh() {
    const bool on = model_.ListEnabled();
    list_->setEnabled(on);
    field_->setEnabled(on);
    field_->setText(FromCp850(model_.FileText()));
    browse_->setEnabled(model_.BrowseEnabled());
    test_->setEnabled(model_.TestEnabled());
}

void SoundSettingsDialog::accept() {
    // Has to come before the base call, which ends the dialog. reject() is not overridden, so Ok()
    // is reached only from here.
    model_.Ok();
    QDialog::accept();
}

bool RunSoundSettingsDialog(QWidget* parent) {
    ModalDialog<SoundSettingsDialog> d(DialogParent(parent));
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
