// Template 528: four link channels at a time and the monitor, refreshed
// every 500 ms and after scrolling; any command closes it.
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "control/TncDialogs.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"

namespace qv::gui {

namespace {

constexpr int kRefreshMs = 500;
constexpr int kFields = 5;  // status, link reply, class, capture, send

// The constructor builds the labels once, and Refresh fills them from the control code whenever
// the timer fires or the bar moves. The dialog keeps no copy of the channel data beyond the texts
// shown.
class TncOverviewDialog final : public QDialog {
  public:
    explicit TncOverviewDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(ResText(kResTdOvTitle));
        setObjectName(QStringLiteral("TncOverview"));
        auto* grid = new QGridLayout;
        for (int r = 0; r < kOverviewRows; ++r)
            for (int f = 0; f < kFields; ++f) {
                cells_[r][f] = new QLabel(this);
                cells_[r][f]->setMinimumWidth(f == 0 ? 220 : 90);
                grid->addWidget(cells_[r][f], r, f);
            }
        monitorCapture_ = new QLabel(this);
        monitorClass_ = new QLabel(this);
        grid->addWidget(new QLabel(ResText(kResTdOvMonitor)), kOverviewRows, 0);
        // Columns 2 and 3, so that the monitor's class and capture stand under those of the
        // channels.
        grid->addWidget(monitorClass_, kOverviewRows, 2);
        grid->addWidget(monitorCapture_, kOverviewRows, 3);
        scroll_ = new QScrollBar(Qt::Vertical, this);
        scroll_->setObjectName(QStringLiteral("Scroll622"));
        const ScrollRange range = OverviewScroll();
        scroll_->setRange(range.first, range.last);
        scroll_->setPageStep(kOverviewRows);
        grid->addWidget(scroll_, 0, kFields, kOverviewRows, 1);
        hostmode_ = new QCheckBox(ResText(kResTdOvHostmode), this);
        xhost_ = new QCheckBox(ResText(kResTdOvXHost), this);
        // The boxes only display flags: mouse clicks pass through them.
        for (QCheckBox* b : {hostmode_, xhost_}) b->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        auto* row = new QHBoxLayout;
        row->addWidget(hostmode_);
        row->addWidget(xhost_);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        row->addStretch();
        row->addWidget(ok);
        layout->addLayout(row);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        // Connected after the range is set and the labels and boxes exist, because Refresh writes
        // to all of them.
        connect(scroll_, &QScrollBar::valueChanged, this, [this] { Refresh(); });
        connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
        timer_.start(kRefreshMs);
        // Fills the dialog at once; the timer's first call comes half a second later.
        Refresh();
    }

  private:
    void Refresh() {
        // The range is asked for anew on each call and the bar's value held within it. The result
        // is the channel in the top row: with 3, the four rows show channels 3 to 6.
        const int first = OverviewScroll().Clamp(scroll_->value());
        for (int r = 0; r < kOverviewRows; ++r) {
            const OverviewRow o = OverviewRowFor(first + r);
            // The order must match the grid's columns, as the index f serves both. The pointers
            // are good only while o lives, that is, for this row.
            const std::string* texts[kFields] = {&o.status, &o.linkReply, &o.activity, &o.capture,
                                                 &o.send};
            for (int f = 0; f < kFields; ++f) cells_[r][f]->setText(FromCp850(*texts[f]));
        }
        const OverviewRow m = OverviewMonitorRow();
        monitorCapture_->setText(FromCp850(m.capture));
        monitorClass_->setText(FromCp850(m.activity));
        hostmode_->setChecked(Channels().flags.InHostmode.load() != 0);
        xhost_->setChecked(Channels().flags.XHostActive.load() != 0);
    }

    std::array<std::array<QLabel*, kFields>, kOverviewRows> cells_{};
    QLabel *monitorCapture_, *monitorClass_;
    QScrollBar* scroll_;
    QCheckBox *hostmode_, *xhost_;
    QTimer timer_;
};

}  // namespace

// Exec runs the event loop that drives the refresh timer, and the dialog with its timer is
// destroyed on return.
void RunTncOverviewDialog(QWidget* parent) {
    ModalDialog<TncOverviewDialog> d(DialogParent(parent));
    d.Exec();
}

}  // namespace qv::gui
