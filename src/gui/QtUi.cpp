/*
 * Shows message boxes, information boxes and file dialogs for callers on any thread. Each entry
 * point hands its work to OnGuiThread, which runs it directly or queues it to the GUI thread and
 * blocks the caller until the result is there. Boxes that need an answer run in a ModalDialog
 * holder, and a holder found empty after Exec() counts as no answer. When dialogs are refused or
 * nobody attends, a message box also leaves its text as a status message.
 */
#include "gui/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "config/Settings.h"
#include "core/StatusMsg.h"
#include "gui/ChannelDialogs.h"
#include "gui/InfoBox.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

// An unattended box stays as long as a timed information box.
int UnattendedBoxMs() {
    // The setting counts seconds: 30 gives 31000 ms.
    return (Cfg().DlgTimeOut + 1) * 1000;
}

// Runs f on the GUI thread and waits for it.
template <class F>
auto OnGuiThread(F f) -> decltype(f()) {
    // A blocking queued call to the caller's own thread would deadlock, so that case runs f
    // directly. For the same reason the GUI thread must not be waiting for the calling thread.
    if (!qApp || QThread::currentThread() == qApp->thread()) return f();
    // f must return a default-constructible value, not void. Capturing by reference works because
    // the caller's stack frame stays until f has run.
    decltype(f()) result{};
    QMetaObject::invokeMethod(
        qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

QMessageBox::Icon IconOf(UiIcon i) {
    switch (i) {
        case UiIcon::Error:
            return QMessageBox::Critical;
        case UiIcon::Question:
            return QMessageBox::Question;
        case UiIcon::Warning:
            return QMessageBox::Warning;
        default:
            return QMessageBox::Information;
    }
}

QMessageBox::StandardButtons ButtonsOf(UiButtons b) {
    switch (b) {
        case UiButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case UiButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case UiButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

// The answer of a box that went without one: what Esc would have given.
UiAnswer UnansweredOf(UiButtons b) {
    switch (b) {
        case UiButtons::YesNo:
            return UiAnswer::No;
        case UiButtons::YesNoCancel:
        case UiButtons::OkCancel:
            return UiAnswer::Cancel;
        default:
            return UiAnswer::Ok;
    }
}

// A file dialog of our own instead of the static helpers: those keep the
// dialog on the stack under its parent.
bool RunFileDialog(std::string& path, const std::string& title, const std::string& initialDir,
                   const std::string& mask, bool save) {
    ModalDialog<QFileDialog> d(DialogParent(), FromCp850(title), FromCp850(initialDir),
                               FromCp850(mask));
    d->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The holder is tested before the dialog is used, as the dialog may be gone when Exec()
    // returns. path is written only on success.
    if (d.Exec() != QDialog::Accepted || !d || d->selectedFiles().isEmpty()) return false;
    const QString f = d->selectedFiles().constFirst();
    if (f.isEmpty()) return false;
    path = ToCp850(f);
    return true;
}

}  // namespace

UiAnswer QtUi::MessageBox(const std::string& caption, const std::string& text, UiButtons buttons,
                          UiIcon icon) {
    return OnGuiThread([&] {
        // The caller gets the Esc answer at once, without a box.
        if (DialogsRefused()) {
            StatusMsg(caption + ": " + text, 0);
            return UnansweredOf(buttons);
        }
        ModalDialog<QMessageBox> box(IconOf(icon), FromCp850(caption), FromCp850(text),
                                     ButtonsOf(buttons), DialogParent());
        bool timedOut = false;
        if (Unattended()) {
            StatusMsg(caption + ": " + text, 0);
            // The box is the timer's context, so a box answered and destroyed earlier takes the
            // pending call with it, and the local flag is not touched afterwards.
            QTimer::singleShot(UnattendedBoxMs(), box.get(), [&timedOut, b = box.get()] {
                timedOut = true;
                b->done(QDialog::Rejected);
            });
        }
        const int answer = box.Exec();
        // The flag has to be checked before the switch: Rejected is none of the buttons listed
        // there and would come out as Ok, even from a Yes/No box.
        if (!box || timedOut) return UnansweredOf(buttons);
        switch (answer) {
            case QMessageBox::Yes:
                return UiAnswer::Yes;
            case QMessageBox::No:
                return UiAnswer::No;
            case QMessageBox::Cancel:
                return UiAnswer::Cancel;
            default:
                return UiAnswer::Ok;
        }
    });
}

void QtUi::TimedInfoBox(const std::string& caption, const std::string& text, int seconds) {
    OnGuiThread([&] {
        InfoBox::Show(FromCp850(caption), FromCp850(text), seconds, DialogParent());
        // A dummy value, because OnGuiThread has to store a result.
        return 0;
    });
}

bool QtUi::FileOpenDialog(std::string& path, const std::string& title,
                          const std::string& initialDir, const std::string& mask) {
    // path is filled on the GUI thread while the caller waits.
    return OnGuiThread([&] { return RunFileDialog(path, title, initialDir, mask, false); });
}

bool QtUi::FileSaveDialog(std::string& path, const std::string& title,
                          const std::string& initialDir) {
    return OnGuiThread([&] { return RunFileDialog(path, title, initialDir, {}, true); });
}

ExistsChoice QtUi::ExistsDialog(const std::string& path, const std::string& question) {
    return OnGuiThread([&] {
        ModalDialog<gui::ExistsDialog> d(path, question, DialogParent());
        if (d.Exec() != QDialog::Accepted || !d) return ExistsChoice::Cancel;
        return d->Choice();
    });
}

}  // namespace qv::gui
