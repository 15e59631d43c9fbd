#include "gui/SevenPlusInfoWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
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
#include "services/external/SevenPlusWatch.h"

namespace qv::gui {

namespace {

QPointer<SevenPlusInfoWindow> gOpen;
constexpr int kPartViewLines = 1000;

QString Res(int id) {
    return FromCp850(ResString(id));
}

QString StateText(PartState s) {
    switch (s) {
        case PartState::Complete:
            return Res(kResSpComplete);
        case PartState::Incomplete:
            return Res(kResSpIncomplete);
        case PartState::Receiving:
            return Res(kResSpReceiving);
        case PartState::Missing:
            break;
    }
    return Res(kResSpMissing);
}

// Long names keep their end, which tells the parts apart.
constexpr int kShownNameChars = 13;
QString ShownName(const std::string& name) {
    if (static_cast<int>(name.size()) <= kShownNameChars) return FromCp850(name);
    return QStringLiteral("...") + FromCp850(name.substr(name.size() - kShownNameChars));
}

// The container is looked at again every this many seconds.
constexpr int kRefreshSeconds = 6;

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
    parts_->setHeaderLabels({Res(kResNumber), Res(kResFileName), Res(kResColBytes),
                             QStringLiteral(""), Res(kResDate), Res(kResTime)});
    layout->addWidget(parts_);
    auto* figures = new QFormLayout;
    const int names[] = {kResSpElapsed, kResSpPart, kResSpBytes, kResSpSpeed};
    for (size_t i = 0; i < figures_.size(); ++i) {
        figures_[i] = new QLabel(this);
        figures->addRow(Res(names[i]), figures_[i]);
    }
    layout->addLayout(figures);
    auto* row = new QHBoxLayout;
    decode_ = new QPushButton(Res(kResSpDecode), this);
    picture_ = new QPushButton(Res(kResSpPicture), this);
    choose_ = new QPushButton(Res(kResSpChooseFile), this);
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
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(1000);
    Refresh();
    Tick();
}

void SevenPlusInfoWindow::Tick() {
    // The end of a program started here enables its buttons again.
    UpdateButtons();
    const auto figures = SevenPlusFiguresOf(channel_, Clock().MonotonicMs());
    const std::string texts[] = {
        figures ? figures->elapsed : std::string(), figures ? figures->part : std::string(),
        figures ? figures->bytes : std::string(), figures ? figures->speed : std::string()};
    for (size_t i = 0; i < figures_.size(); ++i) figures_[i]->setText(FromCp850(texts[i]));
    if (++seconds_ % kRefreshSeconds != 0) return;
    const SevenPlusWatch& w = SevenPlusWatchOf(channel_);
    bool changed = SevenPlusBytes(channel_) != shownBytes_;
    // A new set on the channel: the container is rebuilt for it.
    if (followCapture_ && w.seen && (w.base != base_ || w.count != count_)) {
        dir_ = Cfg().p7plPath.str();
        base_ = w.base;
        count_ = w.count;
        changed = true;
    }
    if (changed) Refresh();
}

void SevenPlusInfoWindow::Refresh() {
    shownBytes_ = SevenPlusBytes(channel_);
    const SevenPlusRx rx{SevenPlusReceivingPart(channel_, dir_, base_, count_), shownBytes_};
    set_ =
        count_ > 0 && !base_.empty() ? ReadSevenPlusSet(dir_, base_, count_, rx) : SevenPlusSet{};
    QString head = FromCp850(dir_ + "/" + base_) + QStringLiteral(": %1 ").arg(set_.partCount) +
                   Res(kResParts);
    if (!set_.headerFile.empty()) head += QStringLiteral(" ") + FromCp850(set_.headerFile);
    heading_->setText(head);
    parts_->clear();
    for (const SevenPlusPart& p : set_.parts)
        parts_->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(p.number), ShownName(p.fileName), QString::number(p.size),
             StateText(p.state), FromCp850(p.date), FromCp850(p.time)}));
    UpdateButtons();
}

void SevenPlusInfoWindow::UpdateButtons() {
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
    followCapture_ = false;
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
