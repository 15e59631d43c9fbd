// Template 960: the throughput bars' flags, filters, full scales (10..4800,
// buttons for 220 and 1200), PulsTimer, labels, markers and colours.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <array>

#include "config/Settings.h"
#include "control/TncDialogs.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Palette.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"

namespace qv::gui {

namespace {

// Both ends are offered, so the colour list has 18 entries. The low end is also the offset between
// a colour index and its row in that list.
constexpr int kColourLow = -2, kColourHigh = 15;

// Edits a private copy of the settings, p_, loaded at construction. The widgets are filled from
// it, and accept() reads them back and stores the whole copy. A picked colour goes into p_ at
// once, but like the rest it reaches the stored settings only through accept(), so Cancel drops
// it.
class PulsSettingsDialog final : public QDialog {
  public:
    explicit PulsSettingsDialog(QWidget* parent) : QDialog(parent), p_(LoadPulsSettings()) {
        setObjectName(QStringLiteral("PulsSettings"));
        setWindowTitle(ResText(kResTdPulsTitle));
        auto* grid = new QGridLayout;
        const QString names[] = {ResText(kResTdPulsPort).arg(1), ResText(kResTdPulsPort).arg(2),
                                 ResText(kResTdPulsRespTime), ResText(kResTdPulsRetries)};
        // The row number g is also the index into the settings arrays and the widget arrays. Rows
        // 0 and 1 are the two ports, which get a full scale and its preset buttons in columns 3 to
        // 5 below.
        for (int g = 0; g < 4; ++g) {
            active_[g] = new QCheckBox(names[g], this);
            active_[g]->setChecked(p_.active[g]);
            filter_[g] = new QCheckBox(ResText(kResTdPulsFilter), this);
            filter_[g]->setChecked(p_.filter[g]);
            colour_[g] = new QPushButton(this);
            grid->addWidget(active_[g], g, 0);
            grid->addWidget(filter_[g], g, 1);
            grid->addWidget(colour_[g], g, 2);
            // g is captured by value, since the loop variable is gone by the time the button is
            // clicked.
            connect(colour_[g], &QPushButton::clicked, this, [this, g] { ChooseColour(g); });
        }
        for (int port = 0; port < 2; ++port) {
            auto* spin = new QSpinBox(this);
            // The range must be set before the value: a new QSpinBox ends at 99 and would cut 1200
            // down to that. A stored value outside the range is clamped here, and OK then stores
            // the clamped one.
            spin->setRange(kMaxCpsLow, kMaxCpsHigh);
            spin->setSuffix(QStringLiteral(" cps"));
            spin->setValue(port == 0 ? p_.maxCps1 : p_.maxCps2);
            maxCps_[port] = spin;
            grid->addWidget(spin, port, 3);
            int col = 4;
            for (int preset : {220, 1200}) {
                auto* b = new QPushButton(QString::number(preset), this);
                // The spin box is the connection's context, so the connection ends with it.
                connect(b, &QPushButton::clicked, spin, [spin, preset] { spin->setValue(preset); });
                presets_[port].push_back(b);
                grid->addWidget(b, port, col++);
            }
        }
        timer_ = new QSpinBox(this);
        timer_->setRange(kPulsTimerLow, kPulsTimerHigh);
        timer_->setValue(p_.pulsTimer);
        timer_->setSuffix(QStringLiteral(" s"));
        grid->addWidget(new QLabel(ResText(kResTdPulsSampleEvery)), 4, 0);
        grid->addWidget(timer_, 4, 1);
        digi_ = new QCheckBox(ResText(kResTdPulsDigiNames), this);
        marker_ = new QCheckBox(ResText(kResTdPulsMarkers), this);
        digi_->setChecked(p_.dispDigi);
        marker_->setChecked(p_.dispMarker);
        grid->addWidget(digi_, 5, 0, 1, 2);
        grid->addWidget(marker_, 5, 2, 1, 3);
        // Without a multi-port TNC the second port's controls stay off.
        const bool multi = Cfg().TNC3MultiPort != 0;
        // The casts give the initializer list one common element type. The controls are only
        // disabled, not cleared, so accept() still reads them and keeps the second port's values.
        for (QWidget* w : {static_cast<QWidget*>(active_[1]), static_cast<QWidget*>(filter_[1]),
                           static_cast<QWidget*>(colour_[1]), static_cast<QWidget*>(maxCps_[1])})
            w->setEnabled(multi);
        for (QPushButton* b : presets_[1]) b->setEnabled(multi);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        // The pointer names QDialog::accept, but the call is virtual, so OK runs the override
        // below and the settings are stored.
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        for (int g = 0; g < 4; ++g) ShowColour(g);
    }

  protected:
    void accept() override {
        for (int g = 0; g < 4; ++g) {
            p_.active[g] = active_[g]->isChecked();
            p_.filter[g] = filter_[g]->isChecked();
        }
        p_.maxCps1 = maxCps_[0]->value();
        p_.maxCps2 = maxCps_[1]->value();
        p_.pulsTimer = timer_->value();
        p_.dispDigi = digi_->isChecked();
        p_.dispMarker = marker_->isChecked();
        // Stored before the base class ends the dialog, so a caller that sees Accepted finds the
        // new settings in place.
        StorePulsSettings(p_);
        QDialog::accept();
    }

  private:
    void ShowColour(int g) {
        colour_[g]->setText(ResText(kResTdPulsColourN).arg(p_.colour[g]));
        QPalette pal = colour_[g]->palette();
        const QColor c = PmColour(p_.colour[g]);
        pal.setColor(QPalette::Button, c);
        // Lightness runs from 0 to 255: a black button (0) gets white text, a white one (255)
        // black text.
        pal.setColor(QPalette::ButtonText, c.lightness() < 128 ? Qt::white : Qt::black);
        colour_[g]->setPalette(pal);
    }
    // The colour dialog (template 758): one of the fixed colour indices.
    void ChooseColour(int g) {
        QStringList items;
        for (int c = kColourLow; c <= kColourHigh; ++c) items << QString::number(c);
        bool ok = false;
        // The title function counts graphs from 1. The preselected row is the colour minus the low
        // end: colour 3 gives 3 - (-2) = row 5. The list is not editable, so the pick is one of
        // the numbers above and toInt() can parse it.
        const QString pick = QInputDialog::getItem(this, FromCp850(PulsColourTitle(g + 1)),
                                                   ResText(kResTdPulsColourIndex), items,
                                                   p_.colour[g] - kColourLow, false, &ok);
        if (!ok) return;
        p_.colour[g] = pick.toInt();
        ShowColour(g);
    }

    PulsSettings p_;
    // The widgets belong to their Qt parent; these pointers only refer to them.
    std::array<QCheckBox*, 4> active_{}, filter_{};
    std::array<QPushButton*, 4> colour_{};
    std::array<QSpinBox*, 2> maxCps_{};
    // Kept so that the second port's buttons can be disabled along with its other controls.
    std::array<std::vector<QPushButton*>, 2> presets_;
    QSpinBox* timer_;
    QCheckBox *digi_, *marker_;
};

}  // namespace

// True only after OK, when accept() has already stored the settings.
bool RunPulsSettingsDialog(QWidget* parent) {
    ModalDialog<PulsSettingsDialog> d(DialogParent(parent));
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
