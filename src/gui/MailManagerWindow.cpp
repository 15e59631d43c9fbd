#include "gui/MailManagerWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTreeWidget>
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

// The list's rows can be dragged out as files.
class MailTree final : public QTreeWidget {
  public:
    MailTree(MailManagerWindow* owner) : QTreeWidget(owner), owner_(owner) {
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
    view_ = new MailTree(this);
    view_->setRootIsDecorated(false);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setHeaderLabels({Res(kResNumber), Res(kResColFrom), Res(kResColTo), Res(kResColSubject),
                            Res(kResColBytes), Res(kResDate), Res(kResTime), Res(kResColBid)});
    view_->setColumnHidden(0, s.MmrCnrShowNr == 0);
    if (!s.MmrCnrFnt.empty()) view_->setFont(PmFont(s.MmrCnrFnt.view()));
    layout->addWidget(view_);
    status_ = new QLabel(Res(kResMailScanning), this);
    status_->setObjectName(QStringLiteral("MailStatus"));
    layout->addWidget(status_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(view_, &QTreeWidget::itemActivated, this, [this] { RunCommand(kCmdShowMail); });
    if (s.MmrCnrSizeX > 0)
        setGeometry(s.MmrCnrPosX, s.MmrCnrPosY, s.MmrCnrSizeX, std::max(100, s.MmrCnrSizeY));
    else
        resize(720, 360);
    list_ = ScanChannelMails(channel);
    Fill();
    status_->setText(FromCp850(
        FormatRes(kResMailCount, {long{channel}, static_cast<long>(list_.mails.size())})));
    connect(&timer_, &QTimer::timeout, this, [this] { CheckGone(); });
    timer_.start(1000);
    connect(this, &QDialog::finished, this, [this] {
        Settings& c = Cfg();
        c.MmrCnrPosX = x();
        c.MmrCnrPosY = y();
        c.MmrCnrSizeX = width();
        c.MmrCnrSizeY = height();
    });
}

MailManagerWindow::~MailManagerWindow() {
    MailManagerOpen() = false;
}

void MailManagerWindow::Fill() {
    const int current = view_->currentIndex().row();
    view_->clear();
    for (const MailEntry& m : list_.mails) {
        QStringList cells;
        for (const std::string& c : MailRow(m)) cells << FromCp850(c);
        auto* item = new QTreeWidgetItem(cells);
        // Personal mail stands out from bulletins.
        if (m.personal)
            for (int col = 0; col < kMailColumns; ++col) {
                QFont f = item->font(col);
                f.setBold(true);
                item->setFont(col, f);
            }
        view_->addTopLevelItem(item);
    }
    if (current >= 0 && current < view_->topLevelItemCount())
        view_->setCurrentItem(view_->topLevelItem(current));
    else if (view_->topLevelItemCount() > 0)
        view_->setCurrentItem(view_->topLevelItem(0));
    for (int col = 0; col < kMailColumns; ++col) view_->resizeColumnToContents(col);
}

const MailEntry* MailManagerWindow::Selected() const {
    const int row = view_->currentIndex().row();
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
