// Dialogs run with exec(): their parent, and their ownership while the nested
// loop runs.
#pragma once
#include <QDialog>
#include <QPointer>
#include <utility>

class QWidget;

namespace qv::gui {

// The parent of a dialog: the window that asked, else the control window
// (null before it exists). Never whichever window is active: that may be a
// box that closes itself while the dialog is open.
QWidget* DialogParent(QWidget* asking = nullptr);

// A stop signal came while the program starts: no dialog may wait for the
// user any more, each counts as cancelled.
bool DialogsRefused();

// A dialog on the heap for one exec(). Its parent may go while the nested
// loop runs and take the dialog with it (which a dialog on the stack does not
// survive); get() is null then, and the dialog counts as cancelled.
template <class D>
class ModalDialog {
  public:
    template <class... A>
    explicit ModalDialog(A&&... args) : d_(new D(std::forward<A>(args)...)) {}
    ~ModalDialog() { delete d_.data(); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // QDialog::exec() gives Rejected when the dialog is deleted under it.
    int Exec() { return d_ && !DialogsRefused() ? d_->exec() : QDialog::Rejected; }
    D* get() const { return d_.data(); }
    D* operator->() const { return d_.data(); }
    explicit operator bool() const { return !d_.isNull(); }

  private:
    QPointer<D> d_;
};

}  // namespace qv::gui
