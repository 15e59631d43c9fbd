/*
 * Asks how a file is to be split into 7PLUS parts, remembers the answers and starts the generator.
 * The constructor fills the fields from Cfg(), and Refresh enables the numbers that match the
 * chosen options. On OK, accept checks the source file, keeps its name in source_ and has Store
 * write the other fields to Cfg(). RunSevenPlusGenerator then reads the name from the closed
 * dialog and hands it to StartSevenPlusGen with the channel.
 */
#include "gui/SevenPlusGenDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "gui/ChooserRow.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusGen.h"

namespace qv::gui {

namespace {

// Upper limit for a field's minimum width, in average characters; a setting with less room gets a
// narrower field.
constexpr int kFieldChars = 50;
// 7PLUS numbers its parts with two hexadecimal digits.
constexpr int kMaxParts = 254;
// The largest number that survives the uint16_t casts in Store.
constexpr int kMaxU16 = 65535;
// Taken from the setting's own type, so the limit follows if the capacity changes.
constexpr int kFooterChars = decltype(Settings::p7plGenFooter)::kCapacity;

template <size_t N>
QLineEdit* Field(QWidget* parent, const FixedText<N>& value) {
    auto* e = new QLineEdit(FromCp850(value.view()), parent);
    e->setMaxLength(static_cast<int>(N));
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() *
                       std::min(static_cast<int>(N), kFieldChars));
    e->setCursorPosition(0);
    return e;
}

QSpinBox* Number(QWidget* parent, int low, int high, int value) {
    auto* b = new QSpinBox(parent);
    b->setRange(low, high);
    b->setValue(value);
    return b;
}

// A field with a chooser button beside it: the target folder, or the source
// through the program's file dialog.
QWidget* WithChooser(QLineEdit* e, bool directory) {
    // The gui:: prefix picks the shared helper; without it the name would mean this function. The
    // lambda gets the current text and returns the choice, or an empty string when nothing was
    // chosen. For a file, path goes in as the starting point and comes back as the result.
    return gui::WithChooser(e, [e, directory](const QString& now) {
        if (directory) return QFileDialog::getExistingDirectory(e, ResText(kResGenFolder), now);
        std::string path = ToCp850(now);
        return Ui().FileOpenDialog(path, ResString(kResGenSource), path, "*.*") ? FromCp850(path)
                                                                                : QString();
    });
}

// The footer is kept with CR between its lines.
QString FooterText(std::string_view stored) {
    QString t = FromCp850(stored);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

}  // namespace

// The source field starts empty, as it has no setting; everything else shows the values of the
// last OK. The signals are connected after the filling, so one direct Refresh at the end sets the
// enabled states.
SevenPlusGenDialog::SevenPlusGenDialog(QWidget* parent) : QDialog(parent) {
    const Settings& s = Cfg();
    setWindowTitle(ResText(kResHelp7PlusGen));
    auto* v = new QVBoxLayout(this);

    auto* files = new QFormLayout;
    sourceField_ = new QLineEdit(this);
    sourceField_->setMinimumWidth(sourceField_->fontMetrics().averageCharWidth() * kFieldChars);
    folder_ = Field(this, s.p7plGenPath);
    files->addRow(ResText(kResGenSource), WithChooser(sourceField_, false));
    files->addRow(ResText(kResGenFolder), WithChooser(folder_, true));
    v->addLayout(files);

    auto* split = new QGroupBox(ResText(kResGenSplit), this);
    auto* grid = new QGridLayout(split);
    // Radio buttons with the same parent exclude each other, so the toggled signal of bySize_
    // alone reports a change in either direction.
    bySize_ = new QRadioButton(ResText(kResGenBySize), split);
    byCount_ = new QRadioButton(ResText(kResGenByCount), split);
    size_ = Number(split, 1, kMaxU16, s.p7plGenLimitSize);
    // A stored count outside the range is pulled in: 0 becomes 1 and 300 becomes 254.
    count_ = Number(split, 1, kMaxParts, std::clamp<int>(s.p7plGenLimitAnz, 1, kMaxParts));
    (s.p7plGenLimitType == 1 ? bySize_ : byCount_)->setChecked(true);
    grid->addWidget(bySize_, 0, 0);
    grid->addWidget(size_, 0, 1);
    grid->addWidget(byCount_, 1, 0);
    grid->addWidget(count_, 1, 1);
    overwrite_ = new QCheckBox(ResText(kResGenOverwrite), split);
    overwrite_->setChecked(s.p7plGenOverWrite != 0);
    grid->addWidget(overwrite_, 2, 0, 1, 2);
    xferList_ = new QCheckBox(ResText(kResGenXferList), split);
    xferList_->setChecked(s.p7plGenXferList != 0);
    grid->addWidget(xferList_, 3, 0, 1, 2);
    v->addWidget(split);

    auto* list = new QFormLayout;
    address_ = Field(this, s.p7plGenAdress);
    title_ = Field(this, s.p7plGenTitle);
    titleExt_ = Field(this, s.p7plGenTitleExt);
    list->addRow(ResText(kResGenAddress), address_);
    lifetimeOn_ = new QCheckBox(ResText(kResGenLifetime), this);
    lifetimeOn_->setChecked(s.p7plGenLTimeFlg != 0);
    lifetime_ = Number(this, 0, kMaxU16, s.p7plGenLTime);
    list->addRow(lifetimeOn_, lifetime_);
    list->addRow(ResText(kResGenTitle), title_);
    list->addRow(ResText(kResGenTitleExt), titleExt_);
    footer_ = new QPlainTextEdit(FooterText(s.p7plGenFooter.view()), this);
    // Tab moves on to the next field instead of going into the text.
    footer_->setTabChangesFocus(true);
    footer_->setFixedHeight(footer_->fontMetrics().lineSpacing() * 5);
    list->addRow(ResText(kResGenFooter), footer_);
    v->addLayout(list);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);

    connect(bySize_, &QRadioButton::toggled, this, [this] { Refresh(); });
    connect(lifetimeOn_, &QCheckBox::toggled, this, [this] { Refresh(); });
    // The setting holds this much; more is refused as it is typed, not cut later.
    connect(footer_, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = footer_->toPlainText();
        // Measured in the stored code page, where a line break is one character, just like the CR
        // that Store puts in its place. Setting the shortened text sends textChanged once more;
        // that second pass finds it short enough and returns.
        if (static_cast<int>(ToCp850(t).size()) <= kFooterChars) return;
        footer_->setPlainText(t.left(kFooterChars));
        footer_->moveCursor(QTextCursor::End);
    });
    Refresh();
}

void SevenPlusGenDialog::Refresh() {
    size_->setEnabled(bySize_->isChecked());
    count_->setEnabled(!bySize_->isChecked());
    lifetime_->setEnabled(lifetimeOn_->isChecked());
}

// The OK button is connected to QDialog::accept, which is virtual, so it arrives here. With a
// source that is not accepted the dialog stays open, the focus goes to that field and no setting
// is touched.
void SevenPlusGenDialog::accept() {
    const std::string source = ToCp850(sourceField_->text().trimmed());
    if (!SevenPlusGenSourceOk(source)) {
        sourceField_->setFocus();
        return;
    }
    source_ = source;
    Store();
    QDialog::accept();
}

// Writes every field, also the disabled ones, so the limit not in use is still there when the user
// switches back to it. The spin box ranges keep the numbers within uint16_t.
void SevenPlusGenDialog::Store() {
    Settings& s = Cfg();
    s.p7plGenPath = ToCp850(folder_->text().trimmed());
    s.p7plGenLimitType = bySize_->isChecked() ? 1 : 0;
    s.p7plGenLimitSize = static_cast<uint16_t>(size_->value());
    s.p7plGenLimitAnz = static_cast<uint16_t>(count_->value());
    s.p7plGenOverWrite = overwrite_->isChecked();
    s.p7plGenXferList = xferList_->isChecked();
    s.p7plGenAdress = ToCp850(address_->text());
    s.p7plGenTitle = ToCp850(title_->text());
    s.p7plGenTitleExt = ToCp850(titleExt_->text());
    s.p7plGenLTimeFlg = lifetimeOn_->isChecked();
    s.p7plGenLTime = static_cast<uint16_t>(lifetime_->value());
    QString footer = footer_->toPlainText();
    // The reverse of FooterText: the editor separates lines with LF, the setting with CR.
    footer.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    s.p7plGenFooter = ToCp850(footer);
}

bool RunSevenPlusGenerator(QWidget* parent, int channel) {
    // With Programs().sevenPlusGen set, the answer is false before a dialog is even made.
    if (Programs().sevenPlusGen) return false;
    ModalDialog<SevenPlusGenDialog> d(DialogParent(parent));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    // The settings were already stored by accept, so they stay changed even if the start fails and
    // this returns false.
    return StartSevenPlusGen(d->Source(), channel) != 0;
}

}  // namespace qv::gui
