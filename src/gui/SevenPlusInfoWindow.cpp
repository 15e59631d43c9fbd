/*
 * Shows a set of 7PLUS parts as one table spread over two tree views, with the figures of a
 * channel's capture below it. A one-second timer runs Tick, which updates buttons and figures and
 * calls Refresh when the byte count or the followed set has changed. Refresh reads the set from
 * the folder into set_, and the rows, heading, buttons and ShowPart all work from that copy, so
 * row n of the model is always set_.parts[n]. A file chosen by hand replaces folder, base name and
 * count and ends the following of the capture.
 */
#include "gui/SevenPlusInfoWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "gui/ContainerViews.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "gui/TextViewDialog.h"
#include "services/external/Launcher.h"
#include "services/external/SevenPlusWatch.h"

namespace qv::gui {

namespace {

// Becomes null by itself when the closed window is deleted, so the next ShowSevenPlusInfo builds a
// new one.
QPointer<SevenPlusInfoWindow> gOpen;
constexpr int kPartViewLines = 1000;

QString Res(int id) {
    return FromCp850(ResString(id));
}

QString TextOfState(PartState s) {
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
// Cuts the CP850 bytes before the conversion, one byte being one character. A name of 13
// characters stays whole; "abcdefghijk.p01" has 15 and becomes "...cdefghijk.p01".
QString ShownName(const std::string& name) {
    if (static_cast<int>(name.size()) <= kShownNameChars) return FromCp850(name);
    return QStringLiteral("...") + FromCp850(name.substr(name.size() - kShownNameChars));
}

// The container is looked at again every this many seconds.
constexpr int kRefreshSeconds = 6;

constexpr int kSplitPercent = 50;  // of the width, while no split is stored
// Used to fill icons_, where each icon goes to the slot of its state's value, so the order here
// does not matter. A new state needs an entry here and a larger icons_.
constexpr PartState kStates[] = {PartState::Complete, PartState::Incomplete, PartState::Missing,
                                 PartState::Receiving};

}  // namespace

// A sheet of paper: complete is ticked green, incomplete has its lower half
// orange, receiving carries a blue arrow into it, missing is a dashed outline.
QIcon DrawSevenPlusPartIcon(PartState state, int size) {
    // The pixmap has size times ratio real pixels while the drawing below keeps to logical ones:
    // size 16 at ratio 2 gives 32 by 32 pixels, still painted as 16 by 16. Without an application
    // object the ratio is 1.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes are laid out on a grid of 12 by 12 units, so they scale with the icon. At size 24
    // a unit is 2, and the sheet starts at (4, 1) and measures 16 by 22.
    const qreal u = size / 12.0;
    const QRectF sheet(2 * u, 0.5 * u, 8 * u, 11 * u);
    // The lower bound keeps the outline visible on small icons: at size 12 the pen would be only
    // 0.8 wide.
    QPen outline(Qt::black, std::max<qreal>(1.0, u * 0.8));
    if (state == PartState::Missing) {
        outline.setColor(Qt::darkGray);
        outline.setStyle(Qt::DashLine);
        p.setPen(outline);
        p.setBrush(Qt::NoBrush);
        p.drawRect(sheet);
        return QIcon(pm);
    }
    p.setPen(outline);
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    QPen mark(Qt::black, std::max<qreal>(1.5, 1.6 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (state) {
        case PartState::Complete: {
            mark.setColor(QColor(0x10, 0xa0, 0x10));
            p.setPen(mark);
            QPainterPath tick;
            tick.moveTo(3.5 * u, 6.5 * u);
            tick.lineTo(5.5 * u, 8.5 * u);
            tick.lineTo(8.5 * u, 3.5 * u);
            p.drawPath(tick);
            break;
        }
        case PartState::Incomplete:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf0, 0x90, 0x10));
            // One unit inside the sheet on the left, right and bottom, so the outline stays clear
            // of the colour: the fill ends at 10.5 units, the sheet at 11.5.
            p.drawRect(QRectF(sheet.left() + u, 6 * u, sheet.width() - 2 * u, 4.5 * u));
            break;
        case PartState::Receiving: {
            mark.setColor(QColor(0x10, 0x40, 0xd0));
            p.setPen(mark);
            p.drawLine(QPointF(6 * u, 2.5 * u), QPointF(6 * u, 8.5 * u));
            QPainterPath head;
            head.moveTo(3.5 * u, 6.5 * u);
            head.lineTo(6 * u, 9 * u);
            head.lineTo(8.5 * u, 6.5 * u);
            p.drawPath(head);
            break;
        }
        // Already returned above; the case only keeps the switch complete.
        case PartState::Missing:
            break;
    }
    return QIcon(pm);
}

namespace {}  // namespace

SevenPlusInfoWindow::SevenPlusInfoWindow(QWidget* parent) : QDialog(parent) {
    const Settings& s = Cfg();
    // The channel indexes the per-channel arrays below, so a stored value outside 1 to kMaxSlots -
    // 1 is pulled into that range; a stored 0 becomes 1.
    channel_ = std::clamp<int>(s.p7plLastSess, 1, kMaxSlots - 1);
    dir_ = s.p7plPath.str();
    base_ = s.p7plLastName[static_cast<size_t>(channel_)].str();
    count_ = s.p7plLastAnz[static_cast<size_t>(channel_)];
    setWindowTitle(FromCp850(FormatRes(kResSevenPlusInfoTitle, {long{channel_}})));
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    layout->addWidget(heading_);
    model_ = new QStandardItemModel(0, kSpColCount, this);
    model_->setHorizontalHeaderLabels({Res(kResColIcon), Res(kResNumber), Res(kResFileName),
                                       Res(kResColBytes), Res(kResDate), Res(kResTime)});
    const int iconSize = ContainerIconSize(s.p7plCnrIconSize);
    for (PartState state : kStates)
        icons_[static_cast<size_t>(state)] = DrawSevenPlusPartIcon(state, iconSize);
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    left_ = new QTreeView(this);
    right_ = new QTreeView(this);
    left_->setModel(model_);
    JoinContainerViews(left_, right_, {s.p7plCnrFnt.view(), s.p7plCnrBkCol, iconSize});
    for (QTreeView* v : {left_, right_}) {
        v->setRootIsDecorated(false);
        v->setUniformRowHeights(true);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        split_->addWidget(v);
        // Connected for both views, so a part opens from either side. Only the row counts, as a
        // row is one part whatever the column.
        connect(v, &QTreeView::activated, this,
                [this](const QModelIndex& index) { ShowPart(index.row()); });
    }
    SplitContainerColumns(left_, right_, kSpColCount, kSpColSize);
    if (s.p7plCnrShowIcon == 0) left_->setColumnHidden(kSpColIcon, true);
    layout->addWidget(split_, 1);
    auto* figures = new QFormLayout;
    // Same order as the texts in Tick, which fills the labels by position.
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
        // The Refresh after the start reaches UpdateButtons, so the buttons follow the new state
        // at once and not only at the next tick.
        StartSevenPlusDecoder(set_);
        Refresh();
    });
    connect(picture_, &QPushButton::clicked, this, [this] {
        StartSevenPlusPicture(set_);
        Refresh();
    });
    connect(choose_, &QPushButton::clicked, this, [this] { ChooseFile(); });
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    timer_.start(1000);
    // Refresh comes first because Tick needs set_ for the buttons and shownBytes_ for its
    // comparison. The direct Tick fills the figures without waiting a second.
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
    // Buttons and figures are done on each call, the container only on every sixth. The
    // constructor's own call counts as the first, so the first look at the container comes with
    // the fifth timeout.
    if (++seconds_ % kRefreshSeconds != 0) return;
    const SevenPlusWatch& w = SevenPlusWatchOf(channel_);
    // An unchanged byte count means nothing new has come in, which spares reading the folder and
    // rebuilding the rows.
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

// Rebuilds everything from the folder. It may run at any time, as it keeps the current row where
// it can.
void SevenPlusInfoWindow::Refresh() {
    // The same figure goes into rx and into Tick's later comparison, so bytes that arrive after
    // this point lead to another refresh.
    shownBytes_ = SevenPlusBytes(channel_);
    const SevenPlusRx rx{SevenPlusReceivingPart(channel_, dir_, base_, count_), shownBytes_};
    // Without a count or a base name there is no set to look for, and the container stays empty.
    set_ =
        count_ > 0 && !base_.empty() ? ReadSevenPlusSet(dir_, base_, count_, rx) : SevenPlusSet{};
    QString head = FromCp850(dir_ + "/" + base_) + QStringLiteral(": %1 ").arg(set_.partCount) +
                   Res(kResParts);
    if (!set_.headerFile.empty()) head += QStringLiteral(" ") + FromCp850(set_.headerFile);
    heading_->setText(head);
    // Read before the rows go, as removing them loses the current index. It is kept by row number,
    // not by part, and is -1 when no row was current.
    const int current = left_->currentIndex().row();
    // Removes the rows but keeps the column headers, which clear() would drop too.
    model_->setRowCount(0);
    for (const SevenPlusPart& p : set_.parts) {
        auto* icon = new QStandardItem(icons_[static_cast<size_t>(p.state)], QString());
        icon->setToolTip(TextOfState(p.state));
        // The state is shown only as a picture, so screen readers get it as text.
        icon->setData(TextOfState(p.state), Qt::AccessibleTextRole);
        // The cells must follow the order of SevenPlusColumn, since the alignment below and Cell
        // address them by column number.
        QList<QStandardItem*> cells{icon};
        for (const QString& text : {QString::number(p.number), ShownName(p.fileName),
                                    QString::number(p.size), FromCp850(p.date), FromCp850(p.time)})
            cells << new QStandardItem(text);
        cells[kSpColSize]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model_->appendRow(cells);
    }
    if (current >= 0 && current < model_->rowCount())
        left_->setCurrentIndex(model_->index(current, kSpColNumber));
    UpdateButtons();
}

void SevenPlusInfoWindow::UpdateButtons() {
    // While a program started here runs, neither starts again.
    const bool idle = Programs().sevenPlusInfo == 0;
    // Decoding needs the whole set, and the picture button needs a set that SevenPlusIsPicture
    // accepts. Choosing another file is barred while the channel is taking in 7PLUS data.
    decode_->setEnabled(idle && set_.AllPresent());
    picture_->setEnabled(idle && SevenPlusIsPicture(set_));
    choose_->setEnabled(!Channels().slot[channel_].sevenPlusActive);
}

// Both accept() and reject() end here, so the question about the folder comes however the window
// is closed. Cancel returns before anything is stored; No closes and leaves the stored folder as
// it is.
void SevenPlusInfoWindow::done(int result) {
    if (dir_ != Cfg().p7plPath.str()) {
        switch (Ui().MessageBox(ToCp850(windowTitle()), ResString(kResSevenPlusNewPath),
                                UiButtons::YesNoCancel, UiIcon::Question)) {
            case UiAnswer::Cancel:
                return;
            case UiAnswer::Yes:
                // The setting has a fixed capacity; a longer folder name leaves the old value in
                // place.
                if (dir_.size() <= decltype(Settings::p7plPath)::kCapacity) Cfg().p7plPath = dir_;
                break;
            default:
                break;
        }
    }
    StoreSplit(Cfg());
    QDialog::done(result);
}

void SevenPlusInfoWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first showing places the bar; later ones keep where the user moved it.
    if (splitPlaced_) return;
    splitPlaced_ = true;
    // The layout must have given the splitter its real width before the split is placed in it.
    layout()->activate();
    PlaceContainerSplit(split_, Cfg().p7plCnrSplit, kSplitPercent);
}

void SevenPlusInfoWindow::StoreSplit(Settings& s) const {
    // Before the first showing the sizes are not the user's choice and must not overwrite the
    // stored one. What is stored is the left view's width.
    if (splitPlaced_) s.p7plCnrSplit = split_->sizes().value(0);
}

int SevenPlusInfoWindow::RowCount() const {
    return model_->rowCount();
}

QString SevenPlusInfoWindow::Cell(int row, int column) const {
    // A row or column outside the model gives an empty string.
    return model_->data(model_->index(row, column)).toString();
}

QIcon SevenPlusInfoWindow::Icon(int row) const {
    return model_->data(model_->index(row, kSpColIcon), Qt::DecorationRole).value<QIcon>();
}

QString SevenPlusInfoWindow::StateText(int row) const {
    return model_->data(model_->index(row, kSpColIcon), Qt::ToolTipRole).toString();
}

void SevenPlusInfoWindow::ShowPart(int row) {
    // An invalid index arrives as row -1. The upper bound guards the access to set_.parts.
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
    // The results go into locals first, so a file that belongs to no set leaves the shown one
    // untouched.
    if (!SevenPlusSetOfFile(path, dir, base, count)) {
        Ui().ErrorBox(path, ResString(kResFileOpenFailed));
        return;
    }
    dir_ = dir;
    base_ = base;
    count_ = count;
    // Otherwise Tick would soon put the capture's set back. Nothing sets this to true again; only
    // a newly opened window follows the capture. The figures still belong to channel_.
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

void StoreSevenPlusInfoSplit(Settings& s) {
    // A window still open at this point has not been through done(), which stores the split
    // otherwise.
    if (gOpen) gOpen->StoreSplit(s);
}

}  // namespace qv::gui
