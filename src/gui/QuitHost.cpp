#include "gui/QuitHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "display/BufferSave.h"
#include "display/TextBuffer.h"
#include "display/TextBufferNotices.h"
#include "gui/ModalDialog.h"
#include "gui/Text.h"
#include "link/TncInit.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "link/pipes/MapPipe.h"
#include "services/external/Launcher.h"
#include "services/send/SendState.h"
#include "sound/SoundEvents.h"

namespace qv::gui {

namespace {
struct Preset {
    bool accept;
    int leaveHostmode;
};
std::optional<Preset> gPreset;

QPlainTextEdit* EditorText(QWidget* control) {
    (void)control;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Editor")) return w->findChild<QPlainTextEdit*>();
    return nullptr;
}
}  // namespace

void PresetQuitDialog(bool accept, int leaveHostmode) {
    gPreset = Preset{accept, leaveHostmode};
}

QuitDialog::QuitDialog(QuitChoices& c, QWidget* parent) : QDialog(parent), choices_(c) {
    setObjectName(QStringLiteral("QuitDialog"));
    setWindowTitle(FromCp850(ResString(kResQuitCaption)));
    setMinimumWidth(280);  // room for the title
    settings = new QCheckBox(ResText(kResQuitSaveSettingsBox), this);
    buffers = new QCheckBox(ResText(kResQuitSaveBuffersBox), this);
    editor = new QCheckBox(ResText(kResQuitSaveEditorBox), this);
    hostmode = new QCheckBox(ResText(kResQuitLeaveHostmodeBox), this);
    settings->setChecked(c.saveSettings);
    buffers->setChecked(c.saveBuffers);
    editor->setChecked(c.saveEditor);
    editor->setEnabled(c.editorEnabled);
    hostmode->setChecked(c.leaveHostmode);
    hostmode->setEnabled(c.hostmodeEnabled);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* v = new QVBoxLayout(this);
    for (QCheckBox* b : {settings, buffers, editor, hostmode}) v->addWidget(b);
    v->addWidget(box);
}

void QuitDialog::Apply() {
    choices_.saveSettings = settings->isChecked();
    choices_.saveBuffers = buffers->isChecked();
    choices_.saveEditor = editor->isChecked();
    choices_.leaveHostmode = hostmode->isChecked();
}

bool GuiQuitHost::AnySendRunning() {
    return qv::AnySendRunning();
}
void GuiQuitHost::AbortAllSends() {
    // The pump ends each send at its next tick, as an abort by the user does.
    RequestAllSendsAbort();
}
bool GuiQuitHost::AnyLogOpen() {
    // The channel's file slot open for its log, not for a transfer capture.
    for (int ch = 1; ch < SlotCount(); ++ch) {
        const ChannelSlot& s = Channels().slot[ch];
        if (s.captureOpen && !s.sevenPlusActive && !s.goTextActive && !s.autoBinActive) return true;
    }
    return false;
}
bool GuiQuitHost::InHostmode() {
    // A TNC that went silent in hostmode may only have stopped answering:
    // leaving hostmode still sends it JHOST 0.
    const LinkFlags& f = Channels().flags;
    return f.InHostmode != 0 || f.HostmodeLost != 0;
}
bool GuiQuitHost::EditorHasText() {
    QPlainTextEdit* e = EditorText(control_);
    return e && !e->toPlainText().isEmpty();
}
bool GuiQuitHost::EditorChanged() {
    QPlainTextEdit* e = EditorText(control_);
    return e && e->document()->isModified();
}

bool GuiQuitHost::QuitDialog(QuitChoices& c) {
    if (gPreset) {
        Preset p = *gPreset;
        gPreset.reset();
        if (p.leaveHostmode >= 0 && c.hostmodeEnabled) c.leaveHostmode = p.leaveHostmode != 0;
        return p.accept;
    }
    ModalDialog<gui::QuitDialog> d(c, control_);
    return d.Exec() == QDialog::Accepted;
}

void GuiQuitHost::Progress(const std::string& text) {
    if (control_) control_->setWindowTitle(QStringLiteral("Quorvalink/2 - ") + FromCp850(text));
    QApplication::processEvents();
}

bool GuiQuitHost::SpyRunning() {
    return Programs().spy != 0;
}
bool GuiQuitHost::MapRunning() {
    return Programs().map != 0;
}
void GuiQuitHost::TellMapViewerQuit() {
    if (MapPipeConnected()) MapPipeWrite(kMapQuit);
}

void GuiQuitHost::QuitSound() {
    PlayQuitSound();
}

void GuiQuitHost::SendExitFile() {
    // Each command of the file would wait for an answer that does not come.
    if (!Channels().flags.InHostmode) {
        StatusMsg("TNC silent, no exit file", 0);
        return;
    }
    SendTncFile("TNC.EXI");
}

void GuiQuitHost::DispatchFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

void GuiQuitHost::QueueHostmodeOff() {
    LinkFlags& f = Channels().flags;
    // Asked again (the first did not get out in time) or the TNC is silent
    // already: each waiting frame, or a resynchronisation, would wait seconds
    // for an answer, so JHOST 0 goes ahead of them.
    if (offQueued_ || (!f.InHostmode && f.HostmodeLost)) {
        LeaveHostmodeNow();
        return;
    }
    offQueued_ = true;
    f.NoSyncSuppressed = 1;
    f.HostmodeLeft = 0;
    f.HostmodeReady = 0;
    WriteFrameBuf(QkHostmodeOff, 0, 0, 0, nullptr, AnsNone);
}

bool GuiQuitHost::WaitHostmodeLeft(int ms) {
    QElapsedTimer t;
    t.start();
    while (!Channels().flags.HostmodeLeft && t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return Channels().flags.HostmodeLeft != 0;
}

void GuiQuitHost::MarkHostmodeLeft() {
    Channels().flags.HostmodeLeft = 1;
}

void GuiQuitHost::KeepSaveBuffersChoice(bool on) {
    Cfg().SaveSessBuffer = on ? 1 : 0;
}

void GuiQuitHost::WriteSettings() {
    SaveSettingsNow();
}

void GuiQuitHost::SaveBuffers() {
    SaveAllBuffers(true, [this](const std::string& text) { Progress(text); });
}

void GuiQuitHost::SaveEditor() {
    QPlainTextEdit* e = EditorText(control_);
    if (!e) return;
    // One generation of backup; an older backup goes only when there is a newer one.
    if (FileExists("QVLK.EDI")) {
        std::remove("QVLK.ED$");
        std::rename("QVLK.EDI", "QVLK.ED$");
    }
    std::string t = ToCp850(e->toPlainText());
    std::string crlf;
    for (char c : t) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    std::FILE* f = std::fopen("QVLK.EDI", "wb");
    bool ok = f && std::fwrite(crlf.data(), 1, crlf.size(), f) == crlf.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) {
        // The text is not on disk: say so (the previous text stays in QVLK.ED$).
        display::FileErrorBox("QVLK.EDI", display::kResFileCannotCreate);
        return;
    }
    StatusMsg("EditBuffer saved", 0);
}

void GuiQuitHost::EndMainLoop() {
    Channels().flags.KeepRunning = 0;
}

void SaveAllBuffers(bool withMonitor, const std::function<void(const std::string&)>& progress) {
    auto step = [&](int resId, int channel) {
        if (!progress) return;
        // Only the catalogue text's "%d" is filled; the text is no format.
        std::string t(ResString(resId));
        if (size_t at = t.find("%d"); at != std::string::npos)
            t.replace(at, 2, std::to_string(channel));
        progress(t);
    };
    for (int ch = 1; ch < SlotCount(); ++ch) {
        TextBuffer& b = ChannelBuffer(ch);
        if (!b.HasSlots() || !b.modified) continue;
        step(kResQuitSaveChannel, ch);
        if (SaveBuffer(b, ch)) StatusMsg("ChannelBuffer saved", ch);
    }
    TextBuffer& m = ChannelBuffer(0);
    if (withMonitor && Cfg().SaveMonBuffer && m.HasSlots() && m.modified) {
        step(kResQuitSaveMonitor, 0);
        if (SaveBuffer(m, 0)) StatusMsg("MonBuffer saved", 0);
    }
}

void SaveSettingsNow() {
    // WriteIni tells the user itself when the file cannot be written.
    if (WriteIni(IniFileName())) StatusMsg("Settings saved", 0);
}

}  // namespace qv::gui
