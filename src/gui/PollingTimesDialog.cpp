// Template 603: extended polling and the poll intervals of the monitor and
// of two link channels at a time, chosen by the scroll bar.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "control/TncDialogs.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"

namespace qv::gui {

namespace {

// Edits a private copy of the polling times, which is stored only on OK; Cancel drops it with the
// dialog. The first column of boxes belongs to the monitor, and the other two are reused for
// whichever pair of channels the scroll bar selects. Keep therefore saves the boxes into the copy
// before Show fills them for another pair.
class PollingTimesDialog final : public QDialog {
  public:
    explicit PollingTimesDialog(QWidget* parent) : QDialog(parent), p_(LoadPollingTimes()) {
        setWindowTitle(ResText(kResTdPollTitle));
        setObjectName(QStringLiteral("PollingTimes"));
        auto* grid = new QGridLayout;
        xhost_ = new QCheckBox(ResText(kResTdOvXHost), this);
        xhost_->setChecked(p_.xhostMode);
        grid->addWidget(xhost_, 0, 0, 1, 2);
        xhostTimer_ = Spin(kXHostTimerLimits, p_.xhostTimer);
        standby_ = Spin(kStandbyTimeLimits, p_.standbyTime);
        grid->addWidget(new QLabel(ResText(kResTdPollXHostTimer)), 1, 0);
        grid->addWidget(xhostTimer_, 1, 1);
        grid->addWidget(new QLabel(ResText(kResTdPollStandby)), 2, 0);
        grid->addWidget(standby_, 2, 1);
        const int rows[] = {kResTdPollBusy, kResTdPollActive, kResTdPollStdby};
        const SpinLimits limits[] = {kTimBusyLimits, kTimActiveLimits, kTimStdbyLimits};
        grid->addWidget(new QLabel(ResText(kResTdOvMonitor)), 3, 1);
        for (int c = 0; c < 2; ++c) {
            number_[c] = new QLabel(this);
            grid->addWidget(number_[c], 3, 2 + c);
        }
        for (int r = 0; r < 3; ++r) {
            grid->addWidget(new QLabel(ResText(rows[r])), 4 + r, 0);
            for (int c = 0; c < 3; ++c) {
                // The 1 is only a start value; the Show call at the end of the constructor puts
                // the real times in.
                spins_[r][c] = Spin(limits[r], 1);
                grid->addWidget(spins_[r][c], 4 + r, 1 + c);
            }
        }
        scroll_ = new QScrollBar(Qt::Vertical, this);
        scroll_->setObjectName(QStringLiteral("Scroll622"));
        const ScrollRange range = PollingScroll();
        scroll_->setRange(range.first, range.last);
        // A page moves on by a whole pair, from 3 and 4 to 5 and 6, while a single step moves by
        // one channel, to 4 and 5.
        scroll_->setPageStep(2);
        grid->addWidget(scroll_, 3, 4, 4, 1);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(xhost_, &QCheckBox::toggled, this,
                [this](bool on) { xhostTimer_->setEnabled(on); });
        connect(scroll_, &QScrollBar::valueChanged, this, [this](int first) { Show(first); });
        xhostTimer_->setEnabled(p_.xhostMode);
        // Called directly, because the range was set before valueChanged was connected and nothing
        // has filled the boxes yet.
        Show(range.first);
    }
    int Change() const { return change_; }

  protected:
    void accept() override {
        // The times of the pair on display exist only in the boxes until Keep copies them, so this
        // must precede the store.
        Keep();
        p_.xhostMode = xhost_->isChecked();
        p_.xhostTimer = xhostTimer_->value();
        p_.standbyTime = standby_->value();
        change_ = StorePollingTimes(p_);
        QDialog::accept();
    }

  private:
    QSpinBox* Spin(SpinLimits l, int value) {
        auto* s = new QSpinBox(this);
        // The range comes first: setValue clamps to the range in force, and a new spin box would
        // cut values above 99.
        s->setRange(l.low, l.high);
        s->setValue(value);
        return s;
    }
    // Returns a reference into the copy, so Keep writes through it.
    std::array<int, kMaxSlots>& Row(int r) {
        return r == 0 ? p_.timBusy : r == 1 ? p_.timActive : p_.timStdby;
    }
    // Columns: the monitor, then the pair first, first + 1.
    int ChannelOf(int column) const { return column == 0 ? 0 : first_ + column - 1; }
    void Keep() {
        if (first_ == 0) return;  // nothing shown yet
        // A disabled box still holds the value of a channel shown earlier and must not be written
        // back. With first_ at 3, column 2 is saved to channel 4.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (IsSlot(ChannelOf(c)) && spins_[r][c]->isEnabled())
                    Row(r)[static_cast<size_t>(ChannelOf(c))] = spins_[r][c]->value();
    }
    void Show(int first) {
        // Has to run before first_ changes, since ChannelOf derives the channel from first_ and
        // the old values would land in the new pair.
        Keep();
        first_ = PollingScroll().Clamp(first);
        for (int c = 0; c < 2; ++c) {
            const int ch = ChannelOf(c + 1);
            number_[c]->setText(IsLinkChannel(ch) ? QString::number(ch) : QString());
        }
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int ch = ChannelOf(c);
                // At the end of the range the second channel may not exist; its number is then
                // blank and its boxes are disabled.
                const bool there = c == 0 || IsLinkChannel(ch);
                spins_[r][c]->setEnabled(there);
                if (there) spins_[r][c]->setValue(Row(r)[static_cast<size_t>(ch)]);
            }
    }

    PollingTimes p_;
    QCheckBox* xhost_;
    QSpinBox *xhostTimer_, *standby_;
    QSpinBox* spins_[3][3] = {};
    QLabel* number_[2] = {};
    QScrollBar* scroll_;
    int first_ = 0;
    int change_ = 0;
};

}  // namespace

bool RunPollingTimesDialog(QWidget* parent, int& change) {
    ModalDialog<PollingTimesDialog> d(DialogParent(parent));
    const bool ok = d.Exec() == QDialog::Accepted;
    // The dialog may have been deleted along with its parent during Exec, so d is tested before
    // use. The result is true on OK even when the change is 0.
    change = ok && d ? d->Change() : 0;
    return ok;
}

}  // namespace qv::gui
