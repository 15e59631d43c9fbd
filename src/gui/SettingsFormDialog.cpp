/*
 * Turns a table of form rows into a dialog and keeps its widgets in step with a working copy of
 * the values. The constructor loads the values, Build makes the widgets for the rows present, and
 * Show fills them in. After that a change by the user goes through Take, which writes one value,
 * lets FormChanged work on the set and calls Show again. While Show runs, showing_ is set so that
 * the signals it causes don't lead back into Take. Values go back through StoreForm only in
 * Finish, so Cancel simply drops them. fields_, labels_ and values_ share the row number as index.
 */
#include "gui/SettingsFormDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "control/SettingsDialogs.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

// Up to three choices are radio buttons side by side; more a list.
constexpr size_t kMostRadios = 3;
// A form longer than this scrolls.
constexpr size_t kMostRowsUnscrolled = 20;

QString Cp(const std::string& s) {
    return FromCp850(s);
}

}  // namespace

// The form is held by reference and must outlive the dialog; the values are the dialog's own.
// Build has to come before Show, which walks the fields Build has made.
SettingsFormDialog::SettingsFormDialog(const SettingsForm& form, int element, QWidget* parent)
    : QDialog(parent), form_(form), element_(element), values_(LoadForm(form, element)) {
    setObjectName(QStringLiteral("Form%1").arg(form.command));
    setWindowTitle(Cp(FormTitle(form, element)));
    Build();
    Show();
}

void SettingsFormDialog::Build() {
    auto* grid = new QGridLayout;
    // Both lists get an entry for every row of the form, present or not, so that a row number is a
    // valid index everywhere. A row skipped below keeps its null.
    fields_.assign(form_.rows.size(), nullptr);
    labels_.assign(form_.rows.size(), nullptr);
    int line = -1;
    for (size_t i = 0; i < form_.rows.size(); ++i) {
        const FormRow& row = form_.rows[i];
        if (!RowPresent(row, element_)) continue;
        if (!row.sameLine || line < 0) ++line;
        const int col = row.sameLine ? 2 : 0;
        QWidget* field = nullptr;
        switch (row.kind) {
            case FieldKind::Check: {
                auto* c = new QCheckBox(this);
                connect(c, &QCheckBox::toggled, this, [this, i] { Take(i); });
                field = c;
                break;
            }
            case FieldKind::Spin: {
                auto* s = new QSpinBox(this);
                s->setRange(row.low, row.high);
                // Connected after setRange, which may itself move the value (a low of 1 lifts the
                // initial 0) and would send the signal.
                connect(s, &QSpinBox::valueChanged, this, [this, i] { Take(i); });
                field = s;
                break;
            }
            case FieldKind::Text: {
                auto* e = new QLineEdit(this);
                e->setMaxLength(RowMaxLength(row, element_));
                connect(e, &QLineEdit::textChanged, this, [this, i] { Take(i); });
                BrowseChoice browse;
                if (RowBrowses(form_, i, browse)) {
                    // The grid gets the box with the edit and the button, but fields_ gets the
                    // edit itself, because Take and Show cast a Text row's widget to QLineEdit.
                    // That is why this branch does its own naming and placing and skips the common
                    // part below the switch.
                    auto* box = new QWidget(this);
                    auto* h = new QHBoxLayout(box);
                    h->setContentsMargins(0, 0, 0, 0);
                    h->addWidget(e);
                    auto* b = new QPushButton(ResText(kResFormBrowse), box);
                    b->setObjectName(QStringLiteral("Browse"));
                    // Push buttons in a dialog are auto-default; with that left on, Return could
                    // press Browse instead of OK.
                    b->setAutoDefault(false);
                    h->addWidget(b);
                    connect(b, &QPushButton::clicked, this, [this, e, i, browse] {
                        const QString f = QFileDialog::getOpenFileName(this, Cp(browse.title),
                                                                       e->text(), Cp(browse.mask));
                        // An empty name means the file dialog was cancelled, and the field keeps
                        // its text. Otherwise setText sends textChanged, so a chosen file takes
                        // the same way through Take as a typed one.
                        if (f.isEmpty()) return;
                        e->setText(f);
                    });
                    e->setObjectName(QString::fromLatin1(row.key));
                    fields_[i] = e;
                    labels_[i] = new QLabel(this);
                    grid->addWidget(labels_[i], line, col);
                    grid->addWidget(box, line, col + 1);
                    continue;
                }
                field = e;
                break;
            }
            case FieldKind::Choice: {
                if (row.choices.size() > kMostRadios) {
                    auto* c = new QComboBox(this);
                    for (const FieldChoice& ch : row.choices)
                        c->addItem(ResText(ch.text), ch.value);
                    // The values travel as item data, so the order of the choices in the list
                    // doesn't matter. The connection follows the filling because the first item
                    // added already changes the current index.
                    connect(c, &QComboBox::currentIndexChanged, this, [this, i] { Take(i); });
                    field = c;
                } else {
                    auto* box = new QWidget(this);
                    auto* h = new QHBoxLayout(box);
                    h->setContentsMargins(0, 0, 0, 0);
                    // The group is a child of the box so that Take, Show and showEvent can find it
                    // from the field with findChild. Each button's id is the value of its choice.
                    auto* group = new QButtonGroup(box);
                    for (const FieldChoice& ch : row.choices) {
                        auto* r = new QRadioButton(ResText(ch.text), box);
                        r->setObjectName(QStringLiteral("%1_%2").arg(row.key).arg(ch.value));
                        group->addButton(r, ch.value);
                        h->addWidget(r);
                    }
                    h->addStretch();
                    // idClicked comes from a click but not from setChecked, so Show can set a
                    // button without a signal.
                    connect(group, &QButtonGroup::idClicked, this, [this, i] { Take(i); });
                    field = box;
                }
                break;
            }
        }
        field->setObjectName(QString::fromLatin1(row.key));
        fields_[i] = field;
        // A check box carries its label itself: it spans both columns and its entry in labels_
        // stays null.
        if (row.kind == FieldKind::Check) {
            grid->addWidget(field, line, col, 1, row.sameLine ? 2 : 2);
        } else {
            labels_[i] = new QLabel(this);
            grid->addWidget(labels_[i], line, col);
            grid->addWidget(field, line, col + 1);
        }
    }
    auto* layout = new QVBoxLayout(this);
    // All rows of the form count here, also those not present: 20 are laid out directly, 21 go
    // into the scroll area.
    if (form_.rows.size() > kMostRowsUnscrolled) {
        auto* inner = new QWidget;
        inner->setLayout(grid);
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(inner);
        scroll->setWidgetResizable(true);
        scroll->setMinimumHeight(420);
        scroll->setMinimumWidth(inner->sizeHint().width() + 30);
        layout->addWidget(scroll);
    } else {
        layout->addLayout(grid);
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Buttons with the action role send neither accepted nor rejected, so each needs its own way
    // to Finish. The number is copied for the lambda, as the click comes long after the loop.
    for (const FieldChoice& r : FormResults(form_)) {
        QPushButton* b = buttons_->addButton(ResText(r.text), QDialogButtonBox::ActionRole);
        b->setObjectName(QStringLiteral("Result%1").arg(r.value));
        const int value = r.value;
        connect(b, &QPushButton::clicked, this, [this, value] { Finish(value); });
    }
    // OK ends with result 1. Cancel goes past Finish, so nothing is stored and result_ keeps its
    // initial 0.
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] { Finish(1); });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
}

void SettingsFormDialog::Take(size_t row) {
    // Besides changes made by Show, this turns away rows that have no widget (yet), as while Build
    // is still setting one up.
    if (showing_ || row >= fields_.size() || !fields_[row]) return;
    FieldValue& v = values_[row];
    QWidget* w = fields_[row];
    switch (form_.rows[row].kind) {
        case FieldKind::Check:
            v.number = static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
            break;
        case FieldKind::Spin:
            v.number = static_cast<QSpinBox*>(w)->value();
            break;
        case FieldKind::Text:
            v.text = ToCp850(static_cast<QLineEdit*>(w)->text());
            break;
        case FieldKind::Choice:
            // The widget tells which form Build chose for the choice: a combo box, or a box with a
            // button group inside.
            if (auto* c = qobject_cast<QComboBox*>(w)) {
                v.number = c->currentData().toInt();
            } else if (auto* g = w->findChild<QButtonGroup*>()) {
                v.number = g->checkedId();
            }
            break;
    }
    // The new value must be in values_ before this call, which is told the row that changed. Show
    // then follows for all rows, since labels, enabling and other values may depend on it.
    FormChanged(form_, values_, row);
    Show();
}

void SettingsFormDialog::Show() {
    showing_ = true;
    for (size_t i = 0; i < fields_.size(); ++i) {
        QWidget* w = fields_[i];
        if (!w) continue;
        const FieldValue& v = values_[i];
        const QString label = Cp(RowLabel(form_, values_, i));
        switch (form_.rows[i].kind) {
            case FieldKind::Check:
                static_cast<QCheckBox*>(w)->setText(label);
                static_cast<QCheckBox*>(w)->setChecked(v.number != 0);
                break;
            case FieldKind::Spin:
                static_cast<QSpinBox*>(w)->setValue(static_cast<int>(v.number));
                break;
            case FieldKind::Text:
                // Text is set only where it differs, because setText moves the cursor. While the
                // user types, the value just taken from the field normally equals its text, and
                // the cursor stays put; a text changed from elsewhere is shown from its start.
                if (static_cast<QLineEdit*>(w)->text() != Cp(v.text)) {
                    static_cast<QLineEdit*>(w)->setText(Cp(v.text));
                    static_cast<QLineEdit*>(w)->setCursorPosition(0);
                }
                break;
            case FieldKind::Choice:
                if (auto* c = qobject_cast<QComboBox*>(w)) {
                    // A value that is not among the choices gives index -1 and an empty combo box.
                    // With radio buttons the group has no button for it, and the checked one stays
                    // as it is.
                    c->setCurrentIndex(c->findData(static_cast<int>(v.number)));
                } else if (auto* g = w->findChild<QButtonGroup*>()) {
                    if (QAbstractButton* b = g->button(static_cast<int>(v.number)))
                        b->setChecked(true);
                }
                break;
        }
        if (labels_[i]) labels_[i]->setText(label);
        const bool on = RowEnabled(form_, values_, i);
        w->setEnabled(on);
        if (labels_[i]) labels_[i]->setEnabled(on);
        // A browse button beside the field follows it.
        if (QWidget* box = w->parentWidget(); box && box != this && box->findChild<QPushButton*>())
            box->setEnabled(on);
    }
    showing_ = false;
}

// The common end of OK and the result buttons: the values are stored first, then the dialog
// closes. A result button numbered 5 stores just as OK does and makes Result() return 5.
void SettingsFormDialog::Finish(int result) {
    StoreForm(form_, values_, element_);
    result_ = result;
    done(result == 1 ? QDialog::Accepted : result);
}

void SettingsFormDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Return means OK, and typing goes into the first field (the buttons were
    // made last but would take the focus).
    if (QPushButton* ok = buttons_->button(QDialogButtonBox::Ok)) ok->setDefault(true);
    for (QWidget* w : fields_) {
        if (!w || !w->isEnabled()) continue;
        // A box of radio buttons is no use as a focus target, so the focus goes to its checked
        // button. If none is checked the search still ends here.
        if (auto* g = w->findChild<QButtonGroup*>()) {
            if (QAbstractButton* b = g->checkedButton()) b->setFocus(Qt::OtherFocusReason);
        } else {
            w->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
}

int RunSettingsForm(QWidget* parent, const SettingsForm& form, int element) {
    ModalDialog<SettingsFormDialog> d(form, element, DialogParent(parent));
    d.Exec();
    // The dialog is tested again after Exec; if it no longer exists, the answer is 0, as for
    // Cancel.
    return d ? d->Result() : 0;
}

}  // namespace qv::gui
