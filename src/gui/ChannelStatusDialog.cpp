// Template 608: one channel's link, capture, 7PLUS or GoText reception and
// send, refreshed every 500 ms; any command closes it.
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "control/TncDialogs.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"

namespace qv::gui {

namespace {

constexpr int kRefreshMs = 500;

// Shows a fixed set of label rows whose texts are fetched anew at each timer tick. The dialog
// keeps only the channel number, so what it shows is never older than the last tick.
class ChannelStatusDialog final : public QDialog {
  public:
    ChannelStatusDialog(QWidget* parent, int channel) : QDialog(parent), channel_(channel) {
        setObjectName(QStringLiteral("ChannelStatus"));
        auto* form = new QFormLayout;
        // The order must match the texts in Refresh, since both fill fields_ by index; a new row
        // needs an entry in both lists and a larger array.
        const int names[] = {kResTdStLink,       kResTdStPath,    kResTdStConnectedFor,
                             kResTdStLinkReply,  kResTdStClass,   kResTdStLastFrame,
                             kResTdStThroughput, kResTdStCapture, kResTdStSevenPlus,
                             kResTdStSend};
        for (size_t i = 0; i < std::size(names); ++i) {
            fields_[i] = new QLabel(this);
            // The minimum width keeps the dialog from being laid out around the short or empty
            // texts of the first moment.
            fields_[i]->setMinimumWidth(320);
            form->addRow(ResText(names[i]), fields_[i]);
        }
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        auto* row = new QHBoxLayout;
        // Items 502 and 634: the link query and its interval.
        query_ = new QPushButton(ResText(kResTdStQueryLink), this);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        row->addWidget(query_);
        row->addStretch();
        row->addWidget(ok);
        layout->addLayout(row);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(query_, &QPushButton::clicked, this, &QDialog::accept);
        connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
        timer_.start(kRefreshMs);
        // The first tick comes only after a full interval; without this call the fields would stay
        // blank until then.
        Refresh();
    }

  private:
    void Refresh() {
        // One snapshot feeds the title, fields and button, so they belong to the same moment. The
        // pointers below refer into it and are used only within this call.
        const ChannelStatusTexts t = ChannelStatusFor(channel_);
        setWindowTitle(FromCp850(t.title));
        const std::string* texts[] = {&t.link,      &t.connectPath, &t.connectedFor, &t.linkReply,
                                      &t.activity,  &t.lastFrame,   &t.rate,         &t.capture,
                                      &t.sevenPlus, &t.send};
        for (size_t i = 0; i < std::size(texts); ++i) fields_[i]->setText(FromCp850(*texts[i]));
        query_->setEnabled(t.escItemsEnabled);
    }

    int channel_;
    QLabel* fields_[10] = {};
    QPushButton* query_;
    // As a member the timer ends with the dialog, so no tick can reach a destroyed one.
    QTimer timer_;
};

}  // namespace

// Exec's result is ignored, because each way of closing means the same to the caller.
void RunChannelStatusDialog(QWidget* parent, int channel) {
    ModalDialog<ChannelStatusDialog> d(DialogParent(parent), channel);
    d.Exec();
}

}  // namespace qv::gui
