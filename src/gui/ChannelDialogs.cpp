/*
 * Shows the dialogs that channel commands open and keeps the user's choices inside them until the
 * caller asks. A constructor creates the widgets, connects them and then brings texts, lists and
 * enabled states into line with the start values. Stored texts pass through FromCp850 on the way
 * in and ToCp850 on the way out. Callers read the results after the dialog was accepted; a
 * cancelled one must not be read as a choice. ConnectDialog changes a shared setting for a moment
 * while it fills its list.
 */
#include "gui/ChannelDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "display/BoxRead.h"
#include "display/CodeTable.h"
#include "display/ConnectList.h"
#include "display/SaveText.h"
#include "display/TextBufferSettings.h"
#include "gui/Palette.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

QString Res(int id) {
    return FromCp850(ResString(id));
}

// Rows and columns only place the cells; the value goes to PmColour and comes back from Fore() or
// Back(). The numbers 1 to 15 appear except 7, together with -1 and -2, so no click yields 0 or 7.
constexpr int32_t kPalette[4][4] = {
    {-2, 15, 8, -1},
    {11, 3, 2, 10},
    {5, 13, 1, 9},
    {6, 4, 12, 14},
};

// An empty title gives the suffix alone, without a leading dash; a title "Monitor" gives "Monitor
// - " and the suffix.
QString TitleWith(const std::string& title, int suffix) {
    return title.empty() ? Res(suffix) : FromCp850(title) + QStringLiteral(" - ") + Res(suffix);
}

}  // namespace

ColourDialog::ColourDialog(const std::string& title, int32_t fore, int32_t back, bool foreChoosable,
                           bool backChoosable, QWidget* parent)
    : QDialog(parent), fore_(fore), back_(back) {
    setObjectName(QStringLiteral("ColourDialog"));
    setWindowTitle(TitleWith(title, kResColourDialog));
    auto* v = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int32_t colour = kPalette[r][c];
            auto* cell = new QPushButton(this);
            // The name holds the colour number, as in "Colour15", so a cell can be found by its
            // colour wherever it stands in the grid.
            cell->setObjectName(QStringLiteral("Colour%1").arg(colour));
            cell->setFixedSize(40, 28);
            cell->setStyleSheet(
                QStringLiteral("background-color: %1").arg(PmColour(colour).name()));
            connect(cell, &QPushButton::clicked, this, [this, colour] { Pick(colour); });
            grid->addWidget(cell, r, c);
        }
    v->addLayout(grid);
    foreButton_ = new QRadioButton(Res(kResForeground), this);
    backButton_ = new QRadioButton(Res(kResBackground), this);
    (foreChoosable ? foreButton_ : backButton_)->setChecked(true);
    // With only one colour to choose, the buttons are locked on it. A disabled button still
    // reports its check mark, so Pick goes on changing the right colour.
    if (!foreChoosable || !backChoosable) {
        foreButton_->setEnabled(false);
        backButton_->setEnabled(false);
    }
    auto* h = new QHBoxLayout;
    h->addWidget(foreButton_);
    h->addWidget(backButton_);
    v->addLayout(h);
    preview_ = new QLabel(QStringLiteral("Quorvalink/2"), this);
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumHeight(32);
    v->addWidget(preview_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(box);
    // Nothing has been picked yet, so the first preview has to be drawn here with the colours
    // passed in.
    ShowPreview();
}

// The checked button decides which colour changes; the other one keeps its value, so both can be
// set in one visit to the dialog.
void ColourDialog::Pick(int32_t colour) {
    (backButton_->isChecked() ? back_ : fore_) = colour;
    ShowPreview();
}

void ColourDialog::ShowPreview() {
    preview_->setStyleSheet(QStringLiteral("color: %1; background-color: %2")
                                .arg(PmColour(fore_).name(), PmColour(back_).name()));
}

// list_ keeps the read list as it was passed in. Each expansion starts from it and not from the
// text field, so changing the mode several times does not pile up commands.
ReadConfirmDialog::ReadConfirmDialog(int channel, const std::string& readList, bool echo,
                                     QWidget* parent)
    : QDialog(parent), channel_(channel), list_(readList) {
    setObjectName(QStringLiteral("ReadConfirmDialog"));
    const Settings& s = Cfg();
    auto* v = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Command"));
    text_->setFont(PmFont(s.StdFnt.view()));
    v->addWidget(text_);
    modes_ = new QButtonGroup(this);
    auto* h = new QHBoxLayout;
    // The order counts: the index becomes the button id, then mode_, then the BoxReadMode value.
    // The titles in Expand follow the same order.
    const int texts[] = {kResBoxReadTitleRead, kResBoxReadTitleErase, kResBoxReadTitleHeader,
                         kResBoxReadTitleTransfer};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(Res(texts[i]), this);
        modes_->addButton(r, i);
        h->addWidget(r);
    }
    modes_->button(0)->setChecked(true);
    // idClicked comes from a user's click and not from setChecked, so the preset above does not
    // call SetMode and SetMode can check a button without calling itself again.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int m) { SetMode(m); });
    v->addLayout(h);
    target_ = new QLineEdit(FromCp850(s.BoxTransfer[channel].view()), this);
    target_->setObjectName(QStringLiteral("Target"));
    target_->setEnabled(false);
    connect(target_, &QLineEdit::textEdited, this, [this] { Expand(); });
    v->addWidget(target_);
    echo_ = new QCheckBox(Res(kResEcho), this);
    echo_->setChecked(echo);
    v->addWidget(echo_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(box);
    // The constructor's own presets trigger no expansion, so the command text and title are first
    // filled here.
    Expand();
}

void ReadConfirmDialog::SetMode(int mode) {
    mode_ = mode;
    // After a click the button is checked already; this line serves a direct call of SetMode. A
    // mode without a button checks nothing.
    if (QAbstractButton* b = modes_->button(mode)) b->setChecked(true);
    // Only a transfer (mode 3) lets the target be edited, though the target is handed to the
    // expansion in each mode.
    target_->setEnabled(mode == 3);
    Expand();
}

void ReadConfirmDialog::Expand() {
    const int titles[] = {kResBoxReadTitleRead, kResBoxReadTitleErase, kResBoxReadTitleHeader,
                          kResBoxReadTitleTransfer};
    setWindowTitle(Res(titles[mode_]) + QStringLiteral(" - ") + Res(kResChannelPrefix) +
                   QString::number(channel_));
    const std::string text = ExpandForMode(list_, static_cast<BoxReadMode>(mode_),
                                           BoxCommandsFrom(Cfg()), ToCp850(target_->text()));
    // This replaces the whole text, so edits made by hand are lost when the mode or the target
    // changes. The edit field separates lines with LF, hence the exchange for CR.
    text_->setPlainText(FromCp850(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// The reverse of the exchange in Expand: two lines "a" and "b" come back as "a", CR, "b".
std::string ReadConfirmDialog::Text() const {
    return ToCp850(text_->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r')));
}
bool ReadConfirmDialog::Echo() const {
    return echo_->isChecked();
}
std::string ReadConfirmDialog::Target() const {
    return ToCp850(target_->text());
}

CodeTableDialog::CodeTableDialog(int channel, int codeNr, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CodeTableDialog"));
    setWindowTitle(Res(kResPopCodeTable).remove(QStringLiteral("...")) + QLatin1Char(' ') +
                   QString::number(channel));
    auto* v = new QVBoxLayout(this);
    group_ = new QButtonGroup(this);
    // Button 0 stands for no table and button n for entry n - 1, so button 3 shows the entry with
    // index 2. The loop therefore runs up to and including kCodeTableCount.
    for (int n = 0; n <= kCodeTableCount; ++n) {
        QString text = n == 0 ? Res(kResNoCodeTable)
                              : FromCp850(FormatRes(kResCodeTableN, {static_cast<long>(n)}));
        if (n > 0 && CodeTables()[n - 1].loaded)
            text += QStringLiteral(": ") + FromCp850(CodeTables()[n - 1].name.view());
        auto* r = new QRadioButton(text, this);
        // Tables that are not loaded stay visible but cannot be chosen, which keeps the numbering
        // of the others.
        r->setEnabled(n == 0 || CodeTables()[n - 1].loaded);
        group_->addButton(r, n);
        v->addWidget(r);
    }
    // A number without a button leaves all of them unchecked. A table in use that is not loaded is
    // still checked, so OK returns it unchanged.
    if (QAbstractButton* b = group_->button(codeNr)) b->setChecked(true);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(box);
}

int CodeTableDialog::Choice() const {
    // checkedId gives -1 when no button is checked, which becomes 0, no table.
    return std::max(0, group_->checkedId());
}

ConnectDialog::ConnectDialog(const ConnectDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setObjectName(QStringLiteral("ConnectDialog"));
    auto* v = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ConnectList"));
    list_->setFont(PmFont(Cfg().FntConnectLBX.view()));
    v->addWidget(list_);
    auto* ports = new QHBoxLayout;
    auto* port1 = new QRadioButton(Res(kResConPort1), this);
    port2_ = new QRadioButton(Res(kResConPort2), this);
    (request.port == 2 ? port2_ : port1)->setChecked(true);
    ports->addWidget(port1);
    ports->addWidget(port2_);
    // With a single port the buttons are hidden but still exist, because Port and Fill are written
    // for both cases.
    port1->setVisible(request.multiPort);
    port2_->setVisible(request.multiPort);
    v->addLayout(ports);
    filter_ = new QCheckBox(Res(kResConFilter), this);
    filter_->setChecked(request.filter);
    echo_ = new QCheckBox(Res(kResEcho), this);
    echo_->setChecked(request.echo);
    v->addWidget(filter_);
    v->addWidget(echo_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    send_ = box->addButton(Res(kResPopSend), QDialogButtonBox::AcceptRole);
    send_->setObjectName(QStringLiteral("Send"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(box);
    // Send follows the current row, so an empty or freshly refilled list offers nothing to send.
    connect(list_, &QListWidget::currentRowChanged, this,
            [this] { send_->setEnabled(list_->currentItem() != nullptr); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // A change of port toggles both radio buttons, so Fill runs twice; it rebuilds the list from
    // the request each time, and the second run gives the same result.
    for (QAbstractButton* b :
         {static_cast<QAbstractButton*>(port1), static_cast<QAbstractButton*>(port2_),
          static_cast<QAbstractButton*>(filter_)})
        connect(b, &QAbstractButton::toggled, this, [this] { Fill(); });
    // The list must be filled before the search below, which reads the entries back from it.
    Fill();
    // The entry of the last target comes preselected.
    for (int i = 0; i < list_->count(); ++i) {
        ConnectCommand cc;
        // The first two characters of the built command are cut off before the comparison, so a
        // command "C XYZ" matches the target "XYZ". The loop does not stop at a match, so the last
        // matching entry ends up selected.
        if (BuildConnectCommand(ToCp850(list_->item(i)->text()), request.multiPort, Port(),
                                Cfg().TNC3CreatePNr != 0, cc) &&
            cc.command.substr(2) == request.target)
            list_->setCurrentRow(i);
    }
    // If no entry matched, the row may never have changed and the handler above never run, so the
    // button is set once directly.
    send_->setEnabled(list_->currentItem() != nullptr);
}

// Without several ports the answer is 1, even if the request named port 2.
int ConnectDialog::Port() const {
    return request_.multiPort && port2_->isChecked() ? 2 : 1;
}

void ConnectDialog::Fill() {
    const int port = Port();
    setWindowTitle(FromCp850(FormatRes(kResConnectTitle, {static_cast<long>(request_.channel),
                                                          std::string_view(PortNodeName(port))})));
    Settings& s = Cfg();
    // ConnectEntryListed takes no filter argument, so the check box is passed through the shared
    // setting. The old value must be put back after the loop, or a cancelled dialog would leave
    // the filter changed.
    const int32_t keep = s.AQDfilter;
    s.AQDfilter = filter_->isChecked();
    // Clearing also drops the current row, so a choice does not survive a change of port or
    // filter.
    list_->clear();
    for (const std::string& e : request_.entries)
        if (ConnectEntryListed(e, port)) list_->addItem(FromCp850(e));
    s.AQDfilter = keep;
}

// Starts from a copy of the request, so channel, target and entries pass through. With no current
// row, chosen keeps the value it came with.
ConnectDialogRequest ConnectDialog::Result() const {
    ConnectDialogRequest r = request_;
    if (list_->currentItem()) r.chosen = ToCp850(list_->currentItem()->text());
    r.echo = echo_->isChecked();
    r.filter = filter_->isChecked();
    r.port = Port();
    return r;
}

ExistsDialog::ExistsDialog(const std::string& path, const std::string& question, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ExistsDialog"));
    setWindowTitle(FromCp850(path));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(FromCp850(question), this));
    auto* tail = new QPlainTextEdit(this);
    tail->setObjectName(QStringLiteral("Tail"));
    tail->setReadOnly(true);
    tail->setFont(PmFont(Cfg().StdFnt.view()));
    tail->setPlainText(FromCp850(FileTail(path, 200)));
    // The view starts at the end of the text, where the file's newest lines stand.
    tail->moveCursor(QTextCursor::End);
    v->addWidget(tail);
    auto* box = new QDialogButtonBox(this);
    QPushButton* append = box->addButton(Res(kResExistsAppend), QDialogButtonBox::AcceptRole);
    append->setObjectName(QStringLiteral("Append"));
    QPushButton* over = box->addButton(Res(kResExistsOverwrite), QDialogButtonBox::DestructiveRole);
    over->setObjectName(QStringLiteral("Overwrite"));
    box->addButton(QDialogButtonBox::Cancel);
    // choice_ has to be set before accept() ends the dialog; closing or Cancel leaves its start
    // value, Cancel.
    connect(append, &QPushButton::clicked, this, [this] {
        choice_ = ExistsChoice::Append;
        accept();
    });
    // A No to the second question also ends in accept(), so callers must go by Choice() and not by
    // the dialog's result code.
    connect(over, &QPushButton::clicked, this, [this] {
        // Overwriting is asked once more; No ends as cancel.
        choice_ = Ui().MessageBox(ResString(kResOverwriteCaption), ResString(kResAskOverwrite),
                                  UiButtons::YesNo, UiIcon::Warning) == UiAnswer::Yes
                      ? ExistsChoice::Overwrite
                      : ExistsChoice::Cancel;
        accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(box);
    resize(560, 360);
}

// fontText changes only when a font was chosen.
bool ChooseFont(QWidget* parent, const std::string& title, std::string& fontText) {
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, PmFont(fontText), parent, TitleWith(title, kResFontDialog));
    if (!ok) return false;
    // Fractions are cut, so 9.75 becomes 9. A font whose size is set in pixels reports -1 and
    // falls under the minimum, giving 8; size 12 gives a text such as "12.Courier".
    int size = static_cast<int>(chosen.pointSizeF());
    if (size < 2) size = 8;
    fontText = std::to_string(size) + "." + ToCp850(chosen.family());
    return true;
}

}  // namespace qv::gui
