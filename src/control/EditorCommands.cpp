/*
 * Runs the editor window's commands on an IEditorHost, which supplies the field and its dialogs,
 * while the current file name and the dropped name are kept here for the whole program.
 * RunEditorCommand sorts an id into a group and passes it to a helper. Commands that replace the
 * text go through EditorAskSave first, and a refusal there ends them. After a save, the changed
 * mark and the title are updated only once the write has succeeded. The menu functions work from a
 * state the caller fills in, so they need no host.
 */
#include "control/EditorCommands.h"

#include <algorithm>

#include "config/Settings.h"
#include "control/SendCommands.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileDialogs.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/TextFormat.h"
#include "display/EditorText.h"
#include "display/SaveText.h"
#include "display/SessionNotice.h"
#include "services/send/Phrases.h"
#include "services/send/SendChoice.h"
#include "services/send/SendState.h"

namespace qv {

namespace {

std::string gEditPath;  // where the editor's file dialogs start

bool AskOpen(std::string& name, int title) {
    name.clear();
    return FileOpenDialog(name, ResString(title), gEditPath, "*.*", 0);
}

// The question has to come first: the load replaces the field and clears the changed mark, after
// which nothing shows that text was lost.
void LoadAsked(IEditorHost& ed, const std::string& name) {
    if (EditorAskSave(ed)) EditorLoadFile(ed, name, true);
}

// The dialog starts with the current name. Name, changed mark and title are touched only after the
// write, so a cancel or a failed write leaves the text marked as changed under its old name.
bool SaveAs(IEditorHost& ed) {
    std::string name = EditorFileName();
    if (!FileSaveDialog(name, ResString(kResEdSaveAsTitle), gEditPath, 0)) return false;
    if (!EditorSaveText(ed.Text(), name, false, true)) return false;
    EditorFileName() = name;
    ed.SetChanged(false);
    RefreshEditorTitle(ed);
    return true;
}

void Info(IEditorHost& ed) {
    // The length counts bytes: one for each code page 850 character and one for each LF line end.
    const std::string text = ed.Text();
    Ui().TimedInfoBox(EditorFileName(),
                      FormatRes(kResEdTextLength, {static_cast<long>(text.size())}) + "\r" +
                          ResString(ed.Changed() ? kResEdTextChanged : kResEdTextUnchanged),
                      Cfg().DlgTimeOut);
}

void Copy(IEditorHost& ed) {
    const std::string sel = ed.Selection();
    // An empty selection and a refused clipboard end in the same error box; the short circuit
    // keeps an empty text from replacing what the clipboard holds.
    if (sel.empty() || !ed.PutOnClipboard(sel)) {
        Ui().ErrorBox(ResString(kResClipCaption), ResString(kResClipNothing));
        return;
    }
    if (Cfg().InfClipbrd)
        Ui().TimedInfoBox(ResString(kResClipCopied1),
                          std::string(ResString(kResClipCopied2)) + "\r" +
                              FormatRes(kResClipCopiedLength, {static_cast<long>(sel.size())}),
                          Cfg().DlgTimeOut);
}

void SaveSelection(IEditorHost& ed) {
    // The selection is read before the dialog opens, so the file gets what was marked when the
    // command came. The editor's file name and changed mark stay as they are, since only a part of
    // the text is saved.
    const std::string sel = ed.Selection();
    if (sel.empty()) return;
    std::string name;
    if (!FileSaveDialog(name, ResString(kResEdSaveSelTitle), gEditPath, 0)) return;
    if (SaveTextToFile(sel, name, false) && Cfg().InfFilSave)
        Ui().TimedInfoBox(name,
                          std::string(ResString(kResEdSelSaved)) + "\r" +
                              FormatRes(kResFileSizeLine, {static_cast<long>(GetFileSize(name))}),
                          Cfg().DlgTimeOut);
}

void SaveSelectionNamed(IEditorHost& ed) {
    // Kept between calls and offered as the next default. It is set before the write, so the name
    // is remembered even if writing fails; a cancelled or empty answer leaves the old one.
    static std::string last;
    const std::string sel = ed.Selection();
    if (sel.empty()) return;
    std::string name = last;
    if (!ed.FileNameDialog(ResString(kResFileNameTitle), ResString(kResFileNamePrompt), name) ||
        name.empty())
        return;
    last = name;
    SaveTextToFile(sel, name, true);
}

// The text or the selection into the channel's file, then the send dialog.
void SendOn(IEditorHost& ed, int channel, bool selection, ISendDialogs& dialogs) {
    // Nothing is sent on a channel without a link role, while a send dialog is open for some
    // channel, or while this channel is already sending. The test comes before the file is
    // written, so a running send does not have its file replaced from here.
    if (!IsLinkChannel(channel) || SendDialogChannel() != 0 || SendRunning(channel)) return;
    const std::string text = selection ? ed.Selection() : ed.Text();
    if (text.empty()) return;
    const std::string file = EditorSendFile(channel, Cfg().TempPath.str());
    if (!SaveTextToFile(text, file, true)) {
        Ui().ErrorBox(file, ResString(kResEdSaveFailed));
        return;
    }
    // The send command finds its file through the channel's send choice, so the name must be
    // stored before the command runs, and only after the file has been written.
    SendChoiceOf(channel).fileName = file;
    RunSendCommand(channel, kCmdSendNamedFile, ed.AcceptsInput(channel), dialogs);
}

// The program's own files the editor opens by command.
std::string OwnFile(int command) {
    // An empty result means "not one of these commands". A configured name that is empty gives the
    // same result, and RunEditorCommand then goes on to its switch, which has no case for such an
    // id and returns false.
    const Settings& s = Cfg();
    switch (command) {
        case kEdCmdConList:
            return "QVLK.CON";
        case kEdCmdBoxList:
            return "QVLK.BOX";
        case kEdCmdTncIni:
            return s.TncIniFile.str();
        case kEdCmdTncExit:
            return "TNC.EXI";
        case kEdCmdRemoteHelp:
            return "QVLK.RMH";
        case kEdCmdRemoteInfo:
            return "QVLK.RMI";
        case kEdCmdFarewell:
            return "QVLK.BYE";
        case kEdCmdCtx1:
            return s.CtxFileName1.str();
        case kEdCmdCtx2:
            return s.CtxFileName2.str();
        default:
            return {};
    }
}

// Any value but 0 turns into 0, and 0 into 1. The result is always true so that a command case can
// return it directly as "handled".
bool Toggle(int32_t& v) {
    v = v ? 0 : 1;
    return true;
}

// Ids the editor hands on unchanged to the control window. RunEditorCommand looks here first, so
// an id added to this list no longer reaches the editor's own handling.
constexpr int kToControl[] = {111, 188, 199, 212,  213,  223,  124,  139,  126, 129,
                              131, 133, 135, 2107, 2110, 2113, 2116, 2119, 121};

}  // namespace

// Gives a reference to the pointer itself, so that the window can enter and remove itself. Nothing
// here deletes the host.
IEditorHost*& TheEditor() {
    static IEditorHost* editor = nullptr;
    return editor;
}
std::string& EditorFileName() {
    static std::string name = kEditorNoName;
    return name;
}
std::string& EditorDroppedFile() {
    static std::string name;
    return name;
}

void RefreshEditorTitle(IEditorHost& ed) {
    ed.ShowTitle(EditorTitle(EditorFileName(), ed.Changed()));
}

// True means the caller may replace the text: it was unchanged, the user gave it up, or it has
// been written. After "yes", a cancelled file dialog or a failed write still gives false, so the
// caller's action stops and the text stays in the field.
bool EditorAskSave(IEditorHost& ed) {
    if (!ed.Changed()) return true;
    ed.Activate();
    switch (Ui().MessageBox(EditorFileName(), ResString(kResEdAskSave), UiButtons::YesNoCancel,
                            UiIcon::Question)) {
        case UiAnswer::No:
            return true;
        case UiAnswer::Yes: {
            std::string name = EditorFileName();
            if (!FileSaveDialog(name, ResString(kResEdSaveAs), gEditPath, 0)) return false;
            // No information box here, as the save is only a step within another command.
            if (!EditorSaveText(ed.Text(), name, false, false)) return false;
            EditorFileName() = name;
            ed.SetChanged(false);
            RefreshEditorTitle(ed);
            return true;
        }
        // Cancel and any other answer count as "do not go on".
        default:
            return false;
    }
}

// Replaces the text without asking, so callers that may hold changed text call EditorAskSave
// before. The file is read into a local string first; if it is too large or unreadable, field,
// name and changed mark stay as they were.
void EditorLoadFile(IEditorHost& ed, const std::string& name, bool activate) {
    std::string text;
    switch (ReadEditorFile(name, text)) {
        case EditorRead::Ok:
            ed.SetText(text);
            EditorFileName() = name;
            // Cleared after SetText, so the loaded text counts as unchanged even if the field
            // marks itself changed when it is filled.
            ed.SetChanged(false);
            ed.CursorToStart();
            RefreshEditorTitle(ed);
            if (activate) ed.Activate();
            return;
        case EditorRead::TooLarge:
            Ui().ErrorBox(name, ResString(kResEdFileTooLarge));
            return;
        case EditorRead::Unreadable:
            FileOpenErrorBox(name);
            return;
        case EditorRead::Missing:
            // With "yes" the editor only takes on the name with an empty field. No file is created
            // here; that is left to a later save.
            if (Ui().MessageBox(name, ResString(kResEdNewFile), UiButtons::YesNo,
                                UiIcon::Question) == UiAnswer::Yes) {
                ed.SetText({});
                EditorFileName() = name;
                ed.SetChanged(false);
                RefreshEditorTitle(ed);
                if (activate) ed.Activate();
            }
            return;
    }
}

// The inserted text becomes part of the current file: the file name stays and the text is marked
// as changed. A missing or unreadable file inserts nothing.
void EditorInsertFile(IEditorHost& ed, const std::string& name) {
    std::string text;
    switch (ReadEditorFile(name, text)) {
        case EditorRead::Ok:
            ed.InsertAtCursor(text);
            ed.SetChanged(true);
            RefreshEditorTitle(ed);
            ed.Activate();
            return;
        case EditorRead::TooLarge:
            Ui().ErrorBox(name, ResString(kResEdFileTooLarge));
            return;
        default:
            return;
    }
}

bool EditorSaveText(const std::string& text, const std::string& name, bool noQuestion, bool info) {
    // CRs are removed from a copy, so the caller's text is not altered.
    std::string plain = text;
    StripCR(plain);
    if (!SaveTextToFile(plain, name, noQuestion)) return false;
    if (info && Cfg().InfFilSave)
        Ui().TimedInfoBox(name,
                          std::string(ResString(kResEdFileSaved)) + "\r" +
                              FormatRes(kResFileSizeLine, {static_cast<long>(GetFileSize(name))}),
                          Cfg().DlgTimeOut);
    return true;
}

// The channel ranges are tested before the switch. Ids 270 to 279 send the text and 281 to 290 the
// selection on channels 1 to 10: 272 is channel 3, allowed only if bit 3 (value 8) of acceptsInput
// is set. The shift binds tighter than the &.
bool EditorItemEnabled(int id, const EditorMenuState& s) {
    if (id > kEdCmdSendTextBase && id <= kEdCmdSendTextBase + 10) {
        const int ch = id - kEdCmdSendTextBase;
        return ch <= ChannelAnz() && s.hasText && !s.sendDialogOpen && (s.acceptsInput >> ch & 1);
    }
    // The strict > leaves 280 itself out; the switch below treats it as the heading of the
    // selection submenu.
    if (id > kEdCmdSendSelBase && id <= kEdCmdSendSelBase + 10) {
        const int ch = id - kEdCmdSendSelBase;
        return ch <= ChannelAnz() && s.hasSelection && !s.sendDialogOpen &&
               (s.acceptsInput >> ch & 1);
    }
    switch (id) {
        case kEdCmdSaveSelNamed:
        case kEdCmdSaveSel:
        case kEdCmdCopy:
            return s.hasSelection;
        case kEdCmdPaste:
            return s.clipboardText;
        case kEdCmdFont:
            return !s.fontDialogOpen;
        case kEdCmdColour:
            return !s.colourDialogOpen;
        case kEdCmdSave:
        case kEdCmdSaveAs:
            return s.hasText;
        case kEdCmdSendTextMenu:
        case kEdCmdSendSelBase:
            // A submenu heading is enabled as soon as one of its channel items is. For channels 1
            // to 10 the inner call is answered by the range tests above.
            for (int ch = 1; ch <= ChannelAnz(); ++ch)
                if (EditorItemEnabled(
                        (id == kEdCmdSendTextMenu ? kEdCmdSendTextBase : kEdCmdSendSelBase) + ch,
                        s))
                    return true;
            return false;
        default:
            return true;
    }
}

bool EditorItemChecked(int id) {
    const Settings& s = Cfg();
    switch (id) {
        case kEdCmdWordWrap:
            return s.EdWordWrap != 0;
        case kEdCmdRuler:
            return s.EdLineal != 0;
        // The two drop items show one setting from both sides, so exactly one of them carries the
        // check mark.
        case kEdCmdDropLoadOn:
            return s.EdDropLoad != 0;
        case kEdCmdDropLoadOff:
            return s.EdDropLoad == 0;
        case kEdCmdAutoLoad:
            return s.EdAutoLoad != 0;
        default:
            return false;
    }
}

// Open for an empty field, else sending: the selection if there is one, otherwise the whole text.
int EditorDefaultItem(const EditorMenuState& s) {
    if (!s.hasText) return kEdCmdOpen;
    return s.hasSelection ? kEdCmdSendSelBase : kEdCmdSendTextMenu;
}

// The groups are tried in a fixed order: control window, send ranges, phrases, own files, then the
// switch. An id that fits an earlier group does not reach a later one. True means the id was
// handled, even if the user cancelled or the action failed.
bool RunEditorCommand(int command, IEditorHost& ed, ISendDialogs& dialogs) {
    Settings& s = Cfg();
    if (std::find(std::begin(kToControl), std::end(kToControl), command) != std::end(kToControl)) {
        ed.PassToControl(command);
        return true;
    }
    if (command > kEdCmdSendTextBase && command <= kEdCmdSendTextBase + 10) {
        SendOn(ed, command - kEdCmdSendTextBase, false, dialogs);
        return true;
    }
    if (command > kEdCmdSendSelBase && command <= kEdCmdSendSelBase + 10) {
        SendOn(ed, command - kEdCmdSendSelBase, true, dialogs);
        return true;
    }
    if (const int phrase = PhraseOfCommand(command); phrase != kPhraseNone) {
        // With no current channel (0) the phrase is read as for channel 1.
        ed.InsertAtCursor(ReadPhrase(phrase, std::max(1, CurrentChannel().load()), true, 1000));
        return true;
    }
    if (const std::string own = OwnFile(command); !own.empty()) {
        LoadAsked(ed, own);
        return true;
    }
    switch (command) {
        case kEdCmdOpen: {
            std::string name;
            // The save question comes before the file dialog, and a cancel in either one leaves
            // the text alone.
            if (EditorAskSave(ed) && AskOpen(name, kResEdOpenTitle)) EditorLoadFile(ed, name, true);
            return true;
        }
        case kEdCmdSave:
            // Writes over the current file name without an exists question; the changed mark stays
            // set if that fails.
            if (!EditorSaveText(ed.Text(), EditorFileName(), true, true)) {
                Ui().ErrorBox(EditorFileName(), ResString(kResEdSaveFailed));
            } else {
                ed.SetChanged(false);
                RefreshEditorTitle(ed);
            }
            return true;
        case kEdCmdSaveAs:
            SaveAs(ed);
            return true;
        case kEdCmdInfo:
            Info(ed);
            return true;
        case kEdCmdNew:
            if (!EditorAskSave(ed)) return true;
            EditorFileName() = kEditorNoName;
            ed.SetText({});
            ed.SetChanged(false);
            RefreshEditorTitle(ed);
            return true;
        case kEdCmdSaveSelNamed:
            SaveSelectionNamed(ed);
            return true;
        case kEdCmdSaveSel:
            SaveSelection(ed);
            return true;
        case kEdCmdCopy:
            Copy(ed);
            return true;
        case kEdCmdPaste:
            if (!ed.Paste()) Ui().ErrorBox(ResString(kResPasteCaption), ResString(kResPasteFailed));
            return true;
        case kEdCmdUndo: {
            const bool done = ed.Undo();
            Ui().MessageBox(ResString(kResEdUndoCaption),
                            ResString(done ? kResEdUndoDone : kResEdUndoFailed), UiButtons::Ok,
                            UiIcon::Information);
            return true;
        }
        case kEdCmdWordWrap:
            Toggle(s.EdWordWrap);
            ed.ApplySettings();
            return true;
        case kEdCmdRuler:
            Toggle(s.EdLineal);
            ed.ApplySettings();
            return true;
        case kEdCmdAutoLoad:
            // This switch does not alter the look of the field, so ApplySettings is not needed.
            return Toggle(s.EdAutoLoad);
        case kEdCmdDropLoadOn:
        case kEdCmdDropLoadOff:
            s.EdDropLoad = command == kEdCmdDropLoadOn;
            return true;
        case kEdCmdFont: {
            // The open flag is shared through SessionDialogs, so a second request while a font
            // dialog is up is dropped but still counts as handled. The flag must be cleared before
            // the result is looked at, on success and cancel alike, or the dialog could not be
            // opened again.
            SessionDialogFlags& open = SessionDialogs();
            if (open.font) return true;
            std::string font = s.EdFnt.str();
            open.font = true;
            const bool ok = ed.FontDialog(ResString(kResEditor), font);
            open.font = false;
            if (ok) {
                s.EdFnt = font;
                ed.ApplySettings();
            }
            return true;
        }
        case kEdCmdColour: {
            SessionDialogFlags& open = SessionDialogs();
            if (open.colour) return true;
            // The dialog works on copies, so a cancel leaves both colours of the settings
            // untouched.
            int32_t fore = s.EdColFore, back = s.EdColBack;
            open.colour = true;
            const bool ok = ed.ColourDialog(ResString(kResEditor), fore, back);
            open.colour = false;
            if (ok) {
                s.EdColFore = fore;
                s.EdColBack = back;
                ed.ApplySettings();
            }
            return true;
        }
        case kEdCmdLoadDropped:
            if (!EditorDroppedFile().empty() && EditorAskSave(ed)) {
                // Later file dialogs start from the dropped file. This is set only once the save
                // question has let the load go on, so that question's own dialog still starts at
                // the old place.
                gEditPath = EditorDroppedFile();
                EditorLoadFile(ed, EditorDroppedFile(), true);
            }
            return true;
        case kEdCmdInsertDropped:
            if (!EditorDroppedFile().empty()) EditorInsertFile(ed, EditorDroppedFile());
            return true;
        default:
            return false;
    }
}

}  // namespace qv
