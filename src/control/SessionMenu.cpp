/*
 * Keeps the two popup menus as constant tables and hands one of them out by template number. A
 * menu is a flat run of rows in display order, and nesting is told by position alone: a SubMenu
 * row opens a level and the next EndSub row closes it. The tables last as long as the program, so
 * a returned span never goes stale.
 */
#include "control/SessionMenu.h"

#include "control/SendCommands.h"
#include "control/SessionCommands.h"
#include "core/ResIds.h"

namespace qv {

namespace {

using R = MenuRow;

// The submenus here are one level deep, and every SubMenu row needs its EndSub, or the rows after
// it would fall into the submenu. The send submenu, for example, opens at kResPopSend, holds six
// items from kCmdSendFile to kCmdLineLength and then closes. The mailbox submenu is the one with
// an id of its own, so it can have a state; the others carry 0.
constexpr PopupMenuRow kSession[] = {
    {R::Item, kCmdCopy, kResPopCopy},
    {R::Item, kCmdCopyQuote, kResPopCopyQuote},
    {R::Item, kCmdCopyAll, kResPopCopyAll},
    {R::Item, kCmdSaveSelection, kResPopSaveSelection},
    {R::Item, kCmdToEditor, kResPopToEditor},
    {R::SubMenu, kCmdMailboxMenu, kResPopMailbox},
    {R::Item, kCmdBoxRead, kResPopBoxRead},
    {R::Item, kCmdBoxAdd, kResPopBoxAdd},
    {R::Item, kCmdBoxSend, kResPopBoxSend},
    {R::Item, kCmdBoxClear, kResPopBoxClear},
    {R::EndSub, 0, 0},
    {R::Item, kCmdLookUpCall, kResPopLookUp},
    {R::Separator, 0, 0},
    {R::Item, kCmdConnectToggle, kResPopupConnect},
    {R::Item, kCmdCommandLine, kResPopCommandLine},
    {R::Item, kCmdInputLine, kResPopInputLine},
    {R::SubMenu, 0, kResPopSend},
    {R::Item, kCmdSendFile, kResPopSendFile},
    {R::Item, kCmdSendProgress, kResPopSendProgress},
    {R::Item, kCmdGroupSend, kResPopGroupSend},
    {R::Item, kCmdPhraseSelect, kResPopPhrases},
    {R::Item, kCmdSendEditor, kResPopSendEditor},
    {R::Item, kCmdLineLength, kResPopLengths},
    {R::EndSub, 0, 0},
    {R::Item, kCmdPasswordSystem, kResPopSysPassword},
    {R::Item, kCmdPasswordUser, kResPopUserPassword},
    {R::SubMenu, 0, kResPopLog},
    {R::Item, kCmdStartLog, kResPopLogStart},
    {R::Item, kCmdLogFromSelection, kResPopLogFromSelection},
    {R::Item, kCmdCloseLog, kResPopLogClose},
    {R::EndSub, 0, 0},
    {R::Separator, 0, 0},
    {R::SubMenu, 0, kResPopWindow},
    {R::Item, kCmdColRx, kResPopColRx},
    {R::Item, kCmdColTx, kResPopColTx},
    {R::Item, kCmdColStatus, kResPopColStatus},
    {R::Item, kCmdColLogInfo, kResPopColLogInfo},
    {R::Item, kCmdColReadMsg, kResPopColReadMsg},
    {R::Item, kCmdFont, kResPopFont},
    {R::Item, kCmdCodeTable, kResPopCodeTable},
    {R::Item, kCmdClearBuffer, kResPopClearBuffer},
    {R::Separator, 0, 0},
    {R::Check, kCmdRemoteToggle, kResPopRemote},
    {R::Check, kCmdAutoCloseToggle, kResPopAutoClose},
    {R::Check, kCmdAutoPopupToggle, kResPopAutoPopup},
    {R::Separator, 0, 0},
    {R::Item, kCmdChannelStatusKey, kResPopChannelStatus},
    {R::Item, kCmdChannelBells, kResPopBells},
    {R::Item, kCmdEchoSettings, kResPopEchoSettings},
    {R::EndSub, 0, 0},
    {R::Item, kCmdMailManager, kResPopMailManager},
    {R::Item, kCmdEditorFocus, kResPopEditor},
    {R::Item, kCmdShowControl, kResPopControl},
};

// Shares many commands with the session table, but a text belongs to the row and not to the
// command: kCmdColLogInfo is labelled kResPopColMonHeader here and kResPopColLogInfo there. A
// label therefore can't be looked up from the command alone.
constexpr PopupMenuRow kMonitor[] = {
    {R::Item, kCmdCopy, kResPopCopy},
    {R::Item, kCmdCopyQuote, kResPopCopyQuote},
    {R::Item, kCmdCopyAll, kResPopCopyAll},
    {R::Item, kCmdSaveSelection, kResPopSaveSelection},
    {R::Item, kCmdToEditor, kResPopToEditor},
    {R::Item, kCmdLookUpCall, kResPopLookUp},
    {R::Separator, 0, 0},
    {R::Item, kCmdCommandLine, kResPopCommandLine},
    {R::Item, kCmdSessMonitorOn, kResPopMonitorOn},
    {R::Item, kCmdSessMonitorOff, kResPopMonitorOff},
    {R::Check, kCmdMonNewLine, kResPopMonNewLine},
    {R::Check, kCmdMonHideBin, kResPopMonHideBin},
    {R::SubMenu, 0, kResPopLog},
    {R::Item, kCmdStartLog, kResPopLogStart},
    {R::Item, kCmdLogFromSelection, kResPopLogFromSelection},
    {R::Item, kCmdCloseLog, kResPopLogClose},
    {R::EndSub, 0, 0},
    {R::Separator, 0, 0},
    {R::SubMenu, 0, kResPopWindow},
    {R::Item, kCmdSplitDefault, kResPopSplitDefault},
    {R::Item, kCmdSplitHeard, kResPopSplitHeard},
    {R::Item, kCmdSplitText, kResPopSplitText},
    {R::Separator, 0, 0},
    {R::Item, kCmdColRx, kResPopColRx},
    {R::Item, kCmdColTx, kResPopColTx},
    {R::Item, kCmdColStatus, kResPopColStatus},
    {R::Item, kCmdColLogInfo, kResPopColMonHeader},
    {R::Item, kCmdFont, kResPopFont},
    {R::Item, kCmdCodeTable, kResPopCodeTable},
    {R::Item, kCmdClearBuffer, kResPopClearBuffer},
    {R::Separator, 0, 0},
    {R::Item, kCmdChannelBells, kResPopBells},
    {R::EndSub, 0, 0},
    {R::Item, kCmdEditorFocus, kResPopEditor},
    {R::Item, kCmdShowControl, kResPopControl},
};

}  // namespace

// The span takes its length from the array type, so a row added to a table needs no count changed
// elsewhere.
std::span<const PopupMenuRow> PopupMenuRows(int menu) {
    if (menu == kMonitorPopupMenu) return kMonitor;
    // Any number other than 396 ends here, 395 and unknown ones alike, so the result is never
    // empty.
    return kSession;
}

}  // namespace qv
