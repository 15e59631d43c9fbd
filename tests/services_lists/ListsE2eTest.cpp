// QVLK against the virtual TNC with station lists: a station whose user
// entry says "//D" is disconnected at once; a station's //NAME that plants
// "=N0OP" in its own entry does not take over N0OP's record; the mailbox's
// date challenge (logins at midnight of a leap day and in a year's last
// minute, both forms) and position challenge and the node's number
// challenge are answered by the session commands 944 and 945 and accepted,
// a login line with day 32 brings the failure box and sends nothing; mails
// of both header forms read from the mailbox are found in the channel's
// text and the mail manager; a mail announcement for us marks the box read
// button until 826 reads from the mailbox's list; and no file the run leaves
// behind holds a password.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/StartUp.h"
#include "config/Settings.h"
#include "control/BufferLines.h"
#include "control/CommandTable.h"
#include "control/MailManager.h"
#include "control/SessionCommands.h"
#include "core/ChannelTable.h"
#include "core/Env.h"
#include "core/MessageIds.h"
#include "display/SessionCommandIds.h"
#include "display/SessionNotice.h"
#include "display/TextBuffer.h"
#include "e2e_gui/E2eSetup.h"
#include "e2e_gui/RunningQvlk.h"
#include "gui/ControlWindow.h"
#include "gui/EngineOps.h"
#include "gui/GuiDriver.h"
#include "gui/GuiStartup.h"
#include "gui/MailManagerWindow.h"
#include "gui/QuitHost.h"
#include "gui/SessionWindow.h"
#include "link/FrameReceiver.h"
#include "services/lists/MailHeader.h"
#include "services/lists/MailSaveName.h"
#include "services/lists/OwnCall.h"
#include "services/lists/StationRecord.h"
#include "simharness/SimProcess.h"
#include "support/Fakes.h"

namespace qv {
namespace {

using test::WaitFor;

const char* kPositionSecret = "Qx7Secret9Kz";
const char* kNodeSecret = "48271";

// A DieBox password file (LF line ends, as the mailbox reads it); letters
// and digits only, since the mailbox splits command lines at ";".
std::string DateFile() {
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // The current form picks characters from the first 1620 bytes, which
    // must hold no line break (it would split the answer into two lines);
    // the older form reads lines: a long first line, then 40-character lines.
    std::string f;
    for (int line = 0; line < 70; ++line) {
        const int width = line == 0 ? 1640 : 40;
        for (int col = 0; col < width; ++col)
            f += kAlphabet[(line * 37 + col * 11 + line * col) % (sizeof kAlphabet - 1)];
        f += '\n';
    }
    return f;
}

bool ConnectedAndReady(int ch) {
    return Channels().slot[ch].link.LinkState != 0 && gui::ChannelAcceptsInput(ch);
}

void Command(int ch, int id) {
    Bus().Post(ChannelWindow(ch), WM_COMMAND, id, 0);
}

// The terminal sent a frame holding `text` after `since` (events go on).
bool SentAfter(sim::SimProcess& sim, const std::string& text, int64_t since, int ms = 10000) {
    return WaitFor(
        [&] {
            for (const auto& f : sim.Transcript("N0AAA"))
                if (f.ms > since && Contains(f.body, text)) return true;
            return false;
        },
        ms);
}

int64_t LastSent(sim::SimProcess& sim) {
    auto t = sim.Transcript("N0AAA");
    return t.empty() ? 0 : t.back().ms;
}

bool SawText(int ch, const std::string& text, int ms = 15000) {
    return WaitFor([&] { return Contains(BufferText(ch), text); }, ms);
}

size_t Occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

bool SawTimes(int ch, const std::string& text, size_t times, int ms = 15000) {
    return WaitFor([&] { return Occurrences(BufferText(ch), text) >= times; }, ms);
}

// The link is gone and the next connect counts as passive again.
bool LinkGone(int ch) {
    return WaitFor(
        [ch] {
            const ChannelSlot& s = Channels().slot[ch];
            return Contains(s.statusText.str(), "DISCONNECTED") && s.link.LinkState == 0 &&
                   s.ctextHold == 0;
        },
        15000);
}

TEST(ListsE2e, StationListsPasswordsAndMail) {
    test::TempDir secrets;  // the user's password file, outside the terminal's folder
    const std::string pwFile = secrets.File("N0BBS.PW");
    const std::string dateFile = DateFile();
    test::WriteFile(pwFile, dateFile);

    sim::SimProcess sim;
    ASSERT_TRUE(
        sim.Start("air bitrate=fast\ntnc N0AAA channels=4\n"
                  "station N0BBS mailbox password=" +
                  std::string(kPositionSecret) + " pwfile=" + pwFile +
                  "\nstation N0NOD node password=" + kNodeSecret +
                  "\nstation N0BAD station\nstation N0OWN station\nstation N0NEW station\n"
                  "station N0EVL station\nstation N0OP station\nstation N0FAK station\n"
                  "mail N0BBS to=../x from=N0EVL subject=Climbing form=1 bid=EVIL1 "
                  "number=9 text=\"up|and out\"\n"))
        << sim.Error();
    test::TempDir dir;
    WriteConfig(dir.path(), sim.SocketPath(),
                "PassRndFill=1\r\nCtxActive=1\r\nCtxFileName1=QVLK.CTX\r\n"
                "CtxFileName2=AWAY.CTX\r\n");
    test::WriteFile(dir.File("QVLK.USR"),
                    "=N0BAD\r\n!Bad Guy\r\n-//d\r\n\r\n"
                    "=N0MID\r\n!Mike Middle\r\n\r\n"
                    "=N0OP\r\n!Oscar Op\r\n\r\n"
                    "=N0OWN\r\n!Olga Owner\r\n-OWN.CTX\r\n\r\n");
    test::WriteFile(dir.File("QVLK.CTX"), "Present text, %N.\r\n");
    test::WriteFile(dir.File("QVLK.BOX"), "# number, board\r\nNNNNN_RRRRRRRR\r\n");
    test::WriteFile(dir.File("AWAY.CTX"), "Away text.\r\n");
    test::WriteFile(dir.File("OWN.CTX"), "Own text for %N.\r\n");
    test::WriteFile(dir.File("QVLK.BTY"),
                    "# system, user, onward, name\r\n131 QVBBS\r\n020 RMNC node\r\n");
    test::WriteFile(dir.File("QVLK.BXL"),
                    "=N0BBS\r\n!0\r\n<0\r\n*Sim box\r\n;" + pwFile + "\r\n:" + kPositionSecret +
                        "\r\n{>\r\n\r\n=N0FAK\r\n!0\r\n<0\r\n*Fake box\r\n;" + pwFile +
                        "\r\n\r\n=N0NOD\r\n!1\r\n<0\r\n*Node\r\n;" + kNodeSecret + "\r\n\r\n");
    {
        test::RunningQvlk qvlk(dir.path());
        ASSERT_TRUE(qvlk.Start({"/N001", "/MSG"}));
        gui::GuiStartupHost& host = qvlk.Host();
        // Message boxes are recorded, so that one cannot hold the run up.
        IUi* realUi = TheEnv().ui;
        test::FakeUi boxes;
        TheEnv().ui = &boxes;

        // A station whose user entry says "//d" is disconnected when it connects.
        ASSERT_TRUE(sim.Command("N0BAD connect N0AAA").ok);
        EXPECT_TRUE(WaitFor(
            [] { return Contains(Channels().slot[1].statusText.str(), "DISCONNECTED"); }, 15000))
            << Channels().slot[1].statusText.str();
        bool sentD = false;
        for (const auto& f : sim.Transcript("N0AAA"))
            sentD = sentD || (f.channel == 1 && f.command && f.body == "D");
        EXPECT_TRUE(sentD);

        // Connect texts: the station's own, the present and the away text.
        struct CtxCase {
            const char* station;
            int mode;
            const char* text;
        } ctx[] = {
            {"N0OWN", 1, "Own text for Olga."},
            {"N0NEW", 1, "Present text, ."},
            {"N0OWN", 2, "Away text."},
        };
        for (const CtxCase& c : ctx) {
            Cfg().CtxActive = static_cast<uint16_t>(c.mode);
            ASSERT_TRUE(sim.Command(std::string(c.station) + " connect N0AAA").ok);
            EXPECT_TRUE(WaitFor([&] { return Contains(sim.Received(c.station), c.text); }, 15000))
                << c.station << " " << c.mode << ": " << sim.Received(c.station) << "\nDBG "
                << test::ReadFile("QVLK.MSG") << " origin " << Channels().slot[1].connectOrigin
                << " hold " << Channels().slot[1].ctextHold;
            ASSERT_TRUE(sim.StationDisconnect(c.station).ok);
            ASSERT_TRUE(LinkGone(1));
        }

        // //NAME cannot plant "=N0OP" in its own entry and give N0OP another's record
        // (its own or the one behind it).
        Cfg().CtxActive = 1;
        ASSERT_TRUE(sim.Command("N0EVL connect N0AAA").ok);
        ASSERT_TRUE(WaitFor([] { return ConnectedAndReady(1); }, 15000));
        ASSERT_TRUE(sim.Command("N0EVL send \"//NAME Evil =N0OP\"").ok);
        ASSERT_TRUE(WaitFor([&] { return Contains(test::ReadFile("QVLK.USR"), "=N0EVL"); }, 15000))
            << test::ReadFile("QVLK.USR");
        EXPECT_TRUE(Contains(test::ReadFile("QVLK.USR"), "!Evil =N0OP\r\n"));
        ASSERT_TRUE(sim.StationDisconnect("N0EVL").ok);
        ASSERT_TRUE(LinkGone(1));
        ASSERT_TRUE(sim.Command("N0OP connect N0AAA").ok);
        EXPECT_TRUE(
            WaitFor([&] { return Contains(sim.Received("N0OP"), "Present text, Oscar."); }, 15000))
            << sim.Received("N0OP");
        EXPECT_EQ(ChannelRecord(1).nameLine, "Oscar Op");
        ASSERT_TRUE(sim.StationDisconnect("N0OP").ok);
        ASSERT_TRUE(LinkGone(1));

        // The mailbox: its box entry and type come with the connect. 944 answers
        // the date scheme (user) in the older and the current form, logged in at
        // midnight of a leap day and in the last minute of a year.
        struct Login {
            const char* clock;
            const char* line;
        } logins[] = {
            {"2000-02-29 00:00:01", "Login: 29.02.00 00:00"},
            {"1999-12-31 23:59:01", "Login: 31.12.99 23:59"},
        };
        size_t grants = 0;
        for (const Login& l : logins) {
            if (&l != &logins[0]) {
                gui::SessionOps().SendCommand(1, "D", true);
                ASSERT_TRUE(WaitFor([] { return Channels().slot[1].link.LinkState == 0; }, 15000));
            }
            ASSERT_TRUE(sim.Command(std::string("clock ") + l.clock).ok);
            const size_t prompts = Occurrences(BufferText(1), "N0BBS>");
            gui::SessionOps().SendCommand(1, "C N0BBS", true);
            ASSERT_TRUE(SawText(1, l.line)) << BufferText(1);
            ASSERT_TRUE(
                WaitFor([] { return ConnectedAndReady(1) && ChannelRecord(1).listed; }, 10000));
            EXPECT_EQ(ChannelRecord(1).kind, ListKind::Box);
            EXPECT_TRUE(Contains(Channels().slot[1].windowTitle.str(), "QVBBS"))
                << Channels().slot[1].windowTitle.str();
            ASSERT_TRUE(SawTimes(1, "N0BBS>", prompts + 1));
            for (int form : {0, 1}) {
                Cfg().PassDieBoxNew = form;
                const int64_t since = LastSent(sim);
                Command(1, kCmdPasswordUser);
                EXPECT_TRUE(SentAfter(sim, "PRIV ", since)) << l.line << " form " << form;
                EXPECT_TRUE(SawTimes(1, "Sysop privileges granted.", ++grants))
                    << l.line << " form " << form << "\n"
                    << BufferText(1);
            }
        }

        // 945: the position scheme (system), padded to 50 characters.
        gui::SessionOps().SendText(1, "SYS\r", true);
        ASSERT_TRUE(WaitFor(
            [] {
                const TextBuffer& b = ChannelBuffer(1);
                BufLine l;
                return GetBufLine(b, b.cursorLine, l) && l.view().size() >= 9 &&
                       l.view().find_first_not_of("0123456789 ") == std::string_view::npos;
            },
            15000))
            << BufferText(1);
        const int64_t before = LastSent(sim);
        Command(1, kCmdPasswordSystem);
        bool padded = false;
        ASSERT_TRUE(WaitFor(
            [&] {
                for (const auto& f : sim.Transcript("N0AAA"))
                    if (f.ms > before && f.channel == 1 && !f.command) padded = f.body.size() == 51;
                return padded;
            },
            5000));
        EXPECT_TRUE(SawTimes(1, "privileges granted", grants + 1)) << BufferText(1);

        // Mails of both header forms, read from the mailbox, found in the text.
        gui::SessionOps().SendText(1, "R 1;R 2;R 9\r", true);
        ASSERT_TRUE(SawText(1, "Log sheets to N0CHT.")) << BufferText(1);
        ASSERT_TRUE(SawText(1, "and out"));
        WaitFor([] { return false; }, 300);
        std::vector<MailEntry> mails =
            ScanMails(BufferLines(ChannelBuffer(1)), HeaderWordsFromSettings(),
                      Cfg().MmrScanBoxTypes, [](std::string_view t) { return ContainsOwnCall(t); });
        ASSERT_EQ(mails.size(), 3u);
        EXPECT_EQ(mails[0].from, "N0XYZ");
        EXPECT_EQ(mails[0].to, "N0AAA");
        EXPECT_EQ(mails[0].subject, "Welcome to the simulator");
        EXPECT_TRUE(mails[0].personal);
        EXPECT_EQ(mails[1].to, "../X");  // the mailbox writes boards in capitals
        EXPECT_EQ(mails[1].bid, "EVIL1");
        EXPECT_EQ(mails[2].from, "N0CHT");
        EXPECT_EQ(mails[2].to, "ALL");
        EXPECT_EQ(mails[2].subject, "Weekend contest");
        EXPECT_EQ((std::vector<int>{mails[2].day, mails[2].month, mails[2].year, mails[2].hour,
                                    mails[2].minute}),
                  (std::vector<int>{11, 3, 97, 9, 30}));
        EXPECT_GT(mails[2].bytes, 0);
        MailSaveName save;
        ASSERT_TRUE(ProposeMailSaveName(mails[1], MailSaveSettingsFromConfig(), save));
        const std::string base = std::filesystem::weakly_canonical(Cfg().MmrSaveBlockPthA.str());
        EXPECT_EQ(std::filesystem::weakly_canonical(save.file).string().rfind(base + "/", 0), 0u)
            << save.file;

        // The mail manager on the same text: its rows, 114 shows a mail, and
        // 292 saves the bulletin to "../X" under the bulletin folder only.
        CurrentChannel() = 1;
        Bus().Post(WindowId{WinRole::Control, 0}, WM_COMMAND, kCmdMailManagerMenu, 0);
        gui::MailManagerWindow* manager = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* m = dynamic_cast<gui::MailManagerWindow*>(w)) manager = m;
                return manager != nullptr;
            },
            5000));
        ASSERT_EQ(manager->RowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            const auto want = MailRow(mails[static_cast<size_t>(r)]);
            for (int col = 1; col <= 5; ++col)  // from, to, subject, bytes, date
                EXPECT_EQ(manager->Cell(r, gui::kMailColFirstText + col).toStdString(),
                          want[static_cast<size_t>(col)])
                    << r << "/" << col;
        }
        EXPECT_EQ(manager->Cell(2, gui::kMailColFirstText + 5).toStdString(), "11.03.97");
        manager->SelectRow(2);
        manager->RunCommand(114);
        ASSERT_NE(manager->LastView(), nullptr);
        EXPECT_TRUE(manager->LastView()->findChild<QPlainTextEdit*>()->toPlainText().contains(
            QStringLiteral("Weekend contest")));
        Cfg().InfFilSave = 0;
        manager->SelectRow(1);
        boxes.dialogPath = save.file;  // the operator takes the proposal
        manager->RunCommand(292);
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(save.file); }, 5000));
        EXPECT_EQ(boxes.calls.back().text, save.file) << "proposed";
        EXPECT_TRUE(Contains(test::ReadFile(save.file), "N0EVL")) << test::ReadFile(save.file);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(base).parent_path() / "X"));
        manager->close();

        // A mail announcement for us marks the box read button until we read:
        // 826 on a line of the mailbox's list sends the read command and, with
        // MailBakeRstRd, clears the mark.
        auto* readButton = host.Control()->findChild<QToolButton*>(QStringLiteral("Tool_BOXREAD"));
        ASSERT_NE(readButton, nullptr);
        const auto picture = [readButton] {
            return readButton->icon().pixmap(readButton->iconSize()).toImage();
        };
        const QImage plain = picture();
        ASSERT_TRUE(sim.Command("N0BBS ui MAILS \"Mails for: N0AAA\"").ok);
        EXPECT_TRUE(WaitFor([] { return Receiver().mail.newMail.load() == 1; }, 15000));
        EXPECT_TRUE(WaitFor([&] { return picture() != plain; }, 5000));
        gui::SessionOps().SendText(1, "L ALL\r", true);
        ASSERT_TRUE(SawText(1, "Board: ALL"));
        int listLine = -1;
        ASSERT_TRUE(WaitFor(
            [&] {
                const TextBuffer& b = ChannelBuffer(1);
                BufLine l;
                for (int i = b.lastLine; i >= 0 && listLine < 0; --i)
                    if (GetBufLine(b, i, l) && Contains(std::string(l.view()), "Weekend contest") &&
                        l.view().rfind("    ", 0) == 0)
                        listLine = i;
                return listLine >= 0;
            },
            15000))
            << BufferText(1);
        {
            TextBuffer& b = ChannelBuffer(1);
            b.anchorLine = b.endLine = listLine;
            b.anchorColumn = 0;
            b.endColumn = 79;
            b.selectionActive = 1;
        }
        Cfg().BoxReadInfo = 0;
        const int64_t beforeRead = LastSent(sim);
        Command(1, kCmdBoxRead);
        EXPECT_TRUE(SentAfter(sim, "R ALL ", beforeRead));
        EXPECT_TRUE(WaitFor([] { return Receiver().mail.newMail.load() == 0; }, 5000));
        EXPECT_TRUE(WaitFor([&] { return picture() == plain; }, 5000));

        // The node: 944 answers the number scheme (user).
        gui::SessionOps().SendCommand(2, "C N0NOD", true);
        ASSERT_TRUE(WaitFor([] { return ConnectedAndReady(2) && ChannelRecord(2).listed; }, 15000));
        ASSERT_TRUE(SawText(2, "N0NOD>")) << BufferText(2);
        gui::SessionOps().SendText(2, "SYS\r", true);
        ASSERT_TRUE(WaitFor(
            [] {
                const TextBuffer& b = ChannelBuffer(2);
                BufLine l;
                return GetBufLine(b, b.cursorLine, l) && l.view().rfind("N0NOD> ", 0) == 0 &&
                       l.view().size() > 7;
            },
            15000))
            << BufferText(2);
        Command(2, kCmdPasswordUser);
        EXPECT_TRUE(SawText(2, "Sysop privileges granted.")) << BufferText(2);

        // A login line with day 32 brings the failure box and sends nothing.
        gui::SessionOps().SendCommand(3, "C N0FAK", true);
        ASSERT_TRUE(WaitFor([] { return ConnectedAndReady(3) && ChannelRecord(3).listed; }, 15000));
        ASSERT_TRUE(sim.Command("N0FAK send \"Login: 32.01.97 14:55 at the fake box\"").ok);
        ASSERT_TRUE(SawText(3, "Login: 32.01.97"));
        const size_t boxesBefore = boxes.calls.size();
        const int64_t beforeBad = LastSent(sim);
        Command(3, kCmdPasswordUser);
        ASSERT_TRUE(WaitFor([&] { return boxes.calls.size() > boxesBefore; }, 5000));
        EXPECT_TRUE(Contains(boxes.calls.back().text, "32.01.97 14:55")) << boxes.calls.back().text;
        WaitFor([] { return false; }, 500);
        for (const auto& f : sim.Transcript("N0AAA"))
            if (f.ms > beforeBad && f.channel == 3 && !f.command) ADD_FAILURE() << f.body;
        boxes.calls.pop_back();

        for (const auto& b : boxes.calls)
            if (b.kind == "box") ADD_FAILURE() << b.caption << ": " << b.text;
        TheEnv().ui = realUi;
        qvlk.Quit();
    }

    // Logs, status log, save files, lists: no password, no piece of the file.
    const std::string filePiece = dateFile.substr(400, 24);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        if (name == "QVLK.BXL") continue;  // where the user keeps them
        const std::string text = test::ReadFile(e.path().string());
        EXPECT_EQ(text.find(kPositionSecret), std::string::npos) << name;
        EXPECT_EQ(text.find(kNodeSecret), std::string::npos) << name;
        EXPECT_EQ(text.find(filePiece), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace qv
