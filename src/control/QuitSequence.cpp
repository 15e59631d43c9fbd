#include "control/QuitSequence.h"

#include "core/Env.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"

namespace qv {

namespace {

std::string Res(int id) {
    return std::string(ResString(id));
}

bool Ask(int textId, const std::string& arg = {}) {
    std::string text = Res(textId);
    // The catalogue text is not used as a format: only its "%s" is filled.
    size_t at = text.find("%s");
    if (!arg.empty() && at != std::string::npos) text.replace(at, 2, arg);
    return Ui().MessageBox(Res(kResQuitCaption), text, UiButtons::YesNo, UiIcon::Question) ==
           UiAnswer::Yes;
}

}  // namespace

QuitResult QuitSequence::Run(IQuitHost& host, QuitOptions& o) {
    if (running_) return QuitResult::Busy;
    running_ = true;
    // Boxes of an automatic shutdown (a folder that cannot be written, a TNC
    // that stays in hostmode) must not hold the end of the program.
    if (o.automatic) SetUnattended(true);
    const QuitResult r = RunOnce(host, o);
    if (r != QuitResult::Ended) SetUnattended(false);
    running_ = false;
    return r;
}

QuitResult QuitSequence::RunOnce(IQuitHost& host, QuitOptions& o) {
    shuttingDown_ = true;
    if (host.AnySendRunning()) {
        if (!o.automatic && !Ask(kResQuitSendRunning)) return QuitResult::Cancelled;
        host.AbortAllSends();
    }
    if (host.AnyLogOpen() && !o.automatic && !Ask(kResQuitLogOpen)) return QuitResult::Cancelled;
    const struct {
        bool running, warn;
        const char* name;
    } children[] = {{host.SpyRunning(), o.monWarnClose, "QSPY"},
                    {host.MapRunning(), o.mapWarnClose, "QVMAP/2"}};
    for (const auto& c : children)
        if (c.running && c.warn && (o.automatic || !Ask(kResAskQuitWhileRunning, c.name)))
            return QuitResult::Cancelled;

    QuitChoices ch;
    ch.hostmodeEnabled = host.InHostmode();
    ch.editorEnabled = host.EditorHasText();
    if (o.automatic) {
        ch.saveSettings = ch.saveBuffers = ch.saveEditor = ch.leaveHostmode = true;
    } else {
        ch.saveSettings = true;
        ch.saveBuffers = o.saveSessBuffer;
        ch.saveEditor = ch.editorEnabled && host.EditorChanged();
        ch.leaveHostmode = ch.hostmodeEnabled;
        dialogOpen_ = true;
        bool ok = host.QuitDialog(ch);
        dialogOpen_ = false;
        if (!ok) return QuitResult::Cancelled;
        if (!ch.hostmodeEnabled) ch.leaveHostmode = false;
        if (!ch.editorEnabled) ch.saveEditor = false;
        o.saveSessBuffer = ch.saveBuffers;
        host.KeepSaveBuffersChoice(ch.saveBuffers);
    }

    StatusMsg(Res(kResQuitBye), 0);
    host.QuitSound();
    host.TellMapViewerQuit();
    bool left = false;
    if (ch.leaveHostmode && host.InHostmode()) {
        host.Progress(Res(kResQuitTncExit));
        host.SendExitFile();
        host.DispatchFor(1000);
        host.StopGraphRedraws();
        host.QueueHostmodeOff();
    } else {
        host.MarkHostmodeLeft();
        left = true;
    }
    if (ch.saveSettings) {
        host.Progress(Res(kResQuitSaveSettings));
        host.WriteSettings();
    }
    if (ch.saveBuffers) host.SaveBuffers();
    if (ch.saveEditor && host.EditorHasText()) {
        host.Progress(Res(kResQuitSaveEditor));
        host.SaveEditor();
    }
    if (ch.leaveHostmode && !left) {
        host.Progress(Res(kResQuitLeaveHostmode));
        // The first job may still be on its way; queue it again only when it
        // did not arrive, so a TNC that answered is not sent JHOST 0 twice.
        if (!host.WaitHostmodeLeft(1000)) {
            host.QueueHostmodeOff();
            if (!host.WaitHostmodeLeft(1000)) {
                // Nobody may be there to answer an automatic shutdown.
                if (!o.automatic)
                    Ui().MessageBox(Res(kResQuitCaption), Res(kResQuitStillHostmode), UiButtons::Ok,
                                    UiIcon::Warning);
                StatusMsg("TNC still Hostmode", 0);
            }
        }
    }
    host.Progress(Res(kResQuitBye));
    host.EndMainLoop();
    return QuitResult::Ended;
}

bool QuitSequence::SystemShutdown(bool autoShutDown, bool soundEnabled, bool& automatic) {
    // Ignored while a shutdown runs. After a cancelled one it runs again: here
    // the request is SIGTERM, and a program that ignores it is never ended but
    // killed later, without its settings saved and still in hostmode.
    if (running_) return false;
    automatic = autoShutDown;
    if (automatic && soundEnabled) {
        static constexpr Tone kShutdown[] = {{200, 75}, {400, 75}, {200, 75}, {400, 75}};
        Sound().Melody(kShutdown, SoundUrgency::Queue);
    }
    return true;
}

}  // namespace qv
