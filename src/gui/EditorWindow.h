// The editor window: a text field under an optional ruler, its menu, popup
// and keys, dropped files. What its commands do is control/EditorCommands;
// this window is their field and dialogs.
#pragma once
#include <QMainWindow>

#include "control/EditorCommands.h"
#include "gui/QtWindowBus.h"

class QMenu;
class QMimeData;
class QPlainTextEdit;

namespace qv::gui {

class EditorWindow final : public QMainWindow, public IWindowTarget, public IEditorHost {
  public:
    explicit EditorWindow(QWidget* parent = nullptr);
    ~EditorWindow() override;

    QPlainTextEdit* Field() const { return field_; }
    QWidget* Ruler() const { return ruler_; }
    // The start-up step: QVLK.EDI with EdAutoLoad.
    void AutoLoad();
    // The popup menu at a desktop position.
    void Popup(QPoint at);
    QMenu* PopupMenu() const { return popup_; }
    int RulerOffsetNow() const;
    // What a drag out of the field carries: the selection as text and the
    // whole text as a temporary file (null when the field is empty).
    QMimeData* DragData();

    MParam OnMessage(uint32_t msg, MParam mp1, MParam mp2) override;

    // IEditorHost
    std::string Text() override;
    void SetText(const std::string& text) override;
    std::string Selection() override;
    void InsertAtCursor(const std::string& text) override;
    bool Changed() override;
    void SetChanged(bool changed) override;
    void CursorToStart() override;
    void Activate() override;
    void ShowTitle(const std::string& title) override;
    bool Undo() override;
    bool PutOnClipboard(std::string_view text) override;
    bool Paste() override;
    void ApplySettings() override;
    bool FontDialog(const std::string& title, std::string& font) override;
    bool ColourDialog(const std::string& title, int32_t& fore, int32_t& back) override;
    bool FileNameDialog(const std::string& title, const std::string& prompt,
                        std::string& name) override;
    bool AcceptsInput(int channel) override;
    void PassToControl(int command) override;

  protected:
    void closeEvent(QCloseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;
    // Button 1 down on the selection and moved: the drag out.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void PrepareMenu(QMenu* m);
    EditorMenuState MenuState() const;
    void Run(int command);

    QPlainTextEdit* field_;
    QWidget* ruler_;
    QMenu* popup_ = nullptr;
    std::vector<QMenu*> menus_;
    QPoint pressPos_;
    bool dragCandidate_ = false;
};

}  // namespace qv::gui
