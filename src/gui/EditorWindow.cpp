/*
 * Implements a plain text editor window: a field below a column ruler, with a menu bar, a context
 * menu and shortcuts. Menu picks, shortcuts and accepted drops do not act directly. They post
 * WM_COMMAND with an id to the window's own bus address, OnMessage passes the id to Run, and Run
 * hands it to RunEditorCommand together with the window itself. Text crosses that boundary as
 * CP850 strings, while the field holds Unicode. The window registers on the bus at the end of its
 * constructor and hides instead of closing, so text and registration last until it is destroyed.
 */
#include "gui/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QUrl>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "control/DragOut.h"
#include "control/SendCommands.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "display/EditorText.h"
#include "gui/ChannelDialogs.h"
#include "gui/EngineOps.h"
#include "gui/ModalDialog.h"
#include "gui/Palette.h"
#include "gui/SendDialogs.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

// Resource texts are CP850 and may contain tildes, which are dropped here: "~Open" would appear as
// "Open".
QString Res(int id) {
    return FromCp850(ResString(id)).remove(QLatin1Char('~'));
}

// Draws the column ruler above the field.
class RulerStrip final : public QWidget {
  public:
    RulerStrip(EditorWindow* editor, QWidget* parent) : QWidget(parent), editor_(editor) {
        setObjectName(QStringLiteral("Ruler"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), PmColour(15));
        p.setFont(font());
        p.setPen(Qt::black);
        p.drawText(QRect(4, 0, width() - 4, height() - 1), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(RulerText(editor_->RulerOffsetNow())));
        p.setPen(PmColour(8));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

  private:
    EditorWindow* editor_;
};

struct ItemDef {
    int command;
    int text;
    bool check;
};

}  // namespace

EditorWindow::EditorWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Editor"));
    // Keeps this window out of Qt's decision to end the program when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* client = new QWidget(this);
    auto* v = new QVBoxLayout(client);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    ruler_ = new RulerStrip(this, client);
    field_ = new QPlainTextEdit(client);
    field_->setObjectName(QStringLiteral("EditorField"));
    // Drops reach the window, which decides.
    field_->setAcceptDrops(false);
    field_->viewport()->setAcceptDrops(false);
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the filter for dragging text out
    // has to sit there and not on the field.
    field_->viewport()->installEventFilter(this);
    field_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field_, &QWidget::customContextMenuRequested, this,
            [this](QPoint p) { Popup(field_->mapToGlobal(p)); });
    // The strip has no signal of its own for scrolling. It takes its offset from the field while
    // painting, so each horizontal scroll and cursor move must ask for a repaint.
    connect(field_->horizontalScrollBar(), &QScrollBar::valueChanged, ruler_,
            [this] { ruler_->update(); });
    connect(field_, &QPlainTextEdit::cursorPositionChanged, ruler_, [this] { ruler_->update(); });
    connect(field_->document(), &QTextDocument::modificationChanged, this,
            [this] { RefreshEditorTitle(*this); });
    v->addWidget(ruler_);
    v->addWidget(field_, 1);
    setCentralWidget(client);
    setAcceptDrops(true);
    BuildMenus();
    // Needs both ruler_ and field_, so it has to come after their creation.
    ApplySettings();
    RefreshEditorTitle(*this);
    GuiBus().Register(WindowId{WinRole::Editor, 0}, this);
    TheEditor() = this;
}

// TheEditor() is cleared only while it still points here, so an editor that has taken over the
// global pointer keeps it.
EditorWindow::~EditorWindow() {
    GuiBus().Register(WindowId{WinRole::Editor, 0}, nullptr);
    if (TheEditor() == this) TheEditor() = nullptr;
}

// Builds the same command set twice through the local lambda fill: once as submenus for the menu
// bar and once as the context menu. Each QAction carries its command id as data, which PrepareMenu
// and Popup later use to find and update items, so an entry without data is left out of the
// enabling.
void EditorWindow::BuildMenus() {
    auto add = [this](QMenu* m, int command, int text, bool check = false) {
        QAction* a = m->addAction(Res(text));
        a->setData(command);
        // Qt flips the mark itself on a click. That is only provisional, as PrepareMenu sets it
        // again from EditorItemChecked before the menu is next shown.
        a->setCheckable(check);
        connect(a, &QAction::triggered, this, [this, command] {
            Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, command, 0);
        });
        return a;
    };
    // With popup true the file and edit entries go straight into top, divided by separators;
    // otherwise each group gets its own submenu. Own files, the two send menus and the options are
    // submenus in both forms.
    auto fill = [&](QMenu* top, bool popup) {
        QMenu* file = popup ? top : top->addMenu(Res(kResEdMenuFile));
        add(file, kEdCmdOpen, kResEdMenuOpen);
        add(file, kEdCmdNew, kResEdMenuNew);
        add(file, kEdCmdSave, kResEdMenuSave);
        add(file, kEdCmdSaveAs, kResEdMenuSaveAs);
        add(file, kEdCmdSaveSel, kResEdMenuSaveSel);
        add(file, kEdCmdSaveSelNamed, kResPopSaveSelection);
        add(file, kEdCmdInfo, kResEdMenuInfo);
        QMenu* own = file->addMenu(Res(kResEdMenuOwnFiles));
        const ItemDef owns[] = {{kEdCmdConList, kResEdMenuConList, false},
                                {kEdCmdBoxList, kResEdMenuBoxList, false},
                                {kEdCmdTncIni, kResEdMenuTncIni, false},
                                {kEdCmdTncExit, kResEdMenuTncExit, false},
                                {kEdCmdRemoteHelp, kResEdMenuRemoteHelp, false},
                                {kEdCmdRemoteInfo, kResEdMenuRemoteInfo, false},
                                {kEdCmdFarewell, kResEdMenuFarewell, false},
                                {kEdCmdCtx1, kResEdMenuCtx1, false},
                                {kEdCmdCtx2, kResEdMenuCtx2, false}};
        for (const ItemDef& d : owns) add(own, d.command, d.text);
        if (popup) top->addSeparator();
        QMenu* edit = popup ? top : top->addMenu(Res(kResEdMenuEdit));
        add(edit, kEdCmdCopy, kResPopCopy);
        add(edit, kEdCmdPaste, kResEdMenuPaste);
        add(edit, kEdCmdUndo, kResEdMenuUndo);
        add(edit, kEdCmdInsertDropped, kResEdMenuInsertDropped);
        if (popup) top->addSeparator();
        QMenu* text = top->addMenu(Res(kResEdMenuSendText));
        // The submenu's own entry gets an id too, so that PrepareMenu can disable the whole
        // submenu and not just its channels.
        text->menuAction()->setData(kEdCmdSendTextMenu);
        QMenu* sel = top->addMenu(Res(kResEdMenuSendSel));
        // Channels count from 1, so the bare base value is free to stand for the submenu itself;
        // channel 3 is kEdCmdSendSelBase + 3.
        sel->menuAction()->setData(kEdCmdSendSelBase);
        // Stops at channel 10 even when more are configured, the same limit MenuState uses for its
        // bit mask.
        for (int ch = 1; ch <= ChannelAnz() && ch <= 10; ++ch) {
            const QString name = FromCp850(FormatRes(kResChannelN, {static_cast<long>(ch)}));
            QAction* t = text->addAction(name);
            t->setData(kEdCmdSendTextBase + ch);
            QAction* s = sel->addAction(name);
            s->setData(kEdCmdSendSelBase + ch);
            for (QAction* a : {t, s}) {
                // The id is read back from the action and captured by value, because the loop
                // variables are gone when the item is picked.
                const int id = a->data().toInt();
                connect(a, &QAction::triggered, this, [id] {
                    Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, id, 0);
                });
            }
        }
        if (popup) top->addSeparator();
        QMenu* opt =
            popup ? top->addMenu(Res(kResEdMenuOptions)) : top->addMenu(Res(kResEdMenuOptions));
        add(opt, kEdCmdWordWrap, kResEdMenuWordWrap, true);
        add(opt, kEdCmdRuler, kResEdMenuRuler, true);
        add(opt, kEdCmdAutoLoad, kResEdMenuAutoLoad, true);
        add(opt, kEdCmdDropLoadOn, kResEdMenuDropLoad, true);
        add(opt, kEdCmdDropLoadOff, kResEdMenuDropInsert, true);
        add(opt, kEdCmdFont, kResPopFont);
        add(opt, kEdCmdColour, kResEdMenuColours);
    };
    // This menu is never shown. It owns the submenus whose actions are put on the menu bar, so it
    // must live as long as the window, which its parent ensures.
    auto* bar = new QMenu(this);
    fill(bar, false);
    for (QAction* a : bar->actions()) {
        menuBar()->addAction(a);
        if (a->menu()) {
            menus_.push_back(a->menu());
            connect(a->menu(), &QMenu::aboutToShow, this,
                    [this, m = a->menu()] { PrepareMenu(m); });
        }
    }
    // The context menu has no aboutToShow connection; Popup prepares it explicitly before showing
    // it.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("Popup"));
    fill(popup_, true);
    // The keys of the editor frame.
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), 100},    {QKeySequence(Qt::ALT | Qt::Key_F4), 223},
        {QKeySequence(Qt::ALT | Qt::Key_L), kEdCmdOpen}, {QKeySequence(Qt::ALT | Qt::Key_M), 124},
        {QKeySequence(Qt::ALT | Qt::Key_P), 212},        {QKeySequence(Qt::ALT | Qt::Key_Q), 188},
        {QKeySequence(Qt::ALT | Qt::Key_R), 111},        {QKeySequence(Qt::ALT | Qt::Key_H), 213},
        {QKeySequence(Qt::ALT | Qt::Key_G), 199},        {QKeySequence(Qt::ALT | Qt::Key_O), 189},
    };
    // Ids posted here take the same way as menu picks. Run handles 100 (Shift+F10) itself by
    // opening the context menu, and the others go on to RunEditorCommand.
    for (const auto& [seq, id] : keys) {
        auto* key = new QShortcut(seq, this);
        connect(key, &QShortcut::activated, this, [id] {
            Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, id, 0);
        });
    }
    // Alt+0 to Alt+9 post 900 to 909, so Alt+3 posts 903. This relies on Qt's digit key codes
    // being consecutive.
    for (int i = 0; i < 10; ++i) {
        auto* key =
            new QShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + i)), this);
        connect(key, &QShortcut::activated, this, [i] {
            Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND, 900 + i, 0);
        });
    }
}

// Takes a fresh snapshot on each call, so the menu rules work on plain values and need no access
// to the widgets. In acceptsInput, bit ch stands for channel ch: channels 1 and 3 give 2 + 8 = 10.
// Bit 0 stays clear, and channel 10 still fits the 16 bits.
EditorMenuState EditorWindow::MenuState() const {
    EditorMenuState s;
    s.hasText = !field_->document()->isEmpty();
    s.hasSelection = field_->textCursor().hasSelection();
    const QClipboard* c = QApplication::clipboard();
    s.clipboardText = c && !c->text().isEmpty();
    s.fontDialogOpen = SessionDialogs().font;
    s.colourDialogOpen = SessionDialogs().colour;
    s.sendDialogOpen = SendDialogChannel() != 0;
    for (int ch = 1; ch <= ChannelAnz() && ch <= 10; ++ch)
        if (ChannelAcceptsInput(ch)) s.acceptsInput |= static_cast<uint16_t>(1u << ch);
    return s;
}

void EditorWindow::PrepareMenu(QMenu* m) {
    const EditorMenuState s = MenuState();
    // A std::function, because the lambda has to call itself for nested submenus. All levels are
    // updated in one pass from a single state, so the submenus need no preparation of their own.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            const int id = a->data().toInt();
            // Id 0 means the action has no command, as with the options submenu; its enabled state
            // is left alone.
            if (id) a->setEnabled(EditorItemEnabled(id, s));
            if (a->isCheckable()) a->setChecked(EditorItemChecked(id));
            if (a->menu()) walk(a->menu());
        }
    };
    walk(m);
}

// Opens at a global screen position. Only the top level of the menu is searched for the default
// item; without a match the default is cleared, so none remains from an earlier opening.
void EditorWindow::Popup(QPoint at) {
    PrepareMenu(popup_);
    const int def = EditorDefaultItem(MenuState());
    QAction* defAction = nullptr;
    for (QAction* a : popup_->actions())
        if (a->data().toInt() == def) defAction = a;
    popup_->setDefaultAction(defAction);
    // Passing the action makes Qt place the menu so that this item lies at the given point.
    popup_->popup(at, defAction);
}

void EditorWindow::AutoLoad() {
    if (Cfg().EdAutoLoad && FileExists(kEditorSaveFile)) {
        EditorLoadFile(*this, kEditorSaveFile, false);
        CursorToStart();
    }
}

int EditorWindow::RulerOffsetNow() const {
    // The field's horizontal scroll counts pixels; the ruler counts characters.
    const int cw = std::max(1, field_->fontMetrics().horizontalAdvance(QLatin1Char('0')));
    return RulerOffset(field_->horizontalScrollBar()->value() / cw, 0);
}

void EditorWindow::Run(int command) {
    // Opened from the keyboard there is no mouse position, so the menu goes to the middle of the
    // window.
    if (command == 100) return Popup(mapToGlobal(rect().center()));
    GuiSendDialogs dialogs(this);
    RunEditorCommand(command, *this, dialogs);
}

// For WM_COMMAND mp1 is the command id. Unknown messages are ignored and also answer 0, so a
// sender cannot tell them apart.
MParam EditorWindow::OnMessage(uint32_t msg, MParam mp1, MParam) {
    switch (msg) {
        case WM_COMMAND:
            Run(static_cast<int>(mp1));
            return 0;
        case WM_USER + 5:
            RefreshEditorTitle(*this);
            return 0;
        default:
            return 0;
    }
}

std::string EditorWindow::Text() {
    return ToCp850(field_->toPlainText());
}
// Replacing the whole text also clears the field's undo history, so Undo returns false directly
// afterwards.
void EditorWindow::SetText(const std::string& text) {
    field_->setPlainText(FromCp850(text));
}
std::string EditorWindow::Selection() {
    // The field's paragraph separator stands for a line end.
    return ToCp850(field_->textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
}
// A selection, if there is one, is replaced by the inserted text.
void EditorWindow::InsertAtCursor(const std::string& text) {
    field_->insertPlainText(FromCp850(text));
}
bool EditorWindow::Changed() {
    return field_->document()->isModified();
}
void EditorWindow::SetChanged(bool changed) {
    field_->document()->setModified(changed);
    // modificationChanged fires only when the flag really changes. The direct call refreshes the
    // title in the other case as well.
    RefreshEditorTitle(*this);
}
void EditorWindow::CursorToStart() {
    field_->moveCursor(QTextCursor::Start);
}
void EditorWindow::Activate() {
    // The window may be hidden by closeEvent or minimised; showNormal brings it back from both
    // before it is raised and focused.
    showNormal();
    raise();
    activateWindow();
    field_->setFocus();
}
void EditorWindow::ShowTitle(const std::string& title) {
    setWindowTitle(FromCp850(title));
}
bool EditorWindow::Undo() {
    if (!field_->document()->isUndoAvailable()) return false;
    field_->undo();
    return true;
}
bool EditorWindow::PutOnClipboard(std::string_view text) {
    QClipboard* c = QApplication::clipboard();
    if (!c) return false;
    c->setText(FromCp850(text));
    return true;
}
bool EditorWindow::Paste() {
    const QClipboard* c = QApplication::clipboard();
    // False tells the caller that there was no text to paste, and the field is left untouched.
    if (!c || c->text().isEmpty()) return false;
    field_->paste();
    return true;
}

void EditorWindow::ApplySettings() {
    const Settings& s = Cfg();
    field_->setLineWrapMode(s.EdWordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    field_->setFont(PmFont(s.EdFnt.view()));
    QPalette p = field_->palette();
    p.setColor(QPalette::Text, PmColour(s.EdColFore));
    // 7 keeps the field's own background.
    if (s.EdColBack != 7) p.setColor(QPalette::Base, PmColour(s.EdColBack));
    field_->setPalette(p);
    ruler_->setFont(field_->font());
    ruler_->setVisible(s.EdLineal != 0);
    // Must follow the setFont calls, since the height comes from the new font: a font height of 20
    // pixels gives a strip of 24.
    ruler_->setFixedHeight(field_->fontMetrics().height() * 12 / 10);
    ruler_->update();
}

bool EditorWindow::FontDialog(const std::string& title, std::string& font) {
    return ChooseFont(DialogParent(this), title, font);
}

bool EditorWindow::ColourDialog(const std::string& title, int32_t& fore, int32_t& back) {
    ModalDialog<gui::ColourDialog> d(title, fore, back, true, true, DialogParent(this));
    // fore and back are written only after an accepted dialog, so the caller's values survive a
    // cancel.
    if (d.Exec() != QDialog::Accepted || !d) return false;
    fore = d->Fore();
    back = d->Back();
    return true;
}

bool EditorWindow::FileNameDialog(const std::string& title, const std::string& prompt,
                                  std::string& name) {
    return RunFileNameDialog(DialogParent(this), title, prompt, name);
}

bool EditorWindow::AcceptsInput(int channel) {
    return ChannelAcceptsInput(channel);
}

void EditorWindow::PassToControl(int command) {
    Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, command, 0);
}

// Closing only hides the window. The text, the undo history and the bus registration remain, and
// Activate can show it again.
void EditorWindow::closeEvent(QCloseEvent* e) {
    hide();
    e->ignore();
}

namespace {
// The one local file of a drop the editor takes, else "": never one that
// comes from the editor itself.
QString DroppedFile(const QDropEvent* d, const QWidget* editor) {
    const QList<QUrl> urls = d->mimeData()->urls();
    // The source is null when the drag comes from another program. Drags started in eventFilter
    // have the editor itself as source; the ancestor test covers its child widgets.
    const auto* from = qobject_cast<const QWidget*>(d->source());
    if (urls.size() != 1 || !urls[0].isLocalFile() ||
        (from && (from == editor || editor->isAncestorOf(from))))
        return {};
    return urls[0].toLocalFile();
}
}  // namespace

// The two forms differ in content: the text form holds the selection, while the file is made from
// the whole text. The file comes first, so that a failure returns before any mime data is
// allocated.
QMimeData* EditorWindow::DragData() {
    std::string path;
    if (!EditorDragFile(Text(), path)) return nullptr;
    auto* data = new QMimeData;
    data->setText(
        field_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    data->setUrls({QUrl::fromLocalFile(FromCp850(path))});
    return data;
}

// Starts the editor's own drag in place of the field's. A press only marks a candidate, a move far
// enough starts the drag, and a release cancels it. Returning false lets the field handle the
// event as usual.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_->viewport()) return QMainWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* m = static_cast<QMouseEvent*>(event);
    switch (type) {
        case QEvent::MouseButtonPress: {
            const QTextCursor sel = field_->textCursor();
            const int at = field_->cursorForPosition(m->pos()).position();
            // The end is exclusive: with positions 5 to 9 selected, a press at 5 to 8 may start a
            // drag, while one at 9 is an ordinary click.
            dragCandidate_ = m->button() == Qt::LeftButton && sel.hasSelection() &&
                             at >= sel.selectionStart() && at < sel.selectionEnd();
            pressPos_ = m->pos();
            return false;
        }
        case QEvent::MouseMove:
            if (!dragCandidate_ || !(m->buttons() & Qt::LeftButton)) return false;
            // The field's own drag would carry the selection only.
            if ((m->pos() - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before exec, which blocks until the drop and may swallow the button
                // release that would otherwise reset it.
                dragCandidate_ = false;
                if (QMimeData* data = DragData()) {
                    auto* drag = new QDrag(this);
                    drag->setMimeData(data);
                    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
                }
            }
            // Moves of a candidate press are kept from the field even below the start distance,
            // otherwise it would begin its own drag.
            return true;
        case QEvent::MouseButtonRelease:
            dragCandidate_ = false;
            return false;
        default:
            return false;
    }
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (DroppedFile(e, this).isEmpty()) return e->ignore();
    e->acceptProposedAction();
}

// Qt asks again while the pointer moves, so the same test as on entering is repeated here.
void EditorWindow::dragMoveEvent(QDragMoveEvent* e) {
    if (DroppedFile(e, this).isEmpty()) return e->ignore();
    e->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* e) {
    // Loaded or inserted as EdDropLoad says.
    const QString file = DroppedFile(e, this);
    if (file.isEmpty()) return e->ignore();
    e->acceptProposedAction();
    // Stored before the command is posted, because the message carries only the id and not the
    // file name.
    EditorDroppedFile() = ToCp850(file);
    Bus().Post(WindowId{WinRole::Editor, 0}, WM_COMMAND,
               Cfg().EdDropLoad ? kEdCmdLoadDropped : kEdCmdInsertDropped, 0);
}

}  // namespace qv::gui
