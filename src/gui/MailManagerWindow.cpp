#include "gui/MailManagerWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDrag>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "core/WindowBus.h"
#include "display/SessionCommandIds.h"
#include "gui/ContainerViews.h"
#include "gui/GuiStartup.h"
#include "gui/ModalDialog.h"
#include "gui/Palette.h"
#include "gui/SessionWindow.h"
#include "gui/Text.h"
#include "gui/TextViewDialog.h"

namespace qv::gui {

namespace {

QPointer<MailManagerWindow> gOpen;

constexpr int kCmdShowMail = 114;
constexpr int kCmdScrollToMail = 827;
constexpr int kMailViewLines = 1000;

// The pop-up menu: command and text; the posted ones go to the session window.
struct MailMenuItem {
    int command;
    int text;
};
constexpr MailMenuItem kMailMenu[] = {
    {kCmdShowMail, kResMailOpen},
    {145, kResMailCopy},
    {171, kResMailSaveAs},
    {309, kResMailToEditor},
    {kCmdSaveBlock, kResMailSaveProposed},
    {kCmdScrollToMail, kResMailScrollTo},
};

QString Res(int id) {
    return FromCp850(ResString(id));
}

constexpr int kSplitPercent = 65;  // of the width, while no split is stored

// The views' rows can be dragged out as files.
class MailView final : public QTreeView {
  public:
    MailView(MailManagerWindow* owner) : QTreeView(owner), owner_(owner) {
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragOnly);
    }

  protected:
    void startDrag(Qt::DropActions) override {
        QMimeData* data = owner_->DragData();
        if (!data) return;
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

  private:
    MailManagerWindow* owner_;
};

// A personal mail is a closed letter, a bulletin a pinned sheet.
QIcon DrawMailIcon(bool personal, int size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pm(QSize(size, size) * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = size / 12.0;
    p.setPen(QPen(Qt::black, std::max<qreal>(1.0, u * 0.8)));
    if (personal) {
        const QRectF body(0.5 * u, 2.5 * u, 11 * u, 7.5 * u);
        p.setBrush(QColor(0xff, 0xf0, 0xb0));
        p.drawRect(body);
        QPainterPath flap;
        flap.moveTo(body.topLeft());
        flap.lineTo(body.center().x(), body.top() + 4.5 * u);
        flap.lineTo(body.topRight());
        p.drawPath(flap);
    } else {
        const QRectF sheet(2 * u, 1.5 * u, 8 * u, 10 * u);
        p.setBrush(Qt::white);
        p.drawRect(sheet);
        for (int l = 0; l < 3; ++l)
            p.drawLine(QPointF(3.5 * u, (5 + 2 * l) * u), QPointF(8.5 * u, (5 + 2 * l) * u));
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(6 * u, 2 * u), 1.5 * u, 1.5 * u);
    }
    return QIcon(pm);
}

SessionWindow* SessionOf(int channel) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = dynamic_cast<SessionWindow*>(w); s && s->Channel() == channel) return s;
    return nullptr;
}

}  // namespace

MailManagerWindow::MailManagerWindow(int channel, QWidget* parent) : QDialog(parent) {
    const Settings& s = Cfg();
    MailManagerOpen() = true;
    setWindowTitle(Res(kResMailManagerTitle));
    auto* layout = new QVBoxLayout(this);
    model_ = new QStandardItemModel(0, kMailColCount, this);
    model_->setHorizontalHeaderLabels({QString(), Res(kResNumber), Res(kResColFrom), Res(kResColTo),
                                       Res(kResColSubject), Res(kResColBytes), Res(kResDate),
                                       Res(kResTime), Res(kResColBid)});
    const int iconSize = ContainerIconSize(s.MmrCnrIconSize);
    icons_ = {DrawMailIcon(false, iconSize), DrawMailIcon(true, iconSize)};
    split_ = new QSplitter(Qt::Horizontal, this);
    split_->setChildrenCollapsible(false);
    left_ = new MailView(this);
    right_ = new MailView(this);
    left_->setModel(model_);
    JoinContainerViews(left_, right_, {s.MmrCnrFnt.view(), s.MmrCnrBkCol, iconSize});
    for (QTreeView* v : {left_, right_}) {
        split_->addWidget(v);
        connect(v, &QTreeView::activated, this, [this] { RunCommand(kCmdShowMail); });
    }
    SplitContainerColumns(left_, right_, kMailColCount, kMailColBytes);
    if (s.MmrCnrShowIcon == 0) left_->setColumnHidden(kMailColIcon, true);
    if (s.MmrCnrShowNr == 0) left_->setColumnHidden(kMailColFirstText, true);
    layout->addWidget(split_, 1);
    status_ = new QLabel(Res(kResMailScanning), this);
    status_->setObjectName(QStringLiteral("MailStatus"));
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (s.MmrCnrSizeX > 0)
        PlaceWindow(this, s.MmrCnrPosX, s.MmrCnrPosY, s.MmrCnrSizeX, std::max(100, s.MmrCnrSizeY));
    else
        resize(720, 360);
    list_ = ScanChannelMails(channel);
    Fill();
    status_->setText(FromCp850(
        FormatRes(kResMailCount, {long{channel}, static_cast<long>(list_.mails.size())})));
    connect(&timer_, &QTimer::timeout, this, [this] { CheckGone(); });
    timer_.start(1000);
    connect(this, &QDialog::finished, this, [this] { StorePlace(); });
}

MailManagerWindow::~MailManagerWindow() {
    MailManagerOpen() = false;
}

void MailManagerWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (splitPlaced_) return;
    splitPlaced_ = true;
    layout()->activate();
    PlaceContainerSplit(split_, Cfg().MmrCnrSplit, kSplitPercent);
}

void MailManagerWindow::StorePlace() {
    Settings& c = Cfg();
    if (splitPlaced_) c.MmrCnrSplit = split_->sizes().value(0);
    TakePlacement(this, c.MmrCnrPosX, c.MmrCnrPosY, c.MmrCnrSizeX, c.MmrCnrSizeY);
}

int MailManagerWindow::RowCount() const {
    return model_->rowCount();
}

QString MailManagerWindow::Cell(int row, int column) const {
    return model_->data(model_->index(row, column)).toString();
}

QIcon MailManagerWindow::Icon(int row) const {
    return model_->data(model_->index(row, kMailColIcon), Qt::DecorationRole).value<QIcon>();
}

void MailManagerWindow::SelectRow(int row) {
    left_->setCurrentIndex(model_->index(row, kMailColFirstText));
}

void MailManagerWindow::Fill() {
    const int current = left_->currentIndex().row();
    model_->setRowCount(0);
    for (const MailEntry& m : list_.mails) {
        QList<QStandardItem*> cells;
        auto* icon = new QStandardItem;
        icon->setIcon(icons_[m.personal ? 1 : 0]);
        cells << icon;
        for (const std::string& c : MailRow(m)) cells << new QStandardItem(FromCp850(c));
        model_->appendRow(cells);
    }
    if (current >= 0 && current < RowCount())
        SelectRow(current);
    else if (RowCount() > 0)
        SelectRow(0);
    for (int col = 0; col < kMailColCount; ++col) {
        left_->resizeColumnToContents(col);
        right_->resizeColumnToContents(col);
    }
}

const MailEntry* MailManagerWindow::Selected() const {
    const int row = left_->currentIndex().row();
    if (row < 0 || row >= static_cast<int>(list_.mails.size())) return nullptr;
    return &list_.mails[static_cast<size_t>(row)];
}

void MailManagerWindow::CheckGone() {
    if (MarkGoneMails(list_)) Fill();
}

void MailManagerWindow::RunCommand(int command) {
    const MailEntry* mail = Selected();
    int first = 0, last = 0;
    // A mail whose text has left the buffer takes no command.
    if (!mail || !MailLinesNow(list_, *mail, first, last) || !SelectMail(list_, *mail)) return;
    const int channel = list_.channel;
    SessionWindow* session = SessionOf(channel);
    if (session) session->Pane()->viewport()->update();
    switch (command) {
        case kCmdShowMail: {
            std::string path;
            if (!WriteMailToTemp(list_, *mail, path)) return;
            lastView_ = ShowTextFile(this, Res(kResMailView), FromCp850(MailViewLine(*mail)), path,
                                     {kMailViewLines, 0});
            // The mail view keeps a place of its own.
            if (QDialog* view = lastView_.data()) {
                const Settings& s = Cfg();
                if (s.MmrViewSizeX > 0)
                    PlaceWindow(view, s.MmrViewPosX, s.MmrViewPosY, s.MmrViewSizeX,
                                std::max(100, s.MmrViewSizeY));
                connect(view, &QDialog::finished, view, [view] {
                    Settings& c = Cfg();
                    TakePlacement(view, c.MmrViewPosX, c.MmrViewPosY, c.MmrViewSizeX,
                                  c.MmrViewSizeY);
                });
            }
            return;
        }
        case kCmdSaveBlock:
            PendingMailSave(channel) = {true, *mail};
            Bus().Post(ChannelWindow(channel), WM_COMMAND, kCmdSaveMailBlock, 0);
            return;
        case kCmdScrollToMail:
            if (session) {
                SetBufView(*session->Pane(), ChannelBuffer(channel), 0, first);
                session->Pane()->viewport()->update();
            }
            return;
        default:
            Bus().Post(ChannelWindow(channel), WM_COMMAND, command, 0);
            return;
    }
}

QMimeData* MailManagerWindow::DragData() {
    const MailEntry* mail = Selected();
    std::string path;
    if (!mail || !WriteMailToTemp(list_, *mail, path)) return nullptr;
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(FromCp850(path))});
    return data;
}

void MailManagerWindow::contextMenuEvent(QContextMenuEvent* e) {
    if (!Selected()) return;
    QMenu menu(this);
    for (const MailMenuItem& item : kMailMenu) {
        QAction* a = menu.addAction(Res(item.text));
        const int command = item.command;
        connect(a, &QAction::triggered, this, [this, command] { RunCommand(command); });
        if (command == kCmdShowMail) menu.setDefaultAction(a);
    }
    menu.exec(e->globalPos());
}

MailManagerWindow* ShowMailManager(QWidget* parent, int channel) {
    if (!gOpen) {
        gOpen = new MailManagerWindow(channel, DialogParent(parent));
        gOpen->setAttribute(Qt::WA_DeleteOnClose);
    }
    gOpen->show();
    gOpen->raise();
    gOpen->activateWindow();
    return gOpen;
}

}  // namespace qv::gui
