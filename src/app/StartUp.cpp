#include "app/StartUp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Wiring.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "control/EngineTimerJobs.h"
#include "control/PulsGraphs.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/FileOps.h"
#include "core/MainThread.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "core/TempFiles.h"
#include "core/TextFormat.h"
#include "display/BoxTemplates.h"
#include "display/BufferSave.h"
#include "display/CodeTable.h"
#include "display/CopyBuffer.h"
#include "display/HeardList.h"
#include "display/TextBuffer.h"
#include "display/TextBufferSettings.h"
#include "link/TncInit.h"
#include "link/TncPort.h"
#include "link/TxQueue.h"
#include "link/V24Thread.h"
#include "link/pipes/MapPipe.h"
#include "link/pipes/MonPipe.h"
#include "platform/Module.h"
#include "platform/StopSignals.h"
#include "services/capture/LineInspector.h"
#include "services/lists/StationLoad.h"
#include "services/remote/RemoteThread.h"
#include "sound/SoundLibrary.h"

namespace qv {

namespace {

StartUpState gState;

// A stop signal during start-up: the remaining steps that would wait for the
// user or the TNC are skipped, and the program ends as an automatic shutdown.
bool Stopping() {
    gState.stopped = gState.stopped || PendingStopSignal() != 0;
    return gState.stopped;
}

// Runs StartUp's steps with the running flag held for the GUI's signal
// watcher.
struct RunningFlag {
    RunningFlag() { gState.running = true; }
    ~RunningFlag() { gState.running = false; }
};

constexpr DataFileCheck kDataFiles[] = {
    {"QVLK.CON", kResDescConnectList}, {"QVLK.USR", kResDescUserList},
    {"QVLK.BXL", kResDescBoxList},     {"HOSTMODE.HLP", kResDescHostmodeHelp},
    {"QVLK.RMI", kResDescRemoteInfo},  {"QVLK.RMH", kResDescRemoteHelp},
    {"QVLK.BYE", kResDescRemoteBye},   {"QVLK.BOX", kResDescBoxFormats},
    {"QVLK.BTY", kResDescBoxTypes},
};

}  // namespace

const StartUpState& StartUpInfo() {
    return gState;
}

std::vector<std::string> MissingDataFiles() {
    std::vector<std::string> missing;
    for (const auto& d : kDataFiles)
        if (!FileExists(d.name))
            missing.push_back(FormatRes(kResMissingFileFor,
                                        {std::string_view(d.name), ResString(d.description)}));
    return missing;
}

std::vector<std::string> UnusableDirectories() {
    Settings& s = Cfg();
    struct Dir {
        const char* what;
        std::string path;
        bool listOnly;
    } dirs[] = {
        {"7plPath", s.p7plPath.str(), false},
        {"GtxPath", s.GtxPath.str(), false},
        {"AutoBinPath", s.AutoBinPath.str(), false},
        {"UserBmpPath", s.UserBmpPath.str(), false},
        {"TempPath", s.TempPath.str(), false},
        {"MmrSaveBlockPthP", s.MmrSaveBlockPthP.str(), false},
        {"MmrSaveBlockPthA", s.MmrSaveBlockPthA.str(), false},
        {"RemReadPath", s.RemReadPath.str(), true},
    };
    std::vector<std::string> unusable;
    for (auto& d : dirs) {
        std::string p = d.path;
        while (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
        if (p.empty() || DirUsable(p, d.listOnly)) continue;
        // Two settings may name the same folder; it is offered once.
        if (std::find(unusable.begin(), unusable.end(), p) == unusable.end()) unusable.push_back(p);
    }
    return unusable;
}

int ReportMissingFilesAndFolders() {
    const std::vector<std::string> files = MissingDataFiles();
    const std::vector<std::string> dirs = UnusableDirectories();
    if (files.empty() && dirs.empty()) return 0;
    auto list = [](const std::vector<std::string>& items) {
        std::string t;
        for (const auto& i : items) t += "\n    " + i;
        return t;
    };
    std::string text;
    if (!files.empty()) text += std::string(ResString(kResMissingFiles)) + list(files);
    if (!dirs.empty()) {
        if (!text.empty()) text += "\n\n";
        text += std::string(ResString(kResMissingFolders)) + list(dirs) + "\n\n" +
                std::string(ResString(kResMissingFoldersCreate));
    }
    const std::string caption(ResString(kResMissingCaption));
    if (dirs.empty()) {
        Ui().MessageBox(caption, text, UiButtons::Ok, UiIcon::Information);
    } else if (Ui().MessageBox(caption, text, UiButtons::YesNo, UiIcon::Question) ==
               UiAnswer::Yes) {
        std::vector<std::string> failed;
        for (const auto& d : dirs)
            if (!CreateDirectory(d)) failed.push_back(d);
        if (!failed.empty())
            Ui().ErrorBox(caption, std::string(ResString(kResMissingFoldersFailed)) + list(failed));
    }
    return static_cast<int>(files.size() + dirs.size());
}

int StartUp(const CommandLine& cl, IStartupHost& host) {
    RunningFlag running;
    MarkMainThread();
    LinkFlags& f = Channels().flags;
    f.KeepRunning = 1;
    SetIniFileName(cl.iniFile);
    // 2. /MSG holds from here on, so a missing catalogue is logged too
    SetStatusMsgEnabled(cl.msg);
    // 3. the catalogue
    if (!LoadResourceCatalogue(cl.moduleName)) {
        std::string caption = "QVLK (file: " + cl.moduleName + ".txt)";
        Ui().MessageBox(
            caption,
            "Initialization of National Resource DLL has failed.\nQuorvalink/2 cannot be "
            "started.\n\n"
            "Please check availability of the desired National Resource DLL by name pattern "
            "\"QV_N***.DLL\" where \"***\" is your countrys 3-digit code page number. You can "
            "state "
            "any other than the default DLL name by calling Quorvalink/2 with the command line "
            "parameter \"/N***\".\n\n",
            UiButtons::Ok, UiIcon::Error);
        StatusMsg("DosLoadModule QV_NATL failed", 2);
        return 0;
    }
    // 5. the sound library (after the catalogue: its failure has a message)
    BindSoundLibrary(ExecutableDir());
    // 7. channel count, 8. queue, 9. heard list
    // A save stopped between its steps may have left only the new file or
    // the backup.
    RecoverIni(cl.iniFile);
    int slots = kDefaultSlots;
    ReadIniChannelAnz(cl.iniFile, slots);
    ResetChannelTable(slots);
    ResetTxQueue();
    ClearMheard();
    // 14. listing formats of the mailboxes
    if (FileExists("QVLK.BOX")) ReadBoxTemplates("QVLK.BOX", TheBoxTemplates());
    ReadStartupBoxTypes();
    // 13. status log
    if (cl.msg) BackupStatusLog();
    // 15. settings
    int sw = 1024, sh = 768;
    host.ScreenSize(sw, sh);
    SetDefaults(sw, sh);
    // The stored screen width has no default: a file without it (a prepared
    // one) has placements for no known screen and gets the start arrangement.
    Cfg().ScreenResX = 0;
    gState.firstInstall = !ReadIni(cl.iniFile);
    // The width the placements were stored for.
    const int storedWidth = Cfg().ScreenResX;
    Settings& s = Cfg();
    if (cl.quiet) s.SoundEnabled = 0;  // 16
    InitChannelTableFromSettings();    // 17
    // 18. placements
    gState.placementsReset = gState.firstInstall || storedWidth != sw;
    s.ScreenResX = sw;
    if (gState.placementsReset) {
        s.MmrCnrSizeX = s.MmrViewSizeX = 0;
        s.p7plCnrSplit = s.MmrCnrSplit = 0;
    }
    // Before the first window nothing but the settings can be lost; a first
    // installation stays one, as nothing was asked yet.
    if (Stopping()) {
        if (!gState.firstInstall && WriteIni(IniFileName())) StatusMsg("Settings saved", 0);
        StatusMsg("Main exit", 0);
        FlushStatusLog();
        return 0;
    }
    gState.settingsKnown = !gState.firstInstall;
    LoadCodeTables();  // 19
    // 20. buffers
    int largestBuffer = 1;
    for (int ch = 0; ch < SlotCount(); ++ch) {
        if (InitChannelBuffer(ch, s) != 0) StatusMsg("InitBuffer failed", ch);
        largestBuffer = std::max(largestBuffer, std::clamp<int>(s.BufSize[ch], 1, kMaxBufLines));
        RestoreBuffer(ChannelBuffer(ch), ch);
    }
    // 21. the text transfer buffer holds a whole buffer's copy
    if (!InitCopyBuffer(largestBuffer)) StatusMsg("InitCopyBuffer failed", largestBuffer);
    // 22. connect-text mode: with CtxAutoHere the operator starts present
    if (s.CtxAutoHere && s.CtxActive == 2) s.CtxActive = 1;
    // 23. control window
    ThePulsGraphs().Configure();
    PublishPulsCharts();
    if (!host.CreateControlWindow()) {
        Ui().ErrorBox(ResString(kResErrorCaption), "WinCreateStdWindow failed.");
        return 1;
    }
    host.CreateEditorWindow();  // 24
    // 25. first installation
    if (gState.firstInstall && !Stopping()) {
        StatusMsg("QV/2 Install", 0);
        Ui().InfoBox(std::string(ResString(kResInstallCaption)) + " " + kVersionText,
                     ResString(kResInstallText));
        host.FirstInstallDialogs();
        if (s.MyCl[0].size() < 3)
            Ui().MessageBox(ResString(kResInstallNoCallCaption), ResString(kResInstallNoCall),
                            UiButtons::Ok, UiIcon::Warning);
        InitChannelTableFromSettings();
        // The answers are kept even if this first session is killed; dialogs
        // cut short by a stop signal gave none.
        gState.settingsKnown = !Stopping();
        if (gState.settingsKnown && WriteIni(IniFileName())) StatusMsg("Settings saved", 0);
    }
    WireEngine(host.Windows());
    StartRemoteThread();
    if (s.MonPipeActive) StartMonPipeServer();  // 26
    host.CreateSessionWindows();                // 27
    host.CreateMonitorWindow();
    // 28. the TNC
    gState.tncOpen = !Stopping() && OpenTnc();
    if (gState.tncOpen) ResumeV24Thread();
    StatusMsg("V24 initialized", gState.tncOpen ? 1 : 0);
    host.ShowStartWindows(gState.placementsReset);                    // 29
    if (!Stopping()) ReportMissingFilesAndFolders();                  // 30, 31
    gState.tempUserList = s.TempPath.str() + "QVLKUSR.$$$";           // 32
    PreloadWaveFiles();                                               // 33
    if (gState.tncOpen && !Stopping()) Initialize_TNC(QkHostmodeOn);  // 34
    Stopping();
    return -1;
}

void ShutDown(IStartupHost& host) {
    // 1. running captures closed (by V24Thread, before its end entry)
    RequestCloseAllCaptures();
    // 2. the V24 thread ends after what was queued before
    WriteFrameBuf(QkExit, 0, 0, 0, nullptr, AnsNone);
    host.CloseWindows();  // 3
    // 4. bounded wait
    bool ended = false;
    for (int round = 0; round < Cfg().WaitThreadEnd && !ended; ++round) {
        ended = JoinV24Thread(100);  // also joins a thread that has just ended
        if (!ended) host.DispatchOnce();
    }
    if (!ended) StatusMsg("V24Thread active", 0);  // 5
    if (ended) ServiceCaptureRequests();           // what the thread left undone is ours now
    if (!StopRemoteThread(2000)) StatusMsg("RemoteThread active", 0);
    StopPipeServers();           // 7
    CloseTnc();                  // 8
    if (Cfg().RemoveTmpFiles) {  // 9
        std::remove(gState.tempUserList.c_str());
        RemoveTempFiles(Cfg().TempPath.str());
        for (int ch = 0; ch < SlotCount() && ch < 10; ++ch) {
            std::string name = "EDTX" + std::to_string(ch) + ".$$$";
            std::remove(name.c_str());
        }
    }
    StatusMsg("Main exit", 0);  // 10
    FlushStatusLog();
}

}  // namespace qv
