#include "gui/InfoWindows.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/Settings.h"
#include "control/InfoDialogs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/Ui.h"
#include "display/SaveText.h"
#include "gui/ModalDialog.h"
#include "gui/Palette.h"
#include "gui/Text.h"

namespace qv::gui {

namespace {

// The newest status messages the window shows.
constexpr int kStatusLines = 300;

QPointer<QDialog> gAnswers;
QPointer<QDialog> gStatus;
QPointer<QTimer> gAnswersClose;

QString Lines(const std::string& cp850) {
    QString t = FromCp850(cp850);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// A viewer window: heading, read-only text in StdFnt, a close button.
QDialog* Viewer(QWidget* parent, const QString& title, const QString& heading, const QString& text,
                bool modal) {
    auto* d = new QDialog(DialogParent(parent));
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(title);
    d->setModal(modal);
    auto* layout = new QVBoxLayout(d);
    if (!heading.isEmpty()) layout->addWidget(new QLabel(heading, d));
    auto* edit = new QPlainTextEdit(text, d);
    edit->setObjectName(QStringLiteral("Text"));
    edit->setReadOnly(true);
    edit->setFont(PmFont(Cfg().StdFnt.view()));
    layout->addWidget(edit);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, d);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::close);
    layout->addWidget(box);
    d->resize(620, 420);
    return d;
}

void SetText(QDialog* d, const QString& text) {
    if (auto* e = d->findChild<QPlainTextEdit*>(QStringLiteral("Text"))) {
        e->setPlainText(text);
        e->verticalScrollBar()->setValue(e->verticalScrollBar()->maximum());
    }
}

}  // namespace

void ShowProgramInfo(QWidget* parent) {
    QString text = ResText(kResInfoProgramName) + QStringLiteral("\n");
    for (const std::string& line : ProgramVersionTexts()) text += "\n" + FromCp850(line);
    ModalDialog<QDialog> d(DialogParent(parent));
    d->setObjectName(QStringLiteral("ProgramInfo"));
    d->setWindowTitle(ResText(kResInfoProgramTitle));
    auto* layout = new QVBoxLayout(d.get());
    auto* label = new QLabel(text, d.get());
    label->setObjectName(QStringLiteral("Versions"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, d.get());
    QObject::connect(box, &QDialogButtonBox::accepted, d.get(), &QDialog::accept);
    layout->addWidget(box);
    d.Exec();
}

void ShowInfoView(QWidget* parent, const InfoView& v) {
    QString text = Lines(v.text);
    if (!v.path.empty()) {
        if (!FileExists(v.path)) {
            Ui().ErrorBox(v.path, ResString(kResFileMissing));
            return;
        }
        text = Lines(FileTail(v.path, 100000));
    }
    QDialog* d = Viewer(parent, FromCp850(v.title), FromCp850(v.heading), text, false);
    d->setObjectName(QStringLiteral("InfoView"));
    d->show();
}

void ShowAnswerLog(QWidget* parent) {
    if (!gAnswers) {
        gAnswers = Viewer(parent, ResText(kResInfoAnswersTitle), QString(), QString(), false);
        gAnswers->setObjectName(QStringLiteral("AnswerLog"));
        gAnswersClose = new QTimer(gAnswers);
        gAnswersClose->setSingleShot(true);
        QObject::connect(gAnswersClose, &QTimer::timeout, gAnswers, &QDialog::close);
    }
    SetText(gAnswers, Lines(Channels().answerLog.str()));
    gAnswers->show();
    gAnswers->raise();
    gAnswers->activateWindow();
    if (Cfg().DlgTimeOut > 0) gAnswersClose->start(Cfg().DlgTimeOut * 1000);
}

bool AnswerLogOpen() {
    return !gAnswers.isNull();
}

void ShowStatusLog(QWidget* parent) {
    if (gStatus) return gStatus->activateWindow();
    gStatus =
        Viewer(parent, ResText(kResInfoStatusTitle), FromCp850(StatusLogPath()), QString(), false);
    gStatus->setObjectName(QStringLiteral("StatusLog"));
    FlushStatusLog();
    SetText(gStatus, Lines(FileTail(StatusLogPath(), kStatusLines)));
    gStatus->show();
}

bool StatusLogOpen() {
    return !gStatus.isNull();
}

}  // namespace qv::gui
