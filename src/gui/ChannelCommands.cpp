/*
 * Carries a channel window's commands from the menu or the mouse to the code that runs them. Popup
 * items and the third button only post WM_COMMAND to the channel's window; RunChannelCommand then
 * offers a command to the session commands, next to the send commands, and hands on what neither
 * took. While these run, GuiSessionHost turns their requests into Qt dialogs, clipboard text and
 * repaints for one window and channel. PrepareChannelPopup needs a menu filled by
 * BuildChannelPopup, because it finds each command number in the action's data.
 */
#include "gui/ChannelCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "config/Settings.h"
#include "control/SendCommands.h"
#include "control/SessionMenu.h"
#include "control/SettingsDialogs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/ChannelDialogs.h"
#include "gui/EngineOps.h"
#include "gui/ModalDialog.h"
#include "gui/SendDialogs.h"
#include "gui/SettingsFormDialog.h"
#include "gui/Text.h"
#include "gui/TextPane.h"

namespace qv::gui {

namespace {

// The tilde is dropped, so a text such as "~Copy" shows as "Copy" in the menu.
QString Res(int id) {
    return FromCp850(ResString(id)).remove(QLatin1Char('~'));
}

}  // namespace

// The search runs anew on each call, so no pointer to a closed pane is kept. The first match wins,
// and callers must expect null.
TextPane* ChannelPane(int channel) {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* w : top->findChildren<QWidget*>())
            if (auto* p = dynamic_cast<TextPane*>(w); p && p->Channel() == channel) return p;
    return nullptr;
}

bool GuiSessionHost::PutOnClipboard(std::string_view text) {
    QClipboard* c = QApplication::clipboard();
    if (!c) return false;
    // CR LF line ends stay as they are (FromCp850 makes a CR a line break).
    QString out;
    // With "ab", CR, "cd" the loop appends "ab" and the CR and moves start to 3; the append after
    // the loop adds "cd". Text without a CR is handled by that last append alone.
    size_t start = 0;
    for (size_t cr; (cr = text.find('\r', start)) != std::string_view::npos; start = cr + 1)
        out += FromCp850(text.substr(start, cr - start)) + QLatin1Char('\r');
    out += FromCp850(text.substr(start));
    c->setText(out);
    return true;
}

// A channel without a pane is skipped. The update goes to the viewport, where a scroll area paints
// its content.
void GuiSessionHost::Repaint(int channel) {
    if (TextPane* p = ChannelPane(channel)) p->viewport()->update();
}

// The control window serves all channels, so the channel number travels as the last parameter;
// posts to a channel's own window pass 0 there.
void GuiSessionHost::PassToControl(int command) {
    Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, command, channel_);
}

void GuiSessionHost::OpenInput(int firstChar) {
    OpenInputFor(channel_, firstChar, window_);
}

bool GuiSessionHost::ColourDialog(const std::string& title, int32_t& fore, int32_t* back) {
    // A null back means that only the foreground can be chosen; the channel's stored background
    // then serves the preview.
    const int32_t b = back ? *back : Cfg().ColBack[channel_];
    ModalDialog<gui::ColourDialog> d(title, fore, b, true, back != nullptr, DialogParent(window_));
    // The caller's colours are written only after OK, so Cancel leaves them as they were.
    if (d.Exec() != QDialog::Accepted || !d) return false;
    fore = d->Fore();
    if (back) *back = d->Back();
    return true;
}

bool GuiSessionHost::FontDialog(const std::string& title, std::string& font, int32_t, int32_t) {
    return ChooseFont(DialogParent(window_), title, font);
}

void GuiSessionHost::SetWindowFont(int channel, const std::string& font) {
    if (TextPane* p = ChannelPane(channel)) p->SetFontText(font);
}

// text goes in as the read list and comes out as the commands shown at OK, including edits by
// hand.
bool GuiSessionHost::ReadConfirmDialog(int channel, std::string& text, bool& echo) {
    ModalDialog<gui::ReadConfirmDialog> d(channel, text, echo, DialogParent(window_));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    text = d->Text();
    echo = d->Echo();
    // The target is kept for the channel on every OK, whichever mode was chosen.
    Cfg().BoxTransfer[channel] = d->Target();
    return true;
}

bool GuiSessionHost::CodeTableDialog(int channel, int& codeNr) {
    ModalDialog<gui::CodeTableDialog> d(channel, codeNr, DialogParent(window_));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    codeNr = d->Choice();
    return true;
}

bool GuiSessionHost::FileNameDialog(const std::string& title, const std::string& prompt,
                                    std::string& name) {
    return RunFileNameDialog(DialogParent(window_), title, prompt, name);
}

// OK can still give false: request takes over the port and check boxes, but without a chosen entry
// there is nothing to connect to.
bool GuiSessionHost::ConnectDialog(ConnectDialogRequest& request) {
    ModalDialog<gui::ConnectDialog> d(request, DialogParent(window_));
    if (d.Exec() != QDialog::Accepted || !d) return false;
    request = d->Result();
    return !request.chosen.empty();
}

void RunChannelCommand(QWidget* window, int channel, int command) {
    // The echo settings of this channel (the monitor's command echo for 0).
    if (command == kCmdEchoDialog) {
        RunSettingsForm(window, *FindSettingsForm(kCmdEchoDialog), channel);
        return;
    }
    const bool input = ChannelAcceptsInput(channel);
    GuiSessionHost host(window, channel);
    // A runner returns true when it took the command, and that ends the chain. Both get the same
    // input state, read once above.
    if (RunSessionCommand(channel, command, input, host)) return;
    GuiSendDialogs dialogs(window);
    if (RunSendCommand(channel, command, input, dialogs)) return;
    host.PassToControl(command);
}

void BuildChannelPopup(QMenu* menu, int channel) {
    const int which = channel == 0 ? kMonitorPopupMenu : kSessionPopupMenu;
    // Rows go into current, which is the top menu or the open submenu. Submenus are added to the
    // top menu, so the rows can nest one level deep, and EndSub leads straight back to the top.
    QMenu* current = menu;
    for (const PopupMenuRow& row : PopupMenuRows(which)) {
        switch (row.kind) {
            case MenuRow::SubMenu: {
                current = menu->addMenu(Res(row.text));
                // The submenu's own action carries a command number too, so that
                // PrepareChannelPopup can enable or disable the whole submenu.
                current->menuAction()->setData(row.command);
                break;
            }
            case MenuRow::EndSub:
                current = menu;
                break;
            case MenuRow::Separator:
                current->addSeparator();
                break;
            case MenuRow::Item:
            case MenuRow::Check: {
                QAction* a = current->addAction(Res(row.text));
                a->setData(row.command);
                a->setCheckable(row.kind == MenuRow::Check);
                // The handler runs long after the loop, so it captures a copy of the number and
                // not the row.
                const int id = row.command;
                QObject::connect(a, &QAction::triggered, menu, [channel, id] {
                    Bus().Post(ChannelWindow(channel), WM_COMMAND, id, 0);
                });
                break;
            }
        }
    }
}

QAction* PrepareChannelPopup(QMenu* menu, int channel) {
    const PopupState state = CurrentPopupState(channel, ChannelAcceptsInput(channel));
    const int def = PopupDefaultItem(channel, state.selection, state.link);
    QAction* defaultAction = nullptr;
    // A std::function lets the lambda call itself for submenus.
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            const int id = a->data().toInt();
            if (a->menu()) walk(a->menu());
            if (a->isSeparator()) continue;
            // Actions with no command number keep the state they were built with.
            if (id) a->setEnabled(PopupItemEnabled(id, state));
            if (a->isCheckable()) a->setChecked(PopupItemChecked(id, channel));
            if (id == kCmdConnectToggle) a->setText(Res(ConnectItemText(state.link)));
            // A default of 0 means none; without the test of id it would match an action that has
            // no command.
            if (id == def && id) defaultAction = a;
        }
    };
    walk(menu);
    // This is called with null as well, which clears the default of an earlier opening.
    menu->setDefaultAction(defaultAction);
    return defaultAction;
}

// The command depends on the buffer's content at the cell; 0 means that the click does nothing.
void ChannelButton3(int channel, int column, int line) {
    const int command = Button3Command(channel, ChannelBuffer(channel), column, line);
    if (command) Bus().Post(ChannelWindow(channel), WM_COMMAND, command, 0);
}

}  // namespace qv::gui
