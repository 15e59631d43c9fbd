#include "control/CommandTable.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/MessageIds.h"
#include "core/ResIds.h"

namespace qv {

namespace {

constexpr int kShowIds[10] = {126, 129, 131, 133, 135, 2107, 2110, 2113, 2116, 2119};
constexpr int kHideIds[10] = {127, 130, 132, 134, 136, 2108, 2111, 2114, 2117, 2120};

using A = CtrlAction;

std::vector<CtrlCommand> BuildTable() {
    std::vector<CtrlCommand> t = {
        {kCmdBringCurrent, A::BringCurrent, 0, 0},
        {kCmdShowMonitor, A::ShowMonitor, 0, kResHelpMonitorShow},
        {kCmdActivateMonitor, A::ShowMonitor, 0, kResHelpMonitorShow},
        {kCmdHideMonitor, A::HideMonitor, 0, kResHelpMonitorHide},
        {kCmdRefreshMonitor, A::RefreshMonitor, 0, kResHelpMonitorClear},
        {kCmdShowMheard, A::ShowMheard, 0, kResHelpMheardShow},
        {kCmdClearMheard, A::ClearMheard, 0, kResHelpMheardClear},
        {kCmdShowEditor, A::ShowEditor, 0, kResHelpEditorShow},
        {kCmdActivateEditor, A::ShowEditor, 0, kResHelpEditorShow},
        {kCmdHideEditor, A::HideEditor, 0, kResHelpEditorHide},
        {kCmdQuit, A::Quit, 0, kResHelpQuit},
        {kCmdQuitKey, A::Quit, 0, kResHelpQuit},
        {kCmdSaveBuffers, A::SaveBuffers, 0, kResHelpSaveBuffers},
        {kCmdSaveSettings, A::SaveSettings, 0, kResHelpSaveSettings},
        {kCmdHostmodeCheck, A::HostmodeCheck, 0, 0},
        {kCmdHostmodeStart, A::HostmodeStart, 0, kResHelpResync},
        {kCmdHostmodeResync, A::HostmodeResync, 0, kResHelpHostmodeStart},
        {kCmdMonitorOn, A::MonitorOn, 0, kResHelpMonitorOn},
        {kCmdMonitorOff, A::MonitorOff, 0, kResHelpMonitorOff},
        {kCmdReopenPort, A::ReopenPort, 0, kResHelpPortReopen},
        {kCmdPortSettings, A::PortSettings, 0, kResHelpSerialSettings},
        {kCmdOwnCalls, A::OwnCalls, 0, kResHelpOwnCalls},
        {kCmdConnect, A::Connect, 0, kResHelpConnect},
        {kCmdGoAway, A::GoAway, 0, kResHelpGoAway},
        {kCmdMonPipeToggle, A::MonPipeToggle, 0, kResHelpMonPipe},
        {kCmdMapPipeToggle, A::MapPipeToggle, 0, kResHelpMapPipe},
        {432, A::PostToCurrent, 225, kResHelpLogFile},
        {kCmdSendFileCurrent, A::PostToCurrent, 107, kResHelpSendFile},
        {438, A::PostToCurrent, 292, kResHelpCopyBlock},
        {443, A::PostToCurrent, 145, kResHelpCopyClip},
        {444, A::PostToCurrent, 496, kResHelpCopyQuote},
        {437, A::PostToCurrent, 826, kResHelpBoxRead},
        {439, A::PostToCurrent, 826, kResHelpBoxRead},
        {kCmdPhrasesCurrent, A::PostToCurrent, 314, kResHelpPhrases},
        {447, A::PostToCurrent, 945, kResHelpSendPassSys},
        {448, A::PostToCurrent, 944, kResHelpSendPassUser},
        {572, A::PostToCurrent, 572, kResHelpFontLarger},
        {kCmdStartQspy, A::StartQspy, 0, kResHelpQspy},
        {442, A::StartQspy, 0, kResHelpQspy},
        {kCmdMapViewer, A::MapViewer, 0, kResHelpMap},
        {538, A::MapViewer, 0, kResHelpMap},
        {kCmdHelpViewer, A::HelpViewer, 0, kResHelpViewer},
        {374, A::HelpViewer, 0, kResHelpViewer},
        {375, A::HelpViewer, 0, kResHelpViewer},
        {kCmdHelpTopic, A::HelpTopic, 0, kResHelpTopic},
        {218, A::SevenPlusGen, 0, kResHelp7PlusGen},
        {kCmdSevenPlusGen, A::SevenPlusGen, 0, kResHelp7PlusGen},
        {kCmdSevenPlusInfo, A::SevenPlusInfo, 0, kResHelp7PlusInfo},
        {922, A::SevenPlusInfo, 0, kResHelp7PlusInfo},
        {kCmdSoundDialog, A::SoundDialog, 0, 0},
        {kCmdCaptureSettings, A::CaptureSettings, 0, 0},
        {kCmdConnectTexts, A::ConnectTexts, 0, 0},
        {kCmdPhraseEditor, A::PhraseEditor, 0, 0},
        {kCmdRemoteSettings, A::RemoteSettings, 0, 0},
        {kCmdPollingTimes, A::PollingTimes, 0, kResHelpXHost},
        {kCmdSessionStatusLine, A::SessionStatusLine, 0, 0},
        {kCmdGraphSettings, A::GraphSettings, 0, kResHelpPulsSettings},
        {kCmdMailManagerMenu, A::MailManager, 0, kResHelpMailManager},
        {924, A::MailManager, 0, kResHelpMailManager},
        {111, A::UserList, 0, kResHelpUserList},
        {430, A::UserList, 0, kResHelpUserList},
        {445, A::BoxList, 0, kResHelpBoxList},
        {549, A::BoxList, 0, kResHelpBoxList},
        {573, A::PostToCurrent, 573, kResHelpFontSmaller},
    };
    for (int ch = 1; ch <= 10; ++ch) {
        t.push_back({ChannelButtonCommand(ch), A::ShowSession, ch, kResHelpSessionShow});
        t.push_back({kShowIds[ch - 1], A::ShowSession, ch, kResHelpSessionShow});
        t.push_back({kHideIds[ch - 1], A::HideSession, ch, kResHelpSessionHide});
        t.push_back({kCmdRefreshSession + ch, A::RefreshSession, ch, kResHelpSessionClear});
    }
    // The settings dialogs; those without a help text of their own show
    // their caption as help (SettingsDialogs).
    const std::pair<int, int> forms[] = {
        {kCmdSpySettings, kResHelpMonPipeSettings},
        {kCmdMapSettings, kResHelpMapSettings},
        {kCmdPicSettings, kResHelpPicViewer},
        {kCmdHtmlSettings, kResHelpHtmlBrowser},
        {kCmdWindowPositions, kResHelpWindowPos},
        {kCmdBottomLineSettings, kResHelpBottomLine},
        {kCmdAutoQrg, kResHelpAutoQrg},
        {kCmdToolBarSettings, 0},
        {kCmdMailBakeSettings, 0},
        {kCmdInfoBoxSettings, 0},
        {kCmdQrvSettings, 0},
        {kCmdBoxReaderSettings, 0},
        {kCmdQuoteSettings, 0},
        {kCmdParserSettings, 0},
        {kCmdMailSaveSettings, 0},
        {kCmdInputSettings, 0},
        {kCmdMheardSettings, 0},
        {kCmdPasswordSettings, 0},
        {kCmdMultiPortSettings, 0},
        {kCmdColourSettings, 0},
        {kCmdClientClick, 0},
        {kCmdSessionSettings, 0},
        {kCmdBufferSettings, 0},
        {kCmdButton3Settings, 0},
    };
    for (auto [id, help] : forms) t.push_back({id, A::SettingsForm, 0, help});
    t.push_back({kEdCmdOpenId, A::ForwardEditor, 0, kResHelpEditorOpen});
    t.push_back({kCmdLogbookMenu, A::InfoView, 0, kResHelpLogbook});
    t.push_back({kCmdLogbook, A::InfoView, 0, kResHelpLogbook});
    t.push_back({kCmdHostmodeHelp, A::InfoView, 0, kResHelpHostmodeHelp});
    t.push_back({kCmdNotice, A::InfoView, 0, 0});
    t.push_back({kCmdProgramInfo, A::ProgramInfo, 0, 0});
    t.push_back({kCmdMainInfo, A::ProgramInfo, 0, 0});
    t.push_back({kCmdAnswerLog, A::AnswerLog, 0, kResHelpClipboard});
    t.push_back({kCmdStatusLog, A::StatusLog, 0, 0});
    t.push_back({kCmdTncIniFile, A::TncIniFile, 0, kResHelpTncIniFile});
    t.push_back({kCmdReconnect, A::Reconnect, 0, kResHelpReconnect});
    const std::pair<int, int> helpOnly[] = {
        {486, kResHelpMenuProgram},  {115, kResHelpMenuLists},    {487, kResHelpMenuSettings},
        {2100, kResHelpMenuWindows}, {2130, kResHelpMenuMheard},  {120, kResHelpMenuEditor},
        {2101, kResHelpMenuSession}, {2102, kResHelpMenuSession}, {2103, kResHelpMenuSession},
        {2104, kResHelpMenuSession}, {2105, kResHelpMenuSession}, {2106, kResHelpMenuSession},
        {2109, kResHelpMenuSession}, {2112, kResHelpMenuSession}, {2115, kResHelpMenuSession},
        {2118, kResHelpMenuSession}, {190, kResHelpMenuTnc},      {488, kResHelpMenuTools},
        {210, kResHelpMenuHelp},     {142, kResHelpMenuMap},
    };
    for (auto [id, help] : helpOnly) t.push_back({id, A::None, 0, help});
    std::sort(t.begin(), t.end(),
              [](const CtrlCommand& a, const CtrlCommand& b) { return a.id < b.id; });
    return t;
}

const std::vector<CtrlCommand>& Table() {
    static const std::vector<CtrlCommand> t = BuildTable();
    return t;
}

}  // namespace

const CtrlCommand* FindCtrlCommand(int id) {
    const auto& t = Table();
    auto it = std::lower_bound(t.begin(), t.end(), id,
                               [](const CtrlCommand& c, int v) { return c.id < v; });
    return it != t.end() && it->id == id ? &*it : nullptr;
}

std::span<const CtrlCommand> CtrlCommands() {
    return Table();
}

int ShowSessionCommand(int channel) {
    return channel >= 1 && channel <= 10 ? kShowIds[channel - 1] : 0;
}
int HideSessionCommand(int channel) {
    return channel >= 1 && channel <= 10 ? kHideIds[channel - 1] : 0;
}

}  // namespace qv
