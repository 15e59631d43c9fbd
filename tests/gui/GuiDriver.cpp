/*
 * Gives the GUI tests one offscreen QApplication and ways to act on widgets while events run. The
 * two dialog helpers only arm a polling timer and return, so call them before the code that opens
 * the modal dialog; that dialog's own event loop then fires the timer.
 */
#include "gui/GuiDriver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace qv::test {

void EnsureApp() {
    if (qApp) return;
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "qvlk-test";
    static char* argv[] = {name, nullptr};
    // The platform is read when the application is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

bool WaitFor(const std::function<bool()>& pred, int ms) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        // Tested after pred(), so a condition that already holds succeeds even with ms 0.
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void TypeIntoNextDialog(const QString& text, bool pressReturn) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, text, pressReturn] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // Stopped before typing, because the keys may run events and a second timeout would type
        // again.
        timer->stop();
        timer->deleteLater();
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClicks(target, text);
        if (pressReturn) QTest::keyClick(target, Qt::Key_Return);
    });
    timer->start();
}

void OnNextDialog(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void Screenshot(QWidget* w, const QString& name) {
    const char* dir = std::getenv("QV_SCREENSHOT_DIR");
    if (!dir || !*dir || !w) return;
    w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace qv::test
