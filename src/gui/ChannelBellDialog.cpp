// Template 514: a channel's bell time (slider, 0..500 ms in steps of 20),
// its data click, pop-up click and connect bell, and the test button 515.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "control/TncDialogs.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"

namespace qv::gui {

namespace {

// Loads the channel's bell settings once on opening, lets the widgets hold the edits, and writes
// them back only on OK, so Cancel leaves the stored values alone. The slider is the single source
// of the time: the label, the test button and storing all go through Ms.
class ChannelBellDialog final : public QDialog {
  public:
    ChannelBellDialog(QWidget* parent, int channel) : QDialog(parent), channel_(channel) {
        setObjectName(QStringLiteral("ChannelBells"));
        setWindowTitle(FromCp850(BellTitle(channel)));
        const BellSettings b = LoadBells(channel);
        auto* layout = new QVBoxLayout(this);
        time_ = new QLabel(this);
        slider_ = new QSlider(Qt::Horizontal, this);
        // The slider counts steps, not milliseconds: 500 / 20 gives positions 0 to 25.
        slider_->setRange(0, kBellTimeMax / kBellTimeStep);
        // Integer division rounds a time between two steps down: 130 ms becomes position 6, which
        // is shown and stored as 120 ms.
        slider_->setValue(b.bellTime / kBellTimeStep);
        layout->addWidget(time_);
        layout->addWidget(slider_);
        data_ = new QCheckBox(ResText(kResTdBellDataClick), this);
        popup_ = new QCheckBox(ResText(kResTdBellPopupClick), this);
        con_ = new QCheckBox(ResText(kResTdBellConBell), this);
        data_->setChecked(b.dataClick);
        popup_->setChecked(b.popupClick);
        con_->setChecked(b.conBell);
        for (QCheckBox* c : {data_, popup_, con_}) layout->addWidget(c);
        auto* test = new QPushButton(ResText(kResTdBellTest), this);
        layout->addWidget(test);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(slider_, &QSlider::valueChanged, this, [this] { ShowTime(); });
        // Uses the slider's position at the moment of the click, so a time can be heard before it
        // is stored.
        connect(test, &QPushButton::clicked, this, [this] { TestBell(Ms()); });
        // The slider got its value before valueChanged was connected, so the label needs this
        // first call to show a text.
        ShowTime();
    }

  protected:
    void accept() override {
        // The values are matched by position: time, data click, pop-up click, connect bell.
        StoreBells(channel_, {Ms(), data_->isChecked(), popup_->isChecked(), con_->isChecked()});
        QDialog::accept();
    }

  private:
    int Ms() const { return slider_->value() * kBellTimeStep; }
    void ShowTime() { time_->setText(FromCp850(BellTimeText(Ms()))); }

    int channel_;
    QLabel* time_;
    QSlider* slider_;
    QCheckBox *data_, *popup_, *con_;
};

}  // namespace

// True only when OK closed the dialog, which means the values were handed to StoreBells.
bool RunChannelBellDialog(QWidget* parent, int channel) {
    ModalDialog<ChannelBellDialog> d(DialogParent(parent), channel);
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
