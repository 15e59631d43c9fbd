#include "gui/SevenPlusInfoWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TextViewDialog.h"
#include "services/external/Launcher.h"

namespace qv::gui {

namespace {

QPointer<SevenPlusInfoWindow> gOpen;
constexpr int kPartViewLines = 1000;

QString Res(int id) {
    return FromCp850(ResString(id));
}

const char* StateText(PartState s) {
    switch (s) {
        case PartState::Complete:
            return "complete";
        case PartState::Incomplete:
            return "incomplete";
        case PartState::Missing:
            break;
    }
    return "missing";
}

}  // namespace

SevenPlusInfoWindow::SevenPlusInfoWindow(QWidget* parent) : QDialog(parent) {
    const Settings& s = Cfg();
    channel_ = std::clamp<int>(s.p7plLastSess, 1, kMaxSlots - 1);
    dir_ = s.p7plPath.str();
    base_ = s.p7plLastName[static_cast<size_t>(channel_)].str();
    count_ = s.p7plLastAnz[static_cast<size_t>(channel_)];
    setWindowTitle(FromCp850(FormatRes(kResSevenPlusInfoTitle, {long{channel_}})));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    parts_ = new QTreeWidget(this);
    parts_->setRootIsDecorated(false);
    parts_->setHeaderLabels(
        {Res(kResNumber), Res(kResFileName), Res(kResColBytes), QStringLiteral("")});
    layout->addWidget(parts_);
    auto* row = new QHBoxLayout;
    decode_ = new QPushButton(QStringLiteral("Decode"), this);
    picture_ = new QPushButton(QStringLiteral("Picture"), this);
    choose_ = new QPushButton(QStringLiteral("Choose file..."), this);
    for (QPushButton* b : {decode_, picture_, choose_}) row->addWidget(b);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(decode_, &QPushButton::clicked, this, [this] {
        StartSevenPlusDecoder(set_);
        Refresh();
    });
    connect(picture_, &QPushButton::clicked, this, [this] {
        StartSevenPlusPicture(set_);
        Refresh();
    });
    connect(choose_, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(parts_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowPart(parts_->indexOfTopLevelItem(item)); });
    connect(&timer_, &QTimer::timeout, this, [this] { Refresh(); });
    timer_.start(1000);
    Refresh();
}

void SevenPlusInfoWindow::Refresh() {
    set_ = count_ > 0 && !base_.empty() ? ReadSevenPlusSet(dir_, base_, count_) : SevenPlusSet{};
    QString head = FromCp850(dir_ + "/" + base_) + QStringLiteral(": %1 ").arg(set_.partCount) +
                   Res(kResParts);
    if (!set_.headerFile.empty()) head += QStringLiteral(" ") + FromCp850(set_.headerFile);
    heading_->setText(head);
    parts_->clear();
    for (const SevenPlusPart& p : set_.parts)
        parts_->addTopLevelItem(
            new QTreeWidgetItem({QString::number(p.number), FromCp850(p.fileName),
                                 QString::number(p.size), QString::fromUtf8(StateText(p.state))}));
    // While a program started here runs, neither starts again.
    const bool idle = Programs().sevenPlusInfo == 0;
    decode_->setEnabled(idle && set_.AllPresent());
    picture_->setEnabled(idle && SevenPlusIsPicture(set_));
    choose_->setEnabled(!Channels().slot[channel_].sevenPlusActive);
}

void SevenPlusInfoWindow::done(int result) {
    if (dir_ != Cfg().p7plPath.str()) {
        switch (Ui().MessageBox(ToCp850(windowTitle()), ResString(kResSevenPlusNewPath),
                                UiButtons::YesNoCancel, UiIcon::Question)) {
            case UiAnswer::Cancel:
                return;
            case UiAnswer::Yes:
                if (dir_.size() <= decltype(Settings::p7plPath)::kCapacity) Cfg().p7plPath = dir_;
                break;
            default:
                break;
        }
    }
    QDialog::done(result);
}

void SevenPlusInfoWindow::ShowPart(int row) {
    if (row < 0 || row >= static_cast<int>(set_.parts.size())) return;
    const SevenPlusPart& part = set_.parts[static_cast<size_t>(row)];
    const std::string path = dir_ + "/" + part.fileName;
    if (!ShowTextFile(
            this,
            FromCp850(FormatRes(kResSevenPlusPartView, {long{part.number}, long{set_.partCount}})),
            QString(), path, {kPartViewLines, 0}))
        Ui().ErrorBox(path, ResString(kResFileMissing));
}

void SevenPlusInfoWindow::ChooseFile() {
    std::string path = dir_;
    if (!Ui().FileOpenDialog(path, ResString(kResSevenPlusChooseFile), dir_, "*.*")) return;
    std::string dir, base;
    int count = 0;
    if (!SevenPlusSetOfFile(path, dir, base, count)) {
        Ui().ErrorBox(path, ResString(kResFileOpenFailed));
        return;
    }
    dir_ = dir;
    base_ = base;
    count_ = count;
    Refresh();
}

void ShowSevenPlusInfo(QWidget* parent) {
    if (!gOpen) {
        gOpen = new SevenPlusInfoWindow(DialogParent(parent));
        gOpen->setAttribute(Qt::WA_DeleteOnClose);
    }
    gOpen->show();
    gOpen->raise();
    gOpen->activateWindow();
}

}  // namespace qv::gui
