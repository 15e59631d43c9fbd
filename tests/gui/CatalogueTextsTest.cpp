// Every text the windows, their menus, popup menus and dialogs show comes
// from the national catalogue, in both languages: each catalogue is loaded
// with every text marked, the windows and dialogs are built, and every
// title, label, button, group and menu item they hold must carry the mark.
// A dialog added elsewhere joins by a row in kDialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "config/Settings.h"
#include "control/QuitSequence.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "gui/CaptureDialog.h"
#include "gui/ControlWindow.h"
#include "gui/EditorWindow.h"
#include "gui/GuiDriver.h"
#include "gui/InputDialogs.h"
#include "gui/MonitorWindow.h"
#include "gui/QtWindowBus.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "gui/SetupDialogs.h"
#include "support/Fakes.h"

namespace qv {
namespace {

const QChar kMark(0x00A7);  // in code page 850 too

// The catalogue with every text behind the mark.
std::string MarkedCatalogue(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const size_t eq = line.find('=');
        if (!line.empty() && line[0] != '#' && eq != std::string::npos)
            line.insert(eq + 1, "\xC2\xA7");
        out << line << '\n';
    }
    return to;
}

// Texts that are no words of a language: numbers, signs, calls, the
// program's name and the names of the transfer kinds.
bool Exempt(const QString& shown) {
    QString t = shown;
    t.remove(QLatin1Char('&'));
    static const QStringList kNames = {QStringLiteral("Quorvalink/2"), QStringLiteral("7PLUS"),
                                       QStringLiteral("GoText"), QStringLiteral("AutoBin")};
    if (kNames.contains(t.trimmed())) return true;
    // The system's own status texts, which no catalogue holds: a channel
    // before its first query, the link status line, the input line's
    // count, the remote mark, and file names.
    static const QRegularExpression kSystemTexts[] = {
        QRegularExpression(QStringLiteral(R"(^\(\d+\) UNKNOWN$)")),
        QRegularExpression(QStringLiteral(R"(^UnDisp:\d+  UnSent:)")),
        QRegularExpression(QStringLiteral(R"(^\(\d+\) (Txt|Cmd): \d+$)")),
        QRegularExpression(QStringLiteral(R"(^R$)")),
        QRegularExpression(QStringLiteral(R"(^[A-Z0-9_$]+\.[A-Z0-9$]{1,3}$)")),
    };
    for (const QRegularExpression& r : kSystemTexts)
        if (r.match(t).hasMatch()) return true;
    static const QRegularExpression kWordless(QStringLiteral(R"(^[\W\d_]*$)"));
    static const QRegularExpression kCall(QStringLiteral(R"(^[A-Z0-9]*\d[A-Z0-9]*(-\d+)?$)"));
    for (const QString& token :
         t.split(QRegularExpression(QStringLiteral(R"([\s()\[\]:,]+)")), Qt::SkipEmptyParts))
        if (!kWordless.match(token).hasMatch() && !kCall.match(token).hasMatch()) return false;
    return true;
}

class Walker {
  public:
    void Text(const QString& where, const QString& text) {
        if (text.isEmpty() || text.contains(kMark) || Exempt(text)) return;
        offenders_ << where + QStringLiteral(": \"") + text + QLatin1Char('"');
    }
    void Actions(const QString& where, const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            Text(where + QStringLiteral(" menu item"), a->text());
            if (QMenu* sub = a->menu()) Menu(where, sub);
        }
    }
    void Menu(const QString& where, QMenu* m) {
        Text(where + QStringLiteral(" menu"), m->title());
        Actions(where, m->actions());
    }
    void Widget(const QString& where, QWidget* top) {
        Text(where + QStringLiteral(" title"), top->windowTitle());
        QList<QWidget*> all = top->findChildren<QWidget*>();
        all.prepend(top);
        for (QWidget* w : all) {
            const QString at = where + QLatin1Char('/') + w->metaObject()->className() +
                               QLatin1Char(' ') + w->objectName();
            if (auto* l = qobject_cast<QLabel*>(w)) Text(at, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                // The standard buttons are Qt's, in Qt's own translation.
                auto* box = qobject_cast<QDialogButtonBox*>(b->parentWidget());
                if (!box || box->standardButton(b) == QDialogButtonBox::NoButton)
                    Text(at, b->text());
            }
            if (auto* g = qobject_cast<QGroupBox*>(w)) Text(at, g->title());
            if (auto* m = qobject_cast<QMenu*>(w)) Menu(at, m);
            if (auto* bar = qobject_cast<QMenuBar*>(w)) Actions(at, bar->actions());
            if (!qobject_cast<QMenu*>(w)) Actions(at, w->actions());
        }
    }
    const QStringList& Offenders() const { return offenders_; }

  private:
    QStringList offenders_;
};

// The dialogs, each built as its command builds it.
const std::pair<const char*, std::function<QWidget*()>> kDialogs[] = {
    {"quit",
     [] {
         static QuitChoices c;
         c.editorEnabled = c.hostmodeEnabled = true;
         return new gui::QuitDialog(c, nullptr);
     }},
    {"input line", [] { return new gui::InputLineDialog(1, 0, true, false, nullptr); }},
    {"command line", [] { return new gui::CommandLineDialog(1, true, nullptr); }},
    {"transfer settings", [] { return new gui::CaptureDialog(nullptr); }},
};

// Dialogs that live only inside their function: walked while they are open.
const std::pair<const char*, std::function<void()>> kRunDialogs[] = {
    {"port", [] { gui::RunPortDialog(nullptr); }},
    {"own calls", [] { gui::RunOwnCallDialog(nullptr); }},
};

class CatalogueTexts : public testing::TestWithParam<const char*> {};

TEST_P(CatalogueTexts, EveryShownTextCarriesTheCatalogueMark) {
    test::EnsureApp();
    test::TempDir dir;
    const char* src = std::getenv("QV_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    ASSERT_TRUE(LoadResourceCatalogueFile(
        MarkedCatalogue(std::string(src) + "/resources/" + GetParam(), dir.File("marked.txt"))));
    ResetChannelTable(5);
    SetDefaults(1280, 1024);
    Cfg().TxIHistory = 1;
    for (int ch = 0; ch < 5; ++ch) InitBuffer(ChannelBuffer(ch), 50);
    gui::QtWindowBus bus;
    TheEnv().bus = &bus;

    Walker walk;
    {
        gui::ControlWindow control;
        gui::MonitorWindow monitor;
        gui::SessionWindow session(1);
        gui::EditorWindow editor;
        walk.Widget(QStringLiteral("control"), &control);
        walk.Widget(QStringLiteral("monitor"), &monitor);
        walk.Widget(QStringLiteral("session"), &session);
        walk.Widget(QStringLiteral("editor"), &editor);
        // The heard list builds its popup as it opens.
        if (QWidget* heard = monitor.Heard()) {
            QTimer::singleShot(50, [&walk] {
                if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    walk.Menu(QStringLiteral("heard list popup"), m);
                    m->close();
                }
            });
            QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), QPoint(5, 5));
            QApplication::sendEvent(heard, &e);
        }
    }
    for (const auto& [name, make] : kDialogs) {
        std::unique_ptr<QWidget> d(make());
        walk.Widget(QString::fromLatin1(name), d.get());
    }
    for (const auto& [name, run] : kRunDialogs) {
        const QString where = QString::fromLatin1(name);
        test::OnNextDialog([&walk, where](QWidget* d) {
            walk.Widget(where, d);
            d->close();
        });
        run();
    }
    ResetEnv();
    EXPECT_TRUE(walk.Offenders().isEmpty())
        << walk.Offenders().size() << " texts not from " << GetParam() << ":\n"
        << walk.Offenders().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CatalogueTexts,
                         testing::Values("QV_N001.txt", "QV_N049.txt"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(0, 7);
                         });

}  // namespace
}  // namespace qv
