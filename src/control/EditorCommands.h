// The editor window's commands and file operations over the GUI's field
// and dialogs (IEditorHost): load, insert, save, save as, the selection,
// copy and paste, undo, the switches, the program's own files, phrases,
// and sending the text or the selection on a channel. Main thread.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class ISendDialogs;

inline constexpr int kEdCmdOpen = 110;
inline constexpr int kEdCmdFont = 184;
inline constexpr int kEdCmdSendTextBase = 269;  // + channel: the whole text
inline constexpr int kEdCmdSendSelBase = 280;   // + channel: the selection
inline constexpr int kEdCmdSendTextMenu = 356;
inline constexpr int kEdCmdSave = 301;
inline constexpr int kEdCmdSaveAs = 302;
inline constexpr int kEdCmdInfo = 303;
inline constexpr int kEdCmdNew = 304;
inline constexpr int kEdCmdSaveSelNamed = 305;
inline constexpr int kEdCmdWordWrap = 306;
inline constexpr int kEdCmdCopy = 309;
inline constexpr int kEdCmdPaste = 310;
inline constexpr int kEdCmdSaveSel = 312;
inline constexpr int kEdCmdRuler = 315;
inline constexpr int kEdCmdAutoLoad = 316;
inline constexpr int kEdCmdUndo = 463;
inline constexpr int kEdCmdCtx1 = 738;
inline constexpr int kEdCmdCtx2 = 739;
inline constexpr int kEdCmdDropLoadOn = 835;
inline constexpr int kEdCmdDropLoadOff = 836;
inline constexpr int kEdCmdColour = 841;
inline constexpr int kEdCmdLoadDropped = 969;
inline constexpr int kEdCmdConList = 970;
inline constexpr int kEdCmdBoxList = 971;
inline constexpr int kEdCmdTncIni = 973;
inline constexpr int kEdCmdTncExit = 974;
inline constexpr int kEdCmdRemoteHelp = 975;
inline constexpr int kEdCmdRemoteInfo = 976;
inline constexpr int kEdCmdFarewell = 977;
inline constexpr int kEdCmdInsertDropped = 980;

// The field and the dialogs of the editor window. Texts are code page 850
// with LF line ends.
class IEditorHost {
  public:
    virtual ~IEditorHost() = default;
    virtual std::string Text() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Selection() = 0;
    virtual void InsertAtCursor(const std::string& text) = 0;
    virtual bool Changed() = 0;
    virtual void SetChanged(bool changed) = 0;
    virtual void CursorToStart() = 0;
    virtual void Activate() = 0;
    virtual void ShowTitle(const std::string& title) = 0;
    virtual bool Undo() = 0;
    virtual bool PutOnClipboard(std::string_view text) = 0;
    virtual bool Paste() = 0;
    // The look of the field after a setting changed (wrap, ruler, font, colours).
    virtual void ApplySettings() = 0;
    virtual bool FontDialog(const std::string& title, std::string& font) = 0;
    virtual bool ColourDialog(const std::string& title, int32_t& fore, int32_t& back) = 0;
    virtual bool FileNameDialog(const std::string& title, const std::string& prompt,
                                std::string& name) = 0;
    virtual bool AcceptsInput(int channel) = 0;
    virtual void PassToControl(int command) = 0;
};

// The editor of the running program (null before its window exists).
IEditorHost*& TheEditor();
// The current file name ("NONAME.TXT" at start and after "new").
std::string& EditorFileName();
// The file dropped last.
std::string& EditorDroppedFile();

// Asks to save a changed text; false when the user cancelled.
bool EditorAskSave(IEditorHost& ed);
void EditorLoadFile(IEditorHost& ed, const std::string& name, bool activate);
void EditorInsertFile(IEditorHost& ed, const std::string& name);
// Writes `text` (exists question unless noQuestion); with info and
// InfFilSave the information box.
bool EditorSaveText(const std::string& text, const std::string& name, bool noQuestion, bool info);
// The title as the control window's timer refreshes it.
void RefreshEditorTitle(IEditorHost& ed);

struct EditorMenuState {
    bool hasText = false, hasSelection = false, clipboardText = false;
    bool fontDialogOpen = false, colourDialogOpen = false, sendDialogOpen = false;
    uint16_t acceptsInput = 0;  // bit n: channel n accepts input
};
bool EditorItemEnabled(int id, const EditorMenuState& s);
bool EditorItemChecked(int id);
int EditorDefaultItem(const EditorMenuState& s);

// Runs an editor command; false for ids the editor ignores.
bool RunEditorCommand(int command, IEditorHost& ed, ISendDialogs& dialogs);

}  // namespace qv
