/*
 * Builds a modal form from the live settings and writes it back only after OK has passed the
 * folder check. The constructor fills the fields and check boxes, accept runs the check and keeps
 * the dialog open on a bad folder, and Store copies everything back. The folder order and the
 * switch table are shared by filling and storing, so both directions must keep the same indexes.
 * Texts are converted from code page 850 for display and back again for storing.
 */
#include "gui/CaptureDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "config/Settings.h"
#include "core/ResIds.h"
#include "gui/ChooserRow.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "services/capture/CaptureFolders.h"

namespace qv::gui {

namespace {

// The switches in dialog order, which is the order of their texts
// (kResTransferSwitch1 + n); inverted ones are shown checked when the
// setting is off.
struct SwitchRow {
    const char* key;
    bool inverted;
};
// The position in this table picks the label, the grid cell and the slot in switches_, so a row
// can only be moved or added together with its resource text.
constexpr SwitchRow kSwitches[] = {
    {"7plActive", false},     {"7plBackup", false},       {"7plShowFrames", true},
    {"GtxActive", false},     {"GtxBackup", false},       {"AutoBinActive", false},
    {"AutoBinBackup", false}, {"AutoBinSendName", false}, {"AutoBinFATname", false},
    {"LogKeybdInput", true},  {"7plNoLogInfoTX", false},
};
// Matches the fixed size of switches_; a twelfth row would make the constructor write past the end
// of that array.
static_assert(std::size(kSwitches) == 11);

// Returns a reference, so the same lookup serves reading in the constructor and writing in Store.
// Keys are compared by text, and each key of kSwitches has its entry here.
int32_t& SwitchValue(Settings& s, const char* key) {
    struct Field {
        const char* key;
        int32_t Settings::*field;
    };
    static constexpr Field kFields[] = {
        {"7plActive", &Settings::p7plActive},
        {"7plBackup", &Settings::p7plBackup},
        {"7plShowFrames", &Settings::p7plShowFrames},
        {"GtxActive", &Settings::GtxActive},
        {"GtxBackup", &Settings::GtxBackup},
        {"AutoBinActive", &Settings::AutoBinActive},
        {"AutoBinBackup", &Settings::AutoBinBackup},
        {"AutoBinSendName", &Settings::AutoBinSendName},
        {"AutoBinFATname", &Settings::AutoBinFATname},
        {"LogKeybdInput", &Settings::LogKeybdInput},
        {"7plNoLogInfoTX", &Settings::p7plNoLogInfoTX},
    };
    for (const Field& f : kFields)
        if (std::strcmp(f.key, key) == 0) return s.*(f.field);
    // An unknown key gets this shared dummy, so a write through it reaches no setting.
    static int32_t none = 0;
    return none;
}

// Paths are shown from their start: the folder or drive a path begins with
// tells it apart; the end may scroll.
constexpr int kFieldChars = 50;
// setText leaves the cursor at the end, which would scroll a long path to its tail; moving it to 0
// brings the start back into view.
void ShowFromStart(QLineEdit* e, const QString& text) {
    e->setText(text);
    e->setCursorPosition(0);
}

// N limits what can be typed and also sets the minimum width, capped at kFieldChars: a 20
// character setting asks for 20 average characters, a 200 character one for 50.
template <size_t N>
QLineEdit* Field(QWidget* parent, const FixedText<N>& value) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(static_cast<int>(N));
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() *
                       std::min(static_cast<int>(N), kFieldChars));
    ShowFromStart(e, FromCp850(value.view()));
    return e;
}

template <size_t N>
void Store(FixedText<N>& to, const QLineEdit* e) {
    to = ToCp850(e->text().trimmed());
}

// A field with a chooser button beside it: a folder, or a file by filter.
QWidget* WithChooser(QLineEdit* e, bool directory, const QString& filter) {
    // The gui:: prefix selects the two-argument helper of the enclosing namespace instead of this
    // function. The filter is used only for files.
    return gui::WithChooser(e, [e, directory, filter](const QString& now) {
        return directory ? QFileDialog::getExistingDirectory(e, QString(), now)
                         : QFileDialog::getOpenFileName(e, QString(), now, filter);
    });
}

}  // namespace

CaptureDialog::CaptureDialog(QWidget* parent, bool offerMissing)
    : QDialog(parent), offerMissing_(offerMissing) {
    Settings& s = Cfg();
    setWindowTitle(ResText(kResTransferTitle));
    auto* v = new QVBoxLayout(this);

    auto* paths = new QGroupBox(ResText(kResTransferFolders), this);
    auto* pf = new QFormLayout(paths);
    const char* labels[] = {"7PLUS", "GoText", "AutoBin"};
    // Index 0 is 7PLUS, 1 GoText and 2 AutoBin; the labels, the folder check in accept and Store
    // rely on this order.
    folders_ = {Field(paths, s.p7plPath), Field(paths, s.GtxPath), Field(paths, s.AutoBinPath)};
    for (size_t i = 0; i < folders_.size(); ++i)
        pf->addRow(QString::fromLatin1(labels[i]), WithChooser(folders_[i], true, {}));
    v->addWidget(paths);

    auto* progs = new QGroupBox(ResText(kResTransferPrograms), this);
    auto* gf = new QFormLayout(progs);
    decoder_ = Field(progs, s.p7plDecoder);
    decParam_ = Field(progs, s.p7plDecParam);
    picViewer_ = Field(progs, s.p7plPicViewer);
    picRexx_ = Field(progs, s.p7plPicRexx);
    picParam_ = Field(progs, s.p7plPicParam);
    gf->addRow(ResText(kResTransferDecoder), decoder_);
    gf->addRow(ResText(kResTransferDecParam), decParam_);
    gf->addRow(ResText(kResTransferPicViewer), WithChooser(picViewer_, false, {}));
    gf->addRow(ResText(kResTransferPicScript),
               WithChooser(picRexx_, false, QStringLiteral("Scripts (*.cmd *.sh);;All (*)")));
    gf->addRow(ResText(kResTransferViewerParam), picParam_);
    v->addWidget(progs);

    auto* sw = new QGroupBox(ResText(kResTransferSwitches), this);
    auto* grid = new QGridLayout(sw);
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const SwitchRow& r = kSwitches[i];
        auto* box = new QCheckBox(ResText(kResTransferSwitch1 + static_cast<int>(i)), sw);
        // Comparing with inverted flips the meaning where needed: 7plShowFrames at 0 gives false
        // != true, so the box is checked, while 7plActive at 0 gives false != false and stays
        // clear.
        box->setChecked((SwitchValue(s, r.key) != 0) != r.inverted);
        // Fills columns of six from top to bottom: switch 7 lands in row 1 of column 1.
        grid->addWidget(box, static_cast<int>(i % 6), static_cast<int>(i / 6));
        switches_[i] = {r.key, box};
    }
    v->addWidget(sw);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches CaptureDialog::accept and its folder check.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
}

// Gives nullptr for a key that is not in the switch table.
QCheckBox* CaptureDialog::Switch(const char* key) const {
    for (const Box& b : switches_)
        if (std::strcmp(b.key, key) == 0) return b.box;
    return nullptr;
}

void CaptureDialog::accept() {
    std::array<std::string, 3> dirs;
    for (size_t i = 0; i < dirs.size(); ++i) dirs[i] = ToCp850(folders_[i]->text().trimmed());
    const int bad = AcceptCaptureDirs(dirs, offerMissing_);
    // Written back before the result is looked at, so the fields show whatever the check left in
    // dirs, and Store later reads those same texts.
    for (size_t i = 0; i < dirs.size(); ++i) folders_[i]->setText(FromCp850(dirs[i]));
    // A result of 0 or more is the index of the folder refused: it gets the focus, and nothing is
    // stored.
    if (bad >= 0) {
        folders_[static_cast<size_t>(bad)]->setFocus();
        return;
    }
    Store();
    QDialog::accept();
}

void CaptureDialog::Store() {
    Settings& s = Cfg();
    // The qualified name is needed because the member Store hides the free template inside this
    // class.
    qv::gui::Store(s.p7plPath, folders_[0]);
    qv::gui::Store(s.GtxPath, folders_[1]);
    qv::gui::Store(s.AutoBinPath, folders_[2]);
    qv::gui::Store(s.p7plDecoder, decoder_);
    qv::gui::Store(s.p7plDecParam, decParam_);
    qv::gui::Store(s.p7plPicViewer, picViewer_);
    qv::gui::Store(s.p7plPicRexx, picRexx_);
    qv::gui::Store(s.p7plPicParam, picParam_);
    // Reverses the constructor's comparison: a checked 7plShowFrames gives true != true and stores
    // 0, a cleared one stores 1.
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        SwitchValue(s, kSwitches[i].key) = switches_[i].box->isChecked() != kSwitches[i].inverted;
}

bool RunCaptureDialog(QWidget* parent, bool offerMissing) {
    ModalDialog<CaptureDialog> d(parent, offerMissing);
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
