/*
 * Edits the entries of the user list or the box list with one dialog class, whose kind decides the
 * extra widgets. Load fills the fields from the list file and sets index_, where -1 means a new
 * entry; Save and Delete act on that index and then call Reload to read the calls again. Code that
 * moves the selection blocks the list's signals and calls Load itself, so the row handler serves
 * the user's own selection. At most one dialog per kind is open, tracked in gOpen.
 */
#include "gui/StationListDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/UserPictureView.h"
#include "services/lists/BoxTypes.h"
#include "services/lists/EntryFile.h"

namespace qv::gui {

namespace {

// Indexed by Slot. An entry turns null when its dialog is deleted on closing, which lets the next
// one open.
QPointer<StationListDialog> gOpen[2];

QString Res(int id) {
    return FromCp850(ResString(id));
}

int Slot(ListKind kind) {
    return kind == ListKind::Box ? 1 : 0;
}

QString FieldLabel(const ListField& f) {
    // This label's text takes the field's tag as its parameter, passed as a view of one character.
    if (f.label == kResFieldText)
        return FromCp850(FormatRes(f.label, {std::string_view(&f.tag, 1)}));
    return Res(f.label);
}

}  // namespace

StationListDialog::StationListDialog(ListKind kind, const std::string& call, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    setWindowTitle(Res(kind == ListKind::Box ? kResBoxListTitle : kResUserListTitle));
    auto* top = new QHBoxLayout(this);
    calls_ = new QListWidget(this);
    calls_->setMinimumWidth(120);
    calls_->setMaximumWidth(180);
    top->addWidget(calls_);
    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    right->addLayout(form);
    call_ = new QLineEdit(this);
    call_->setMaxLength(kMaxCallLine - 1);
    form->addRow(Res(kResFieldCall), call_);
    if (kind == ListKind::Box) {
        boxType_ = new QComboBox(this);
        // The entry without a type takes index 0 and carries -1, so type n sits at index n + 1.
        // Load and Save therefore go by the item's data, not its index.
        boxType_->addItem(QStringLiteral("-"), -1);
        const BoxTypeTable& types = TheBoxTypes();
        for (size_t n = 0; n < types.types.size(); ++n)
            boxType_->addItem(QStringLiteral("%1 %2").arg(n).arg(FromCp850(types.types[n].name)),
                              static_cast<int>(n));
        form->addRow(Res(kResFieldBoxType), boxType_);
        promptNumber_ = new QSpinBox(this);
        promptNumber_->setRange(0, 99999);
        form->addRow(Res(kResFieldPromptSwitch), promptNumber_);
    }
    for (const ListField& f : ListFieldsOf(kind)) {
        auto* edit = new QLineEdit(this);
        edit->setMaxLength(kMaxListLine - 1);
        // Load and Save walk this map, so a further field in ListFieldsOf needs no code of its own
        // there.
        fields_[f.tag] = edit;
        if (!f.secret) {
            form->addRow(FieldLabel(f), edit);
            continue;
        }
        // Typed in, never read back: the stored data stays where it is.
        edit->setEchoMode(QLineEdit::Password);
        edit->setPlaceholderText(Res(kResPasswordUnchanged));
        // An empty password field means no change, so removing stored data needs a box of its own.
        auto* clear = new QCheckBox(Res(kResPasswordClear), this);
        clear_[f.tag] = clear;
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(clear);
        form->addRow(FieldLabel(f), row);
    }
    if (kind == ListKind::User) {
        picture_ = new UserPictureView(this);
        picture_->setMinimumSize(160, 120);
        right->addWidget(picture_, 1);
        // Each Load starts the timer anew, so moving quickly through the list looks up only the
        // picture of the last call. The handler reads the call field when the time is up, not when
        // the timer was started.
        pictureDelay_.setSingleShot(true);
        connect(&pictureDelay_, &QTimer::timeout, this,
                [this] { picture_->SetCall(ToCp850(call_->text())); });
    }
    auto* actions = new QHBoxLayout;
    auto* newButton = new QPushButton(Res(kResListNew), this);
    auto* saveButton = new QPushButton(Res(kResListSave), this);
    auto* deleteButton = new QPushButton(Res(kResListDelete), this);
    for (QPushButton* b : {newButton, saveButton, deleteButton}) {
        // Otherwise Enter in a field could press New, Save or Delete instead of OK.
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    right->addLayout(actions);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    right->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(newButton, &QPushButton::clicked, this, [this] { New(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { Save(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { Delete(); });
    connect(calls_, &QListWidget::currentRowChanged, this, [this](int row) { Load(row); });

    resize(660, sizeHint().height());
    // An empty call is not searched for. When nothing is found, Reload leaves no row selected and
    // New then puts the wanted call into the empty form.
    const int found = call.empty() ? -1 : FindEntry(call, ListFileOf(kind), kind);
    Reload(found);
    if (found < 0) New(call);
}

StationListDialog::~StationListDialog() {
    // Save and Delete write at once, so the titles are refreshed however the dialog was closed,
    // not only after OK.
    if (kind_ == ListKind::User) RefreshStationTitles();
}

QLineEdit* StationListDialog::Field(char tag) const {
    auto it = fields_.find(tag);
    return it == fields_.end() ? nullptr : it->second;
}

// Null for a tag without such a box, which Save tests before reading the state.
QCheckBox* StationListDialog::ClearBox(char tag) const {
    auto it = clear_.find(tag);
    return it == clear_.end() ? nullptr : it->second;
}

void StationListDialog::Reload(int select) {
    std::vector<std::string> calls;
    ListCalls(ListFileOf(kind_), calls);
    // clear() and setCurrentRow() would otherwise set off Load for rows in between. The direct
    // call below loads exactly once, even when the row number has not changed.
    const QSignalBlocker quiet(calls_);
    calls_->clear();
    for (const std::string& c : calls) calls_->addItem(FromCp850(c));
    // The row is also the entry's index in the list file, so the calls must stay in the order
    // ListCalls gives.
    calls_->setCurrentRow(select);
    Load(select);
}

void StationListDialog::Load(int index) {
    StationRecord r;
    r.kind = kind_;
    // An entry that cannot be read is treated like no selection: index_ becomes -1 and a later
    // Save does not touch the entry at the old index.
    if (index < 0 || !LoadEntry(index, ListFileOf(kind_), kind_, r)) index = -1;
    index_ = index;
    // The widgets are filled from this result, not from the record as read, because it may hold
    // password data.
    r = RecordForDialog(r);
    call_->setText(FromCp850(r.call));
    // findData gives -1 for a type the table does not have; the lower bound then selects "-". Type
    // 3 is found at index 4.
    if (boxType_) boxType_->setCurrentIndex(std::max(0, boxType_->findData(r.boxType)));
    if (promptNumber_) promptNumber_->setValue(r.promptFlag);
    for (auto& [tag, edit] : fields_) edit->setText(FromCp850(FieldText(r, tag)));
    // A tick left from the last entry would otherwise clear the password data of this one.
    for (auto& [tag, box] : clear_) box->setChecked(false);
    if (picture_) pictureDelay_.start(Cfg().UserBmpDelay);
}

void StationListDialog::New(const std::string& call) {
    const QSignalBlocker quiet(calls_);
    calls_->setCurrentRow(-1);
    // Comes before the call is set, since Load overwrites the call field too.
    Load(-1);
    call_->setText(FromCp850(call));
    call_->setFocus();
}

bool StationListDialog::Save() {
    ListEdit e;
    e.index = index_;
    e.record.kind = kind_;
    // Only the call is trimmed; the other fields go in as typed.
    e.record.call = ToCp850(call_->text().trimmed());
    if (boxType_) e.record.boxType = boxType_->currentData().toInt();
    if (promptNumber_) e.record.promptFlag = promptNumber_->value();
    for (auto& [tag, edit] : fields_) SetFieldText(e.record, tag, ToCp850(edit->text()));
    e.clearSystem = ClearBox(':') && ClearBox(':')->isChecked();
    e.clearUser = ClearBox(';') && ClearBox(';')->isChecked();
    // On failure the dialog keeps what was typed. On success the returned index is selected, which
    // need not be the one the entry had before.
    const int index = SaveListEntry(e);
    if (index < 0) return false;
    Reload(index);
    return true;
}

bool StationListDialog::Delete() {
    // Goes by the loaded index, not by the text in the call field; for a new entry nothing is
    // deleted.
    if (index_ < 0 || !DeleteListEntry(kind_, index_)) return false;
    Reload(-1);
    New();
    return true;
}

StationListDialog* ShowStationList(QWidget* parent, ListKind kind, const std::string& call) {
    QPointer<StationListDialog>& open = gOpen[Slot(kind)];
    // The open dialog keeps its entry; the call asked for is not passed on to it.
    if (open) return nullptr;
    const char* file = ListFileOf(kind);
    // Checked before the dialog is built, so a missing file leaves gOpen empty and the next try
    // starts afresh.
    if (!FileExists(file)) {
        Ui().ErrorBox(file,
                      ResString(kind == ListKind::Box ? kResBoxListMissing : kResUserListMissing));
        return nullptr;
    }
    open = new StationListDialog(kind, call, DialogParent(parent));
    open->setAttribute(Qt::WA_DeleteOnClose);
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

void OpenListForCall(QWidget* parent, const std::string& call) {
    switch (LookUpCall(call)) {
        case CallList::User:
            ShowStationList(parent, ListKind::User, call);
            break;
        case CallList::Box:
            ShowStationList(parent, ListKind::Box, call);
            break;
        case CallList::None:
            break;
    }
}

}  // namespace qv::gui
