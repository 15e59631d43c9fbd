// The settings dialogs' logic: what OK stores and Cancel keeps for every
// dialog, through a save and a fresh read, and the behaviours beyond storing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "config/IniFile.h"
#include "config/Settings.h"
#include "control/ControlLayout.h"
#include "control/InfoDialogs.h"
#include "control/SettingsDialogs.h"
#include "core/ChannelTable.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "display/TextBuffer.h"
#include "support/Fakes.h"

namespace qv::test {
namespace {

// Without QV_SOURCE_DIR the path is relative to the working directory: "QV_N001" becomes
// "../resources/QV_N001.txt", which fits a run from a directory directly below the source tree.
std::string Catalogue(const char* name) {
    const char* src = std::getenv("QV_SOURCE_DIR");
    return std::string(src ? src : "..") + "/resources/" + name + ".txt";
}

// Settings, channel table and resource texts are reached through global functions, so SetUp puts
// all three back before each test; otherwise a value stored by one test would be the starting
// value of the next. The argument 5 is one more than ChannelAnz() then reports: the buffer test
// expects 4.
class SettingsDialogs : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        // The English catalogue is needed by the tests that compare titles literally, so a failed
        // load ends the test here instead of producing misleading text mismatches later.
        ASSERT_TRUE(LoadResourceCatalogueFile(Catalogue("QV_N001")));
    }
    FakeEnv env;
    TempDir dir;
};

// A value the row does not hold now and that its limits allow.
FieldValue Changed(const FormRow& row, const FieldValue& now, size_t index) {
    // Starting from a copy keeps the member that the row's kind does not use, so the caller can
    // compare number and text for every row without asking for its kind.
    FieldValue v = now;
    switch (row.kind) {
        case FieldKind::Check:
            v.number = now.number ? 0 : 1;
            break;
        case FieldKind::Spin:
            // Takes the low limit, or the next number when the row already stands there: with low
            // 1, a 7 becomes 1 and a 1 becomes 2. The row must therefore allow at least two
            // numbers.
            v.number = now.number == row.low ? row.low + 1 : row.low;
            break;
        case FieldKind::Choice:
            // The first choice with another value wins. A row with no other choice comes back
            // unchanged, which the caller reports as "did not change".
            for (const FieldChoice& c : row.choices)
                if (c.value != now.number) {
                    v.number = c.value;
                    // Leaves only the loop over the choices; the break after it leaves the switch.
                    break;
                }
            break;
        case FieldKind::Text:
            // The row index makes the texts differ within a form, "Z4" for row 4 and "Z5" for row
            // 5, so two rows stored in each other's setting would show up. The text is kept short
            // to fit narrow length limits.
            v.text = "Z" + std::to_string(index);
            break;
    }
    return v;
}

// Each form goes through load, edit, a second load for Cancel, store, write, reset, read and a
// last load. Driving this from SettingsForms() means a newly added form is covered without
// touching the test.
TEST_F(SettingsDialogs, EveryDialogStoresOnOkKeepsOnCancelAndSurvivesSaveAndRestart) {
    const std::string ini = dir.File("QVLK.INI");
    for (const SettingsForm& form : SettingsForms()) {
        SCOPED_TRACE(form.command);
        // The echo form is loaded for one channel. Channel 3 has all its rows, while element 0,
        // the monitor, lacks the first one and would fail the RowPresent check below.
        const int element = form.command == kCmdEchoDialog ? 3 : 0;
        // Drops what the previous form stored, so that "before" holds defaults for every form,
        // whatever their order.
        SetDefaults(1280, 1024);
        const FormValues before = LoadForm(form, element);
        // Value i belongs to row i. A form may carry more values than rows, so only the lower
        // bound is required and the loops run over the rows.
        ASSERT_EQ(before.size() >= form.rows.size(), true);
        FormValues edited = before;
        for (size_t i = 0; i < form.rows.size(); ++i) {
            ASSERT_TRUE(RowPresent(form.rows[i], element)) << form.rows[i].key;
            if (form.rows[i].key[0] == '@') continue;  // the behaviours' tests below
            edited[i] = Changed(form.rows[i], before[i], i);
        }
        // Cancel: the edited values are dropped.
        const FormValues cancelled = LoadForm(form, element);
        // Cancel is simply the absence of StoreForm. The second load proves that LoadForm hands
        // out values whose editing does not reach the settings.
        for (size_t i = 0; i < form.rows.size(); ++i) {
            EXPECT_EQ(cancelled[i].number, before[i].number) << form.rows[i].key;
            EXPECT_EQ(cancelled[i].text, before[i].text) << form.rows[i].key;
        }
        StoreForm(form, edited, element);
        WriteIni(ini);
        // Without this reset the stored values would still be in memory, and a key missing from
        // the written file would go unnoticed.
        SetDefaults(1280, 1024);
        ASSERT_TRUE(ReadIni(ini));
        const FormValues after = LoadForm(form, element);
        for (size_t i = 0; i < form.rows.size(); ++i) {
            if (form.rows[i].key[0] == '@') continue;
            EXPECT_EQ(after[i].number, edited[i].number) << form.rows[i].key;
            EXPECT_EQ(after[i].text, edited[i].text) << form.rows[i].key;
            // Guards the two checks above against passing emptily: if Changed returned the old
            // value, they would hold even for a row that is never stored. A row counts as
            // unchanged only when number and text both match.
            EXPECT_NE(after[i].number == before[i].number && after[i].text == before[i].text, true)
                << form.rows[i].key << " did not change";
        }
    }
}

// The values reach the fields that the rest of the program reads.
TEST_F(SettingsDialogs, StoredValuesReachTheProgramsSettings) {
    // The field is read through a function pointer made from a lambda without captures, so one
    // table can cover members of different types, widened to int64_t.
    struct Case {
        int command;
        const char* key;
        int64_t value;
        int64_t (*field)(const Settings&);
    } cases[] = {
        {kCmdInputSettings, "TxIMaxColAnz", 60,
         [](const Settings& s) -> int64_t { return s.TxIMaxColAnz; }},
        {kCmdBottomLineSettings, "FlyHelpMode", 1,
         [](const Settings& s) -> int64_t { return s.FlyHelpMode; }},
        {kCmdToolBarSettings, "Tbspc_GOAWAY", 1,
         [](const Settings& s) -> int64_t { return s.Tbspc_GOAWAY; }},
        {kCmdQrvSettings, "QrvAct4", 1, [](const Settings& s) -> int64_t { return s.QrvAct4; }},
        {kCmdBufferSettings, "MonBufSize", 900,
         [](const Settings& s) -> int64_t { return s.BufSize[0]; }},
        {kCmdButton3Settings, "Button3Action", 5,
         [](const Settings& s) -> int64_t { return s.Button3Action; }},
        {kCmdColourSettings, "CtrlBackColBott", -2,
         [](const Settings& s) -> int64_t { return s.CtrlBackColBott; }},
        {kCmdMailSaveSettings, "MmrSaveBlockMode", 0,
         [](const Settings& s) -> int64_t { return s.MmrSaveBlockMode; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SettingsForm* form = FindSettingsForm(c.command);
        ASSERT_NE(form, nullptr);
        FormValues v = LoadForm(*form);
        v[static_cast<size_t>(RowIndex(*form, c.key))].number = c.value;
        StoreForm(*form, v);
        // Reads the settings member directly and not through LoadForm, so a row that loads and
        // stores the same wrong member is caught. The key need not match the member: "MonBufSize"
        // has to land in BufSize[0].
        EXPECT_EQ(c.field(Cfg()), c.value);
    }
}

// The limits are applied by StoreForm: the form values may hold anything, and only what arrives in
// Cfg() is checked. The values must be loaded anew for each form because their positions belong to
// that form's rows.
TEST_F(SettingsDialogs, ValuesAreHeldToTheirLimitsAndLengths) {
    const SettingsForm& input = *FindSettingsForm(kCmdInputSettings);
    FormValues v = LoadForm(input);
    v[static_cast<size_t>(RowIndex(input, "TxIMaxColAnz"))].number = 100000;
    StoreForm(input, v);
    // A number beyond the row's range is pulled to the nearest limit, here from 100000 to 254, and
    // not rejected as the unknown choice below is.
    EXPECT_EQ(Cfg().TxIMaxColAnz, 254);
    // A number that is none of the choices leaves the setting as it was.
    const SettingsForm& port = *FindSettingsForm(kCmdPortSettings);
    v = LoadForm(port);
    v[static_cast<size_t>(RowIndex(port, "SerBaud"))].number = 9600;
    StoreForm(port, v);
    // 518 is what SetDefaults put there; the 9600 is ignored, not rounded to a neighbouring
    // choice.
    EXPECT_EQ(Cfg().SerBaud, 518);
    // The detector's node names take 13 characters, the quote prompt its 10.
    const SettingsForm& det = *FindSettingsForm(kCmdAutoQrg);
    v = LoadForm(det);
    v[static_cast<size_t>(RowIndex(det, "AQDdigi1"))].text = "ABCDEFGHIJKLMNOP";
    StoreForm(det, v);
    // Sixteen letters go in, and the cut falls after M, the thirteenth.
    EXPECT_EQ(Cfg().AQDdigi1.str(), "ABCDEFGHIJKLM");
    const SettingsForm& quote = *FindSettingsForm(kCmdQuoteSettings);
    v = LoadForm(quote);
    v[static_cast<size_t>(RowIndex(quote, "QuotePrompt"))].text = std::string(30, 'q');
    StoreForm(quote, v);
    EXPECT_EQ(Cfg().QuotePrompt.str(), std::string(10, 'q'));
}

// Uses EXPECT inside the loops so that one run lists all missing texts, each with its catalogue
// and row key. Only a catalogue that fails to load stops the test.
TEST_F(SettingsDialogs, EveryTextOfEveryDialogIsInBothCatalogues) {
    for (const char* name : {"QV_N049", "QV_N001"}) {
        ASSERT_TRUE(LoadResourceCatalogueFile(Catalogue(name)));
        for (const SettingsForm& form : SettingsForms()) {
            EXPECT_TRUE(HasResString(form.title)) << name << " " << form.title;
            for (const FormRow& row : form.rows) {
                EXPECT_TRUE(HasResString(row.text)) << name << " " << row.key;
                for (const FieldChoice& c : row.choices)
                    EXPECT_TRUE(HasResString(c.text)) << name << " " << row.key << " " << c.value;
            }
            // The result texts belong to the form and not to a row, so the loop over the rows does
            // not reach them.
            for (const FieldChoice& r : FormResults(form))
                EXPECT_TRUE(HasResString(r.text)) << name << " " << r.value;
        }
    }
}

// "@PortMode" has no setting of its own: storing splits it into SerPortNr and PipeMode, and
// loading derives it from them again. The rows for the port number and the pipe name are enabled
// in turn, judged by the form values before anything is stored.
TEST_F(SettingsDialogs, PortDialogChoosesThePortOrThePipe) {
    const SettingsForm& f = *FindSettingsForm(kCmdPortSettings);
    const size_t mode = static_cast<size_t>(RowIndex(f, "@PortMode"));
    const size_t number = static_cast<size_t>(RowIndex(f, "SerPortNr"));
    const size_t pipe = static_cast<size_t>(RowIndex(f, "TncPipeName"));
    FormValues v = LoadForm(f);
    EXPECT_EQ(v[mode].number, 509);  // port 2
    EXPECT_TRUE(RowEnabled(f, v, number));
    EXPECT_FALSE(RowEnabled(f, v, pipe));
    v[mode].number = 513;
    EXPECT_FALSE(RowEnabled(f, v, number));
    EXPECT_TRUE(RowEnabled(f, v, pipe));
    StoreForm(f, v);
    // Choosing the pipe (513) stores port number 0, although the number row still held the old
    // port.
    EXPECT_EQ(Cfg().SerPortNr, 0);
    EXPECT_EQ(Cfg().PipeMode, 1);
    EXPECT_EQ(AfterStore(f), AfterForm::ReopenPort);
    // Back to a port: the spin button's number, which starts at 1.
    v = LoadForm(f);
    EXPECT_EQ(v[mode].number, 513);
    v[mode].number = 509;
    v[number].number = 3;
    // With this row at 0 the new port is still stored, but AfterStore no longer asks for the port
    // to be reopened.
    v[static_cast<size_t>(RowIndex(f, "UsePortSettings"))].number = 0;
    StoreForm(f, v);
    EXPECT_EQ(Cfg().SerPortNr, 3);
    EXPECT_EQ(Cfg().PipeMode, 0);
    EXPECT_EQ(AfterStore(f), AfterForm::Nothing);
}

// Two buffer rows serve all channels: "@BufA" shows the channel given by "@BufPage" and "@BufB"
// the one after it. Page 1 is channels 1 and 2, page 9 is channels 9 and 10.
TEST_F(SettingsDialogs, BufferDialogPagesThroughTheChannelsAndStoresForTheNextStart) {
    const SettingsForm& f = *FindSettingsForm(kCmdBufferSettings);
    const size_t page = static_cast<size_t>(RowIndex(f, "@BufPage"));
    const size_t a = static_cast<size_t>(RowIndex(f, "@BufA"));
    const size_t b = static_cast<size_t>(RowIndex(f, "@BufB"));
    FormValues v = LoadForm(f);
    EXPECT_EQ(v[a].number, 1500);
    EXPECT_EQ(v[b].number, 1000);
    EXPECT_EQ(RowLabel(f, v, b), std::string(ResString(kResFormBuffers + 9)) + " 2");
    v[a].number = 111;
    v[page].number = 9;
    // Needed after every page change: it keeps the sizes typed on the page being left and fills
    // both rows for the new one. Here 111 is put aside for channel 1 and the row shows 200.
    FormChanged(f, v, page);
    EXPECT_EQ(v[a].number, 200);  // channels 9 and 10
    EXPECT_EQ(RowLabel(f, v, b), std::string(ResString(kResFormBuffers + 9)) + " 10");
    v[b].number = 1010;
    v[page].number = 1;
    FormChanged(f, v, page);
    EXPECT_EQ(v[a].number, 111);  // kept while paging
    v[static_cast<size_t>(RowIndex(f, "ChannelAnz"))].number = 8;
    v[static_cast<size_t>(RowIndex(f, "BlockScroll"))].number = 0;
    // Set against the form's 0 beforehand, so the check below can see that StoreForm also changes
    // the live channel and not just the setting.
    ChannelBuffer(2).blockScroll = 1;
    StoreForm(f, v);
    EXPECT_EQ(Cfg().BufSize[1], 111);
    EXPECT_EQ(Cfg().BufSize[10], 1010);
    EXPECT_EQ(Cfg().ChannelAnz, 8);
    EXPECT_EQ(ChannelAnz(), 4);                  // the count in effect stays until the next start
    EXPECT_EQ(ChannelBuffer(2).blockScroll, 0);  // block scrolling at once
    // The line count is there only with the fixed cursor.
    const size_t lines = static_cast<size_t>(RowIndex(f, "FixCrsrLines"));
    // RowEnabled looks at the form values, so the line count row is disabled while editing,
    // without a store.
    v[static_cast<size_t>(RowIndex(f, "FixCrsrFlg"))].number = 0;
    EXPECT_FALSE(RowEnabled(f, v, lines));
}

// ToolBarHeight is derived and not a row to edit: StoreForm works it out again from the button
// size. The change to small buttons takes it from 6 + 34 = 40 to 6 + 22 = 28.
TEST_F(SettingsDialogs, ToolBarDialogRecomputesTheHeightAndRebuilds) {
    const SettingsForm& f = *FindSettingsForm(kCmdToolBarSettings);
    ASSERT_EQ(f.rows.size(), 3u + 2u * kToolSlots);
    EXPECT_EQ(Cfg().ToolBarHeight, 2 * 3 + 34);
    FormValues v = LoadForm(f);
    v[static_cast<size_t>(RowIndex(f, "ToolButtonSmall"))].number = 1;
    StoreForm(f, v);
    EXPECT_EQ(Cfg().ToolBarHeight, 2 * 3 + 22);
    EXPECT_EQ(AfterStore(f), AfterForm::RebuildToolBar);
}

TEST_F(SettingsDialogs, WindowPositionResultsChooseTheAction) {
    // The type cannot be computed from the result, since 706 is type 3 and 707 is type 2. Type 0
    // is shared by ReRead and None, so the action has to be checked as well.
    struct Case {
        int result;
        WinPosAction action;
        int type;
    } cases[] = {{704, WinPosAction::ReRead, 0}, {705, WinPosAction::Tile, 1},
                 {707, WinPosAction::Stack, 2},  {706, WinPosAction::Cascade, 3},
                 {1, WinPosAction::None, 0},     {0, WinPosAction::None, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPosAction(c.result), c.action) << c.result;
        EXPECT_EQ(ArrangeTypeOf(c.action), c.type) << c.result;
    }
    EXPECT_EQ(FormResults(*FindSettingsForm(kCmdWindowPositions)).size(), 4u);
}

TEST_F(SettingsDialogs, ProgramChoosersHaveTheirTitles) {
    struct Case {
        int command;
        const char* key;
        std::string title;
    } cases[] = {
        {kCmdSpySettings, "QspyFileName", "Choose the program for SPY"},
        {kCmdMapSettings, "MapExeFileName", "Choose the program for QV2MAP"},
        {kCmdPicSettings, "PicExeFileName", "Choose the program for Pic-Viewer"},
        {kCmdHtmlSettings, "HtmlExeFileName", "Choose the program for HTML-Browser"},
    };
    for (const Case& c : cases) {
        const SettingsForm& f = *FindSettingsForm(c.command);
        BrowseChoice browse;
        ASSERT_TRUE(RowBrowses(f, static_cast<size_t>(RowIndex(f, c.key)), browse)) << c.key;
        EXPECT_EQ(browse.title, c.title);
        EXPECT_EQ(browse.mask, "*");
        // The chooser belongs to the file name row alone; the row after it must refuse.
        EXPECT_FALSE(RowBrowses(f, static_cast<size_t>(RowIndex(f, c.key)) + 1, browse));
    }
    EXPECT_EQ(ResString(FindSettingsForm(kCmdMapSettings)->title),
              std::string("Locator map viewer"));
}

TEST_F(SettingsDialogs, EchoDialogEditsOneChannelAndTheMonitorsCommandEcho) {
    const SettingsForm& f = *FindSettingsForm(kCmdEchoDialog);
    EXPECT_EQ(FormTitle(f, 3), "Channel 3 - echo settings");
    FormValues v = LoadForm(f, 3);
    // Clears all rows of channel 3. That channel 2 keeps its 1 shows that the element number
    // selects the array entry being stored.
    for (FieldValue& x : v) x.number = 0;
    StoreForm(f, v, 3);
    EXPECT_EQ(Cfg().TxtKpEcho[3], 0);
    EXPECT_EQ(Cfg().CmdKpEcho[3], 0);
    EXPECT_EQ(Cfg().SendEcho[3], 0);
    EXPECT_EQ(Cfg().TxtKpEcho[2], 1);
    // The monitor has only the command echo (MonCmdKpEcho).
    EXPECT_FALSE(RowPresent(f.rows[0], 0));
    EXPECT_TRUE(RowPresent(f.rows[1], 0));
    v = LoadForm(f, 0);
    // Row 0 is absent for the monitor, yet the command echo stays at index 1: absent rows do not
    // shift the values.
    v[1].number = 0;
    StoreForm(f, v, 0);
    EXPECT_EQ(Cfg().CmdKpEcho[0], 0);
    EXPECT_EQ(Cfg().CmdKpEcho[1], 1);
}

// The multi-port row is disabled in any case, and its value is worked out by LoadForm from the
// detector's state. A name in AQDdigi2 is enough to turn it to 1 and to enable that name's row.
TEST_F(SettingsDialogs, DetectorShowsTheMultiPortStateWithoutStoringIt) {
    const SettingsForm& f = *FindSettingsForm(kCmdAutoQrg);
    FormValues v = LoadForm(f);
    const size_t multi = static_cast<size_t>(RowIndex(f, "@MultiPort"));
    const size_t digi2 = static_cast<size_t>(RowIndex(f, "AQDdigi2"));
    EXPECT_FALSE(RowEnabled(f, v, multi));
    EXPECT_EQ(v[multi].number, 0);  // nothing heard, no second node
    EXPECT_FALSE(RowEnabled(f, v, digi2));
    Cfg().AQDdigi2 = "DB0XYZ";
    // The earlier values are a copy, so the name written straight to Cfg() only shows after a new
    // load.
    v = LoadForm(f);
    EXPECT_EQ(v[multi].number, 1);
    EXPECT_TRUE(RowEnabled(f, v, digi2));
}

TEST_F(SettingsDialogs, ProgramInformationNamesThreeVersions) {
    const std::vector<std::string> lines = ProgramVersionTexts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string("QVLK.EXE: ") + kVersionText);
    // A result of 0 from rfind with start 0 means the line begins with this prefix; the version
    // behind it is left open.
    EXPECT_EQ(lines[1].rfind("QV_MMPM: ", 0), 0u);
    EXPECT_EQ(lines[2], "QV_N***: English (001)");
    InfoView v;
    ASSERT_TRUE(InfoViewOf(kCmdHostmodeHelp, v));
    EXPECT_EQ(v.path, "HOSTMODE.HLP");
    EXPECT_EQ(v.title, ResString(kResHostmodeHelpTitle));
    EXPECT_EQ(v.heading, ResString(kResHostmodeHelpHeading));
    // Reuses the same InfoView on purpose: the empty path shows that the file name from the help
    // view does not linger when a view carries its text directly.
    ASSERT_TRUE(InfoViewOf(kCmdNotice, v));
    EXPECT_TRUE(v.path.empty());
    EXPECT_FALSE(v.text.empty());
    EXPECT_FALSE(InfoViewOf(kCmdQuit, v));
}

}  // namespace
}  // namespace qv::test
