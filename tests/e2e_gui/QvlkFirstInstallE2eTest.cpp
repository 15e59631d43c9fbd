// A first installation in an empty working directory, finished by typing
// only: the start box, the port (the virtual TNC's socket), the own call and
// the transfer settings; the missing data files and folders in one box; then
// the hostmode start with the typed call, and QVLK.INI written before it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "e2e_gui/E2eSetup.h"
#include "gui/ControlWindow.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/QuitHost.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

// Keys as the keyboard delivers them: each to whatever has the focus now.
void Type(const QString& keys) {
    for (QChar c : keys) {
        QWidget* w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr) << "no focus for " << c.toLatin1();
        if (c == QLatin1Char('\t'))
            QTest::keyClick(w, Qt::Key_Tab);
        else if (c == QLatin1Char('\r'))
            QTest::keyClick(w, Qt::Key_Return);
        else if (c == QLatin1Char('\b'))
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);  // select all
        else if (c == QChar(0x2192))
            QTest::keyClick(w, Qt::Key_Right);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}

// Each modal dialog that opens gets the next step's keys typed (a function
// of the dialog and its focus; a null text passes a dialog by), in order.
class DialogTypist {
  public:
    explicit DialogTypist(std::vector<std::function<QString(QWidget*)>> steps)
        : steps_(std::move(steps)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    size_t Done() const { return done_; }
    QStringList titles;

  private:
    void Poll() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || m == last_ || done_ >= steps_.size()) return;
        m->activateWindow();
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != m) return;
        last_ = m;
        const QString keys = steps_[done_](m);
        if (keys.isNull()) return;  // not the dialog this step waits for
        ++done_;
        titles.push_back(m->windowTitle());
        // Typed from the event loop: a box the keys open runs its own loop,
        // in which this timer does not fire again.
        QTimer::singleShot(0, [keys] { Type(keys); });
    }
    std::vector<std::function<QString(QWidget*)>> steps_;
    size_t done_ = 0;
    QWidget* last_ = nullptr;
    QTimer timer_;
};

TEST(QvlkFirstInstallE2e, EmptyDirectoryToHostmodeByTypingOnly) {
    test::TempDir runtime;
    chmod(runtime.path().c_str(), 0700);
    // The program's own sockets (monitor, map) under a runtime folder of
    // this test, so that tests side by side never meet.
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    sim::SimProcess sim;
    ASSERT_TRUE(sim.Start("tnc N0AAA channels=4 termecho=fast\n")) << sim.Error();
    const QString socket = QString::fromStdString(sim.SocketPath());
    test::TempDir dir;
    const auto oldDir = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    test::EnsureApp();

    QString missingText;
    DialogTypist typist({
        // The box of the first installation.
        [](QWidget*) { return QStringLiteral("\r"); },
        // The port: 0 for the socket (a spin box, or a choice of port or
        // socket), then the socket's path.
        [socket](QWidget*) {
            QWidget* f = QApplication::focusWidget();
            if (qobject_cast<QComboBox*>(f) || qobject_cast<QRadioButton*>(f))
                return QString(QChar(0x2192)) + "\t\b" + socket + "\r";
            EXPECT_NE(qobject_cast<QSpinBox*>(f), nullptr);
            return QStringLiteral("\b0\t\t\b") + socket + "\r";
        },
        [](QWidget*) { return QStringLiteral("n0aaa\r"); },
        // The transfer settings as they come.
        [](QWidget*) { return QStringLiteral("\r"); },
        // Missing files and folders: Yes creates the folders.
        [&missingText](QWidget* m) {
            if (auto* box = qobject_cast<QMessageBox*>(m)) missingText = box->text();
            return QStringLiteral("\r");
        },
        // In hostmode, over the TNC status window: there is no TNC start
        // file to send.
        [](QWidget* m) { return qobject_cast<QMessageBox*>(m) ? QStringLiteral("\r") : QString(); },
    });
    {
        gui::GuiStartupHost host;
        // /QUIET: no sound card is needed.
        ASSERT_EQ(StartUp(ParseCommandLine({"/N001", "/QUIET"}), host), -1);
        EXPECT_TRUE(StartUpInfo().firstInstall);
        EXPECT_GE(typist.Done(), 5u) << typist.titles.join(QStringLiteral(" | ")).toStdString();

        // The answers are on disk before the TNC is even asked.
        const std::string ini = test::ReadFile("QVLK.INI");
        EXPECT_TRUE(Contains(ini, "MyClMon=N0AAA")) << ini;
        EXPECT_TRUE(Contains(ini, "SerPortNr=0")) << ini;
        EXPECT_TRUE(Contains(ini, "TncPipeName=" + socket.toStdString())) << ini;

        // One box named every missing data file and folder; Yes made the folders.
        EXPECT_TRUE(missingText.contains(QStringLiteral("QVLK.CON"))) << missingText.toStdString();
        EXPECT_TRUE(missingText.contains(QStringLiteral("QVLK.BTY")));
        for (const std::string& d : {Cfg().p7plPath.str(), Cfg().AutoBinPath.str()}) {
            QString folder = QString::fromStdString(d);
            while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
            EXPECT_TRUE(missingText.contains(folder)) << d << " in " << missingText.toStdString();
            EXPECT_TRUE(std::filesystem::is_directory(d)) << d;
        }

        ASSERT_TRUE(WaitFor(
            [] { return Channels().flags.InHostmode && Channels().flags.HostmodeReady; }, 20000));
        EXPECT_TRUE(WaitFor([&] { return typist.Done() == 6; }, 5000))
            << typist.titles.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(sim.WaitSent("N0AAA", "I N0AAA", 10000));
        bool jhost = false;
        for (const sim::SentFrame& f : sim.Transcript("N0AAA"))
            jhost = jhost || (!f.hostmode && Contains(f.body, "JHOST 1"));
        EXPECT_TRUE(jhost) << "no JHOST 1 in terminal mode";

        // Nor a TNC exit file.
        test::OnNextDialog([](QWidget* m) { QTest::keyClick(m, Qt::Key_Return); });
        gui::PresetQuitDialog(true, 1);
        EXPECT_TRUE(host.Control()->RequestQuit(false));
        EXPECT_TRUE(sim.WaitSent("N0AAA", "JHOST 0", 5000));
        ShutDown(host);
    }
    std::filesystem::current_path(oldDir);
}

}  // namespace
}  // namespace qv
