// The remote command server's settings: the download and upload folders,
// the switches, the inverse of RemNameChange and the path level.
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "core/ResIds.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TncDialogViews.h"
#include "services/remote/RemoteSettings.h"
#include "services/remote/RemoteUpload.h"

namespace qv::gui {

namespace {

// Counted in characters. QLineEdit applies it to typed, pasted and program-set text alike.
constexpr int kPathLimit = 80;

// The constructor copies the settings into the widgets and only accept() copies them back, so
// Cancel leaves every setting as it was.
class RemoteSettingsDialog final : public QDialog {
  public:
    explicit RemoteSettingsDialog(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("RemoteSettings"));
        setWindowTitle(ResText(kResTdRemTitle));
        const Settings& s = Cfg();
        auto* grid = new QGridLayout;
        read_ = Path(grid, 0, ResText(kResTdRemReadPath), s.RemReadPath.view());
        write_ = Path(grid, 1, ResText(kResTdRemWritePath), s.RemWritePath.view());
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(grid);
        // The order is a contract with accept(): rows 0 to 4 match its `flags` array and row 5 is
        // the inverted RemNameChange. A new switch needs a place in both and a larger switches_.
        struct Switch {
            int text;
            bool on;
        } switches[] = {
            {kResTdRemReadActive, s.RemReadActive != 0},
            {kResTdRemWriteActive, s.RemWriteActive != 0},
            {kResTdRemAutoName, s.RemWriteAutoName != 0},
            {kResTdRemAppend, s.RemWriteAppend != 0},
            {kResTdRemNameActive, s.RemNameActive != 0},
            {kResTdRemNameFixed, s.RemNameChange == 0},
        };
        for (size_t i = 0; i < std::size(switches); ++i) {
            switches_[i] = new QCheckBox(ResText(switches[i].text), this);
            switches_[i]->setChecked(switches[i].on);
            layout->addWidget(switches_[i]);
        }
        level_ = new QButtonGroup(this);
        const int levels[] = {kResTdRemLevel0, kResTdRemLevel1, kResTdRemLevel2};
        for (int l = 0; l < 3; ++l) {
            auto* r = new QRadioButton(ResText(levels[l]), this);
            level_->addButton(r, l);
            layout->addWidget(r);
        }
        // button() gives null for an id without a radio button, so a stored level outside 0..2
        // leaves all three unchecked.
        if (QAbstractButton* b = level_->button(s.RemChangeDir)) b->setChecked(true);
        auto* help = new QLabel(
            ResText(kResTdRemHelp) + '\n' + ResText(kResTdRemHelpLimit).arg(kUploadMax / 1024),
            this);
        // Lines broken in the catalogue: a wrapped label would be cut at the dialog's height.
        layout->addWidget(help);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

  protected:
    // OK reaches this override because the slot is virtual. When AcceptRemoteFolders refuses, the
    // dialog stays open and nothing has been written yet, so the operator can correct the folders
    // or cancel.
    void accept() override {
        std::string read = ToCp850(read_->text()), write = ToCp850(write_->text());
        if (!AcceptRemoteFolders(read, write)) return;
        Settings& s = Cfg();
        s.RemReadPath = read;
        s.RemWritePath = write;
        int* flags[] = {&s.RemReadActive, &s.RemWriteActive, &s.RemWriteAutoName, &s.RemWriteAppend,
                        &s.RemNameActive};
        // Takes the first five check boxes only, by position; the sixth has the opposite sense and
        // is handled next.
        for (size_t i = 0; i < std::size(flags); ++i) *flags[i] = switches_[i]->isChecked() ? 1 : 0;
        // Checked means the name is fixed, so it stores 0, and unchecked stores 1.
        s.RemNameChange = switches_[5]->isChecked() ? 0 : 1;
        // checkedId() is -1 when no level is chosen; the max turns that into level 0 instead of
        // letting the cast make 65535 of it.
        s.RemChangeDir = static_cast<uint16_t>(std::max(0, level_->checkedId()));
        QDialog::accept();
    }

  private:
    // Builds one grid row of label, edit and browse button, and returns the edit so that accept()
    // can read it later. The dialog owns the widgets.
    QLineEdit* Path(QGridLayout* grid, int row, const QString& label, std::string_view value) {
        auto* edit = new QLineEdit(FromCp850(value), this);
        edit->setMaxLength(kPathLimit);
        auto* browse = new QPushButton(QStringLiteral("..."), this);
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(browse, row, 2);
        // The folder chooser starts at the text now in the edit. Cancelling it yields an empty
        // string, which must not wipe the folder already entered.
        connect(browse, &QPushButton::clicked, this, [this, edit] {
            const QString d = QFileDialog::getExistingDirectory(this, QString(), edit->text());
            if (!d.isEmpty()) edit->setText(d);
        });
        return edit;
    }

    QLineEdit *read_, *write_;
    QCheckBox* switches_[6] = {};
    QButtonGroup* level_;
};

}  // namespace

// True only after accept() has passed its folder check, so the settings are already updated when
// the caller sees it.
bool RunRemoteSettingsDialog(QWidget* parent) {
    ModalDialog<RemoteSettingsDialog> d(DialogParent(parent));
    return d.Exec() == QDialog::Accepted;
}

}  // namespace qv::gui
