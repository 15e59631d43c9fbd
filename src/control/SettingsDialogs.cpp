/*
 * Describes the settings dialogs as data: an entry in Forms() joins a command to a title, a span
 * of rows and, where plain rows are not enough, load and store hooks. Callers find a form by
 * command, hold its values in a FormValues indexed like the rows, and ask the other functions for
 * labels, extra buttons and file choosers. The hooks move data between those values and the shared
 * settings of Cfg(). AfterStore reads the settings, so it belongs after the store. Tables and form
 * list live as long as the program, which keeps the spans and pointers handed out valid.
 */
#include "control/SettingsDialogs.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "config/Settings.h"
#include "control/ControlLayout.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/ConnectList.h"
#include "display/TextBuffer.h"

namespace qv {

namespace {

// ---- choices (stored numbers of the settings, their texts in the block) ----
constexpr int P = kResFormPort;
// The two radio buttons: the COM port or the pipe.
constexpr int kPortModeCom = 509, kPortModePipe = 513;
constexpr FieldChoice kPortModes[] = {{kPortModeCom, P + 1}, {kPortModePipe, P + 2}};
// The first number of a pair is what the settings hold and the second is its text, so the first
// must not be renumbered. The two need not run in step: the sixth choice is stored as 533 while
// its text simply follows at P + 15.
constexpr FieldChoice kBauds[] = {{516, P + 10}, {517, P + 11}, {518, P + 12},
                                  {519, P + 13}, {520, P + 14}, {533, P + 15}};
constexpr FieldChoice kDataBits[] = {{521, P + 16}, {522, P + 17}};
constexpr FieldChoice kParities[] = {{523, P + 18}, {524, P + 19}, {525, P + 20}};
constexpr FieldChoice kStopBits[] = {{526, P + 21}, {527, P + 22}};
constexpr FieldChoice kHandshakes[] = {{760, P + 23}, {761, P + 24}};
// These two rules tie a row to the value of the "@PortMode" row, so a row follows either the COM
// port (509) or the pipe (513).
constexpr EnableRule kWithPort{"@PortMode", kPortModeCom};
constexpr EnableRule kWithPipe{"@PortMode", kPortModePipe};

// A key that starts with "@" is filled by the form's load hook, here LoadPort. UsePortSettings has
// no rule because it counts in both modes: AfterStore reads it to decide whether the port is
// reopened.
constexpr FormRow kPortRows[] = {
    ChoiceRow("@PortMode", P + 3, kPortModes),
    SpinRow("SerPortNr", P + 4, 1, 8, kWithPort),
    TextRow("SerDevName", P + 5, kWithPort),
    ChoiceRow("SerBaud", P + 6, kBauds, kWithPort),
    ChoiceRow("SerDataBits", P + 7, kDataBits, kWithPort),
    ChoiceRow("SerParity", P + 8, kParities, kWithPort),
    ChoiceRow("SerStopBits", P + 9, kStopBits, kWithPort),
    ChoiceRow("SerHandshake", P + 25, kHandshakes, kWithPort),
    CheckRow("SerInitPort", P + 26, kWithPort),
    TextRow("TncPipeName", P + 27, kWithPipe),
    CheckRow("UsePortSettings", P + 28),
};

// The mode is not a setting of its own but is read from the port number: 0 gives 513, the pipe,
// and 1 to 8 give 509, the COM port.
void LoadPort(const SettingsForm& f, FormValues& v, int) {
    v[static_cast<size_t>(RowIndex(f, "@PortMode"))].number =
        Cfg().SerPortNr == 0 ? kPortModePipe : kPortModeCom;
}
// Choosing the pipe stores port number 0.
void StorePort(const SettingsForm& f, const FormValues& v, int) {
    // The spin row can't produce 0, as its range starts at 1, so the pipe has to be written here.
    // The 0 lasts only if the SerPortNr row is not written after this hook. For the COM port
    // nothing is done and the row's own number stands.
    if (v[static_cast<size_t>(RowIndex(f, "@PortMode"))].number == kPortModePipe)
        Cfg().SerPortNr = 0;
}

constexpr int B = kResFormBuffers;
constexpr FieldChoice kOnOff[] = {{1, B + 2}, {0, B + 3}};
// PageBuffers clamps to the same limits as the spin rows, so a size typed outside them is not
// stored.
constexpr int kBufLow = 50, kBufHigh = 10000;
// The page stops at 9 because two neighbouring channels are shown at a time: page 9 shows channels
// 9 and 10. Both size rows use the text B + 9, and RowLabel adds the channel number. Rows may be
// added freely, since the hidden values are placed by the size of this table.
constexpr FormRow kBufferRows[] = {
    CheckRow("BlockScroll", B + 1),
    ChoiceRow("FixCrsrFlg", B + 4, kOnOff),
    SpinRow("FixCrsrLines", B + 5, 1, 50, {"FixCrsrFlg", 1}),
    SpinRow("MonBufSize", B + 6, kBufLow, kBufHigh),
    SpinRow("ChannelAnz", B + 7, 1, 10),
    SpinRow("@BufPage", B + 8, 1, 9),
    SpinRow("@BufA", B + 9, kBufLow, kBufHigh),
    SpinRow("@BufB", B + 9, kBufLow, kBufHigh),
};
// Past the rows the values hold the sizes of channels 1..10 and the page
// they were last shown at.
constexpr size_t kBufSizes = std::size(kBufferRows);
// With the eight rows above, the sizes of channels 1 to 10 are at indices 8 to 17 and the shown
// page is at 18.
constexpr size_t kBufShownPage = kBufSizes + 10;

// The key must belong to the form, since callers use the result as an index without checking it.
size_t Row(const SettingsForm& f, const char* key) {
    return static_cast<size_t>(RowIndex(f, key));
}

void LoadBuffers(const SettingsForm& f, FormValues& v, int) {
    // Has to come before the writes below, which go past the rows. The resize leaves the row
    // values already loaded in place.
    v.resize(kBufShownPage + 1);
    for (int ch = 1; ch <= 10; ++ch) v[kBufSizes + ch - 1].number = Cfg().BufSize[ch];
    v[Row(f, "@BufPage")].number = 1;
    // The form opens on page 1, so this must agree with @BufPage and with the pair loaded below;
    // PageBuffers uses it to know which channels that pair belongs to.
    v[kBufShownPage].number = 1;
    v[Row(f, "@BufA")].number = v[kBufSizes].number;
    v[Row(f, "@BufB")].number = v[kBufSizes + 1].number;
}
// The pair on show goes back into the sizes, the chosen pair comes up.
void PageBuffers(const SettingsForm& f, FormValues& v) {
    // Values that never went through LoadBuffers have no hidden part, and there is nothing to
    // page.
    if (v.size() <= kBufShownPage) return;
    // The old page is used for saving, as @BufPage already holds the new one. Going from page 1 to
    // 4 writes @BufA and @BufB to channels 1 and 2, then brings up channels 4 and 5.
    const auto keep = static_cast<size_t>(std::clamp<int64_t>(v[kBufShownPage].number, 1, 9));
    v[kBufSizes + keep - 1].number =
        std::clamp<int64_t>(v[Row(f, "@BufA")].number, kBufLow, kBufHigh);
    // Both sizes are saved before the new pair is read. From page 1 to 2 channel 2 is in both
    // pairs, and reading first would bring up its old size.
    v[kBufSizes + keep].number = std::clamp<int64_t>(v[Row(f, "@BufB")].number, kBufLow, kBufHigh);
    const auto page = static_cast<size_t>(std::clamp<int64_t>(v[Row(f, "@BufPage")].number, 1, 9));
    // The clamped page is written back, so the row, its labels and the shown page agree even if a
    // number outside 1 to 9 was entered.
    v[Row(f, "@BufPage")].number = static_cast<int64_t>(page);
    v[kBufShownPage].number = static_cast<int64_t>(page);
    v[Row(f, "@BufA")].number = v[kBufSizes + page - 1].number;
    v[Row(f, "@BufB")].number = v[kBufSizes + page].number;
}
// The sizes take effect at the next start with the channel count; the block
// scrolling at once, in every open buffer.
void StoreBuffers(const SettingsForm& f, const FormValues& values, int) {
    // The pair on show may have been edited without a page change, so it is paged into the sizes
    // first. This works on a copy because the caller's values are const.
    FormValues v = values;
    PageBuffers(f, v);
    Settings& s = Cfg();
    // Without the hidden sizes the stored ones are left as they are.
    if (v.size() > kBufShownPage)
        for (int ch = 1; ch <= 10; ++ch)
            s.BufSize[ch] = static_cast<int32_t>(v[kBufSizes + ch - 1].number);
    // The loop starts at 0 and so takes in channel 0, which has no entry among the sizes above. It
    // reads the setting and not the form's value, so the BlockScroll row must already be stored
    // when this hook runs.
    for (int ch = 0; ch < SlotCount(); ++ch) ChannelBuffer(ch).blockScroll = s.BlockScroll ? 1 : 0;
}

constexpr int C = kResFormControl;
constexpr FieldChoice kTopModes[] = {{0, C + 1}, {1, C + 2}, {2, C + 3}};
constexpr FieldChoice kFlyModes[] = {{0, C + 7}, {1, C + 8}, {2, C + 9}};
constexpr FormRow kControlRows[] = {
    ChoiceRow("CtrlWndTopMode", C + 4, kTopModes),
    CheckRow("CtrlWndAutoSize", C + 5),
    CheckRow("CtrlWndDblClick", C + 6),
    ChoiceRow("FlyHelpMode", C + 10, kFlyModes),
    SpinRow("MaxButRowSize", C + 11, 1, 10),
};

constexpr int T = kResFormToolBar;
// Three rows, then a shown and a gap row for each button in slot order.
std::span<const FormRow> ToolBarRows() {
    // Built once, on the first call, because the keys are put together at run time from the button
    // names. Slot i has its shown row at index 3 + 2 * i and its gap row right after it, so slot 2
    // has rows 7 and 8.
    static const std::vector<FormRow> rows = [] {
        // The rows are given c_str() pointers into these strings, so the strings must outlive
        // them. A static array of fixed size never moves its elements, whereas a growing vector
        // could leave the pointers dangling.
        static std::array<std::string, 2 * kToolSlots> keys;
        std::vector<FormRow> r = {CheckRow("TaskBarActive", T + 1),
                                  CheckRow("ToolButtonSmall", T + 2),
                                  SpinRow("ToolBarSpace", T + 3, 0, 50)};
        for (int i = 0; i < kToolSlots; ++i) {
            keys[2 * i] = std::string("Tbact_") + kToolBar[i].key;
            keys[2 * i + 1] = std::string("Tbspc_") + kToolBar[i].key;
            // Each button has a text of its own from T + 10 on, in slot order; the gap rows share
            // the text T + 4. Reordering kToolBar therefore means reordering the texts too.
            r.push_back(CheckRow(keys[2 * i].c_str(), T + 10 + i));
            r.push_back(Beside(CheckRow(keys[2 * i + 1].c_str(), T + 4)));
        }
        return r;
    }();
    return rows;
}

constexpr int W = kResFormWinPos;
constexpr FormRow kWinPosRows[] = {CheckRow("ShowAllWinPos", W + 1)};
// These are the form's results and not a stored field: FormResults hands them out, and
// WindowPosAction turns the chosen one into an action.
constexpr FieldChoice kWinPosResults[] = {
    {kWinPosReRead, W + 2}, {kWinPosTile, W + 3}, {kWinPosStack, W + 4}, {kWinPosCascade, W + 5}};

constexpr int G = kResFormProgram;
constexpr FormRow kSpyRows[] = {
    TextRow("QspyFileName", G + 1),   TextRow("QspyParameter", G + 2),
    CheckRow("QspyAutoStart", G + 3), CheckRow("MonPipeActive", G + 4),
    CheckRow("MonWarnClose", G + 5),
};
// Uses the same five texts as the spy form, so a changed text in block G shows in both dialogs.
// Only the title differs, which is why the map form has its own caption in Forms().
constexpr FormRow kMapRows[] = {
    TextRow("MapExeFileName", G + 1), TextRow("MapParameter", G + 2),
    CheckRow("MapAutoStart", G + 3),  CheckRow("MapPipeActive", G + 4),
    CheckRow("MapWarnClose", G + 5),
};

constexpr int V = kResFormViewer;
constexpr FormRow kPicRows[] = {
    CheckRow("PicPipeActive", V + 1), CheckRow("PicExeCallbefore", V + 2),
    TextRow("PicExeFileName", V + 3), TextRow("PicExeParams", V + 4),
    TextRow("PicFileExt", V + 5),
};
// Shares the texts V + 2 to V + 5 with the picture form; V + 6 and V + 7 are used here alone.
constexpr FormRow kHtmlRows[] = {
    CheckRow("HtmlBrowseAutoBin", V + 6), CheckRow("HtmlBrowseGoText", V + 7),
    CheckRow("HtmlExeCallbefore", V + 2), TextRow("HtmlExeFileName", V + 3),
    TextRow("HtmlExeParams", V + 4),      TextRow("HtmlFileExt", V + 5),
};

constexpr int I = kResFormInputLine;
constexpr FormRow kInputRows[] = {
    CheckRow("TxIHistory", I + 1),      CheckRow("TxIAutoResize", I + 2),
    CheckRow("TxIEnterExit", I + 3),    CheckRow("TxIImmediateCR", I + 4),
    CheckRow("TxIMax80Columns", I + 5), SpinRow("TxIMaxColAnz", I + 6, 20, 254),
};

constexpr int Q = kResFormQuote;
constexpr FormRow kQuoteRows[] = {
    SpinRow("QuoteLen", Q + 1, 20, 250),
    CheckRow("QuoteCall", Q + 2),
    CheckRow("QuoteFloat", Q + 3),
    TextRow("QuotePrompt", Q + 4),
};

constexpr int R = kResFormBoxReader;
constexpr FormRow kBoxReaderRows[] = {
    CheckRow("BoxReadInfo", R + 1),        CheckRow("BoxReadExpand", R + 2),
    SpinRow("BoxReadLen", R + 3, 10, 250), CheckRow("BoxClearMark", R + 4),
    CheckRow("BoxResetCol", R + 5),        TextRow("BoxCmdRead", R + 6),
    TextRow("BoxCmdErase", R + 7),         TextRow("BoxCmdHeader", R + 8),
    TextRow("BoxCmdTransfer", R + 9),
};

constexpr int M = kResFormMailBake;
constexpr FormRow kMailBakeRows[] = {
    TextRow("MailBakeHdr", M + 1),    CheckRow("MailBakeBell", M + 2),
    CheckRow("MailBakeShow", M + 3),  CheckRow("MailBakeRstRd", M + 4),
    CheckRow("MailBakeRstBk", M + 5), SpinRow("MailBakeRstTmr", M + 6, 0, 9999),
};

constexpr int S = kResFormMailSave;
constexpr FieldChoice kSaveModes[] = {{0, S + 1}, {1, S + 2}, {2, S + 3}};
// These numbers start at 1, unlike the save modes above, which start at 0.
constexpr FieldChoice kScanTypes[] = {{1, S + 12}, {2, S + 13}, {3, S + 14}};
constexpr FormRow kMailSaveRows[] = {
    ChoiceRow("MmrSaveBlockMode", S + 4, kSaveModes),
    CheckRow("MmrSaveBlockHPFS", S + 5),
    TextRow("MmrSaveBlockPthP", S + 6),
    TextRow("MmrSaveBlockPthA", S + 7),
    TextRow("MmrSaveBlockExtP", S + 8),
    TextRow("MmrSaveBlockExtA", S + 9),
    TextRow("MmrPromptStart1", S + 10),
    TextRow("MmrPromptStart2", S + 11),
    ChoiceRow("MmrScanBoxTypes", S + 15, kScanTypes),
};

constexpr int F = kResFormInfoBoxes;
constexpr FormRow kInfoBoxRows[] = {
    CheckRow("InfFilSave", F + 1),        CheckRow("InfFilSend", F + 2),
    CheckRow("InfClipbrd", F + 3),        CheckRow("InfMonStatus", F + 4),
    CheckRow("InfSessStatus", F + 5),     CheckRow("InfPassiveQSO", F + 6),
    CheckRow("InfBlockSendAscii", F + 7), CheckRow("InfQSOnotFound", F + 8),
    CheckRow("DisplayRxTxStatus", F + 9),
};

constexpr int K = kResFormQrv;
constexpr int kCallLength = 13;
// Five pairs of a check and the call that goes with it. The check's text tells the pairs apart,
// while the five call fields share K + 8. The empty braces mean no enable rule, so a call can be
// entered while its check is off.
constexpr FormRow kQrvRows[] = {
    CheckRow("QrvTitl", K + 1), CheckRow("QrvBell", K + 2),
    CheckRow("QrvAct1", K + 3), Beside(TextRow("QrvCall1", K + 8, {}, kCallLength)),
    CheckRow("QrvAct2", K + 4), Beside(TextRow("QrvCall2", K + 8, {}, kCallLength)),
    CheckRow("QrvAct3", K + 5), Beside(TextRow("QrvCall3", K + 8, {}, kCallLength)),
    CheckRow("QrvAct4", K + 6), Beside(TextRow("QrvCall4", K + 8, {}, kCallLength)),
    CheckRow("QrvAct5", K + 7), Beside(TextRow("QrvCall5", K + 8, {}, kCallLength)),
};

constexpr int E = kResFormEcho;
constexpr FormRow kEchoRows[] = {
    CheckRow("TxtKpEcho", E + 1),
    CheckRow("CmdKpEcho", E + 2),
    CheckRow("SendEcho", E + 3),
};

constexpr int D = kResFormDetector;
// The second digipeater depends on "@MultiPort" being 1, a value that LoadDetector works out and
// the user can't set.
constexpr FormRow kDetectorRows[] = {
    TextRow("AQDdigi1", D + 1, {}, kCallLength),
    TextRow("AQDdigi2", D + 2, {"@MultiPort", 1}, kCallLength),
    CheckRow("AQDactive", D + 3),
    CheckRow("AQDnoSSID", D + 4),
    // Shown, never stored: what the heard list says of the TNC.
    ShownRow("@MultiPort", D + 5),
};
// Tests the stored AQDdigi2 and not the text in the form. The result is fixed when the form is
// loaded, as FormChanged does nothing for this form.
void LoadDetector(const SettingsForm& f, FormValues& v, int) {
    v[Row(f, "@MultiPort")].number =
        IsMultiPort(HeardHeadersNewestFirst(), Cfg().AQDdigi2.view()) ? 1 : 0;
}

constexpr int X = kResFormButton3;
constexpr FieldChoice kButton3[] = {{0, X + 1}, {1, X + 2}, {2, X + 3},
                                    {3, X + 4}, {4, X + 5}, {5, X + 6}};
// The monitor offers only the first two of the six actions, with the same numbers and texts.
constexpr FieldChoice kButton3Mon[] = {{0, X + 1}, {1, X + 2}};
constexpr FormRow kButton3Rows[] = {
    ChoiceRow("Button3Action", X + 7, kButton3),
    ChoiceRow("Button3MonAction", X + 8, kButton3Mon),
};

constexpr int A = kResFormGeneral;
constexpr FormRow kGeneralRows[] = {
    SpinRow("DlgTimeOut", A + 1, 1, 120),  CheckRow("DispCmd", A + 2),
    CheckRow("LogExpCR", A + 3),           CheckRow("CheckReconnect", A + 4),
    CheckRow("CheckBoxViaconnect", A + 5), CheckRow("ShowLinkReset", A + 6),
    CheckRow("TNCDateTime", A + 7),        CheckRow("SaveSessBuffer", A + 8),
    CheckRow("SaveMonBuffer", A + 9),      CheckRow("BackupIni", A + 10),
    CheckRow("AutoShutDown", A + 11),      CheckRow("Wait4TncEmpty", A + 12),
    CheckRow("RemoveTmpFiles", A + 13),
};

constexpr int N = kResFormSessions;
constexpr FormRow kSessionRows[] = {
    CheckRow("SessStatEnab", N + 1),          CheckRow("SessHorzScrl", N + 2),
    SpinRow("SessAutoClDel", N + 3, 0, 9999), CheckRow("AutoCloseCRes", N + 4),
    CheckRow("GlobalSessColor", N + 5),       CheckRow("GlobalSessFont", N + 6),
};

// Colour n has its text at L + 12 + n, so -2 is at L + 10 and 15 at L + 27. The colours 0 and 7
// are not offered, which is why the list skips L + 12 and L + 19.
constexpr int L = kResFormColours;
// The colour indices -2..15, their names from + 10.
constexpr FieldChoice kColours[] = {
    {-2, L + 10}, {-1, L + 11}, {1, L + 13},  {2, L + 14},  {3, L + 15},  {4, L + 16},
    {5, L + 17},  {6, L + 18},  {8, L + 20},  {9, L + 21},  {10, L + 22}, {11, L + 23},
    {12, L + 24}, {13, L + 25}, {14, L + 26}, {15, L + 27},
};
constexpr FormRow kColourRows[] = {
    ChoiceRow("CtrlColButDef", L + 1, kColours),
    ChoiceRow("CtrlColButNew", L + 2, kColours),
    ChoiceRow("CtrlForeColBott", L + 3, kColours),
    ChoiceRow("CtrlBackColBott", L + 4, kColours),
};

constexpr int Y = kResFormParser;
constexpr FormRow kParserRows[] = {
    CheckRow("ParseTnnViaCon", Y + 1),  SpinRow("ParseTnnViaRow", Y + 2, 1, 99),
    CheckRow("ParseTnnUse1st", Y + 3),  TextRow("ParseTnnConStr", Y + 4),
    TextRow("ParseTnnReConStr", Y + 5), TextRow("BoxCallPrefix", Y + 6),
    TextRow("BoxDefaultPrompt", Y + 7),
};

constexpr int H = kResFormMheard;
constexpr FormRow kMheardRows[] = {
    CheckRow("MhdActive", H + 1),        CheckRow("MhdDispTime", H + 2),
    CheckRow("MhdScrollBar", H + 3),     CheckRow("MhdSortFrames", H + 4),
    SpinRow("MhdTimer", H + 5, 1, 9999),
};

constexpr int Z = kResFormPasswords;
constexpr FormRow kPasswordRows[] = {
    CheckRow("PassRndFill", Z + 1),
    CheckRow("PassDieBoxNew", Z + 2),
    TextRow("PassRndChr", Z + 3),
};

constexpr int U = kResFormMultiPort;
// TNC3MultiPort is a stored setting, apart from the detector form's "@MultiPort", which is
// computed from the heard list.
constexpr FormRow kMultiPortRows[] = {
    CheckRow("TNC3MultiPort", U + 1),
    CheckRow("TNC3ButtonPNr", U + 2),
    CheckRow("TNC3CreatePNr", U + 3),
    CheckRow("ShowPort0Connect", U + 4),
};

// An entry gives the command, the title text, the rows and then the optional load and store hooks.
// Where a block's first text serves as the title the block's base is used; the map, picture and
// HTML forms share blocks and so name their captions. The list is built on the first call and not
// changed afterwards.
const std::vector<SettingsForm>& Forms() {
    static const std::vector<SettingsForm> forms = {
        {kCmdPortSettings, P, kPortRows, LoadPort, StorePort},
        {kCmdBufferSettings, B, kBufferRows, LoadBuffers, StoreBuffers},
        {kCmdBottomLineSettings, C, kControlRows},
        {kCmdToolBarSettings, T, ToolBarRows()},
        {kCmdWindowPositions, W, kWinPosRows},
        {kCmdSpySettings, G, kSpyRows},
        {kCmdMapSettings, kResMapSettingsCaption, kMapRows},
        {kCmdPicSettings, kResPicViewerCaption, kPicRows},
        {kCmdHtmlSettings, kResHtmlBrowserCaption, kHtmlRows},
        {kCmdInputSettings, I, kInputRows},
        {kCmdQuoteSettings, Q, kQuoteRows},
        {kCmdBoxReaderSettings, R, kBoxReaderRows},
        {kCmdMailBakeSettings, M, kMailBakeRows},
        {kCmdMailSaveSettings, S, kMailSaveRows},
        {kCmdInfoBoxSettings, F, kInfoBoxRows},
        {kCmdQrvSettings, K, kQrvRows},
        {kCmdEchoDialog, E, kEchoRows},
        {kCmdAutoQrg, D, kDetectorRows, LoadDetector},
        {kCmdButton3Settings, X, kButton3Rows},
        {kCmdClientClick, A, kGeneralRows},
        {kCmdSessionSettings, N, kSessionRows},
        {kCmdColourSettings, L, kColourRows},
        {kCmdParserSettings, Y, kParserRows},
        {kCmdMheardSettings, H, kMheardRows},
        {kCmdPasswordSettings, Z, kPasswordRows},
        {kCmdMultiPortSettings, U, kMultiPortRows},
    };
    return forms;
}

}  // namespace

std::span<const SettingsForm> SettingsForms() {
    return Forms();
}

// The first entry with the command wins, so a command must appear only once in Forms(). An unknown
// command gives nullptr, which the caller has to check for.
const SettingsForm* FindSettingsForm(int command) {
    for (const SettingsForm& f : Forms())
        if (f.command == command) return &f;
    return nullptr;
}

// Only the echo form uses element: its title is a format that takes the number. Other titles are
// returned as they are. The formatted title is cut at 159 characters.
std::string FormTitle(const SettingsForm& form, int element) {
    if (form.command != kCmdEchoDialog) return ResString(form.title);
    char buf[160];
    std::snprintf(buf, sizeof buf, ResString(form.title), element);
    return buf;
}

std::string RowLabel(const SettingsForm& form, const FormValues& values, size_t row) {
    if (row >= form.rows.size()) return {};
    const std::string_view key = form.rows[row].key;
    if (form.command == kCmdBufferSettings && (key == "@BufA" || key == "@BufB")) {
        // The number comes from the current page, so the labels must be asked for again after a
        // page change. On page 3 the rows are numbered 3 and 4.
        const int page = static_cast<int>(values[Row(form, "@BufPage")].number);
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s %d", ResString(form.rows[row].text),
                      page + (key == "@BufB" ? 1 : 0));
        return buf;
    }
    return ResString(form.rows[row].text);
}

// Must be called after the row's new value is in values, since PageBuffers reads the chosen page
// from there. Changes to other rows need no follow-up.
void FormChanged(const SettingsForm& form, FormValues& values, size_t row) {
    if (form.command == kCmdBufferSettings && row == Row(form, "@BufPage"))
        PageBuffers(form, values);
}

// Tells whether a row names a program that can be picked from a file chooser, and if so fills in
// the title and mask. On false, browse is left untouched.
bool RowBrowses(const SettingsForm& form, size_t row, BrowseChoice& browse) {
    struct Browse {
        int command;
        const char* key;
        int caption;       // the program's name in the title: a text, or
        const char* name;  // a name
    };
    static const Browse kBrowse[] = {
        {kCmdSpySettings, "QspyFileName", 0, "SPY"},
        {kCmdMapSettings, "MapExeFileName", 0, "QV2MAP"},
        {kCmdPicSettings, "PicExeFileName", kResPicViewerCaption, nullptr},
        {kCmdHtmlSettings, "HtmlExeFileName", kResHtmlBrowserCaption, nullptr},
    };
    if (row >= form.rows.size()) return false;
    for (const Browse& b : kBrowse) {
        // Both the form and the key must match; other text rows, such as the parameters, get no
        // chooser.
        if (b.command != form.command || std::string_view(b.key) != form.rows[row].key) continue;
        char buf[160];
        // A fixed name is used as it stands, otherwise the caption's text is looked up, so an
        // entry needs one of the two.
        std::snprintf(buf, sizeof buf, ResString(kResChooseProgram),
                      b.name ? b.name : ResString(b.caption));
        browse.title = buf;
        // Programs here carry no ".EXE": the chooser shows every file.
        browse.mask = "*";
        return true;
    }
    return false;
}

// A result that is none of the four buttons gives None, so the caller can pass on whatever the
// dialog returned.
WinPosAction WindowPosAction(int result) {
    switch (result) {
        case kWinPosReRead:
            return WinPosAction::ReRead;
        case kWinPosTile:
            return WinPosAction::Tile;
        case kWinPosStack:
            return WinPosAction::Stack;
        case kWinPosCascade:
            return WinPosAction::Cascade;
        default:
            return WinPosAction::None;
    }
}

// Only the three arranging actions have a type: kWinPosStack becomes Stack and then 2. ReRead and
// None both give 0, so the caller must tell them apart by the action itself.
int ArrangeTypeOf(WinPosAction a) {
    switch (a) {
        case WinPosAction::Tile:
            return 1;
        case WinPosAction::Stack:
            return 2;
        case WinPosAction::Cascade:
            return 3;
        default:
            return 0;
    }
}

// An empty span means the form has no result buttons of its own.
std::span<const FieldChoice> FormResults(const SettingsForm& form) {
    if (form.command == kCmdWindowPositions) return kWinPosResults;
    return {};
}

AfterForm AfterStore(const SettingsForm& form) {
    switch (form.command) {
        case kCmdPortSettings:
            // Reads the setting as just stored, so ticking UsePortSettings reopens the port at
            // once and clearing it leaves the port alone.
            return Cfg().UsePortSettings ? AfterForm::ReopenPort : AfterForm::Nothing;
        case kCmdToolBarSettings:
            return AfterForm::RebuildToolBar;
        case kCmdBottomLineSettings:
            return AfterForm::RedrawAndTitle;
        case kCmdColourSettings:
        case kCmdInfoBoxSettings:
            return AfterForm::Redraw;
        default:
            return AfterForm::Nothing;
    }
}

bool RefreshAutoQrg() {
    const Settings& s = Cfg();
    const std::vector<std::string> heard = HeardHeadersNewestFirst();
    // Port nodes are stored only while the detector is active, but the multi-port answer is given
    // either way. As s refers to the live settings, AQDdigi2 is read below as it stands after this
    // call.
    if (s.AQDactive) StorePortNodes(heard, s.AQDnoSSID != 0);
    return IsMultiPort(heard, s.AQDdigi2.view());
}

}  // namespace qv
