#include "gui/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include "gui/Text.h"

namespace qv::gui {

namespace {

// Runs f on the GUI thread and waits for it.
template <class F>
auto OnGuiThread(F f) -> decltype(f()) {
    if (!qApp || QThread::currentThread() == qApp->thread()) return f();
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

}  // namespace

UiAnswer QtUi::MessageBox(const std::string& caption, const std::string& text, UiButtons buttons,
                          UiIcon icon) {
    return OnGuiThread([&] {
        QMessageBox box(IconOf(icon), FromCp850(caption), FromCp850(text), ButtonsOf(buttons),
                        QApplication::activeWindow());
        switch (box.exec()) {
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
        auto* box = new QMessageBox(QMessageBox::Information, FromCp850(caption), FromCp850(text),
                                    QMessageBox::Ok, QApplication::activeWindow());
        box->setAttribute(Qt::WA_DeleteOnClose);
        QTimer::singleShot(std::max(1, seconds) * 1000, box, &QMessageBox::close);
        box->show();
        return 0;
    });
}

bool QtUi::FileOpenDialog(std::string& path, const std::string& title,
                          const std::string& initialDir, const std::string& mask) {
    return OnGuiThread([&] {
        QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), FromCp850(title),
                                                 FromCp850(initialDir), FromCp850(mask));
        if (f.isEmpty()) return false;
        path = ToCp850(f);
        return true;
    });
}

bool QtUi::FileSaveDialog(std::string& path, const std::string& title,
                          const std::string& initialDir) {
    return OnGuiThread([&] {
        QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), FromCp850(title),
                                                 FromCp850(initialDir));
        if (f.isEmpty()) return false;
        path = ToCp850(f);
        return true;
    });
}

}  // namespace qv::gui
