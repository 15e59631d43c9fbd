/*
 * Checks the INI reader and writer on real files in a temporary directory. The fixture starts each
 * test with five slots, the defaults of a 1280 by 1024 screen and a fake desktop that records
 * message boxes. Tests change Cfg(), write or read the file, then compare settings, file bytes and
 * the number of boxes. The round trip and the line order test walk KeyTable(), so a new key is
 * covered as soon as it is in the table. Cfg() is global, which is why loops over cases call
 * SetDefaults before each read.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "IniTestSupport.h"
#include "config/IniFile.h"
#include "config/IniLines.h"
#include "core/ResIds.h"

namespace qv {
namespace {

using test::ReadFile;
using test::WriteFile;

struct IniFixture : ::testing::Test {
    test::FakeEnv env;
    test::TempDir dir;
    std::string ini;
    void SetUp() override {
        test::LoadGermanCatalogue();
        ResetChannelTable(5);
        SetDefaults(1280, 1024);
        ini = dir.File("QVLK.INI");
    }
    size_t Boxes() const { return env.ui.calls.size(); }
    // A file with the header and the given lines (LF ends).
    bool Read(const std::string& body) {
        // ReadIni refuses a file without the header, so without this line no body would be looked
        // at.
        WriteFile(ini, std::string(kIniHeader) + "\r\n" + body);
        return ReadIni(ini);
    }
};

// Every key and element set to a value of its own that survives the file.
void Perturb(Settings& s) {
    // Counts elements across the whole table, so that two keys stored in each other's place show
    // up as a difference.
    int n = 0;
    for (const KeyDef& k : KeyTable()) {
        if (k.kind == IniKind::Section || k.kind == IniKind::Ignored) continue;
        for (int e = 0; e < kWindowSlots; ++e) {
            ++n;
            if (k.IsInt()) {
                // 7919 shares no factor with 200000, so values repeat only after 200000 elements.
                // They lie between -100000 and 99999; n = 1 gives -92081.
                k.setInt(s, e, (n * 7919) % 200000 - 100000);
            } else {
                std::string t;
                // Fills the text to its full width with characters from '!' to 'z', so no blank or
                // line end gets in by chance. For n = 1 it starts with the character after '!'.
                for (size_t i = 0; i < k.width; ++i) t += static_cast<char>('!' + (n + i) % 90);
                // A footer may hold CR, which the file stores as \x13; one is planted so that the
                // round trip covers this conversion.
                if (k.rule == DefaultRule::Footer) t[3] = '\r';
                k.setText(s, e, t);
            }
            // Global and monitor keys have a single element, so element 0 is enough and the next
            // key follows.
            if (k.scope == KeyScope::Global || k.scope == KeyScope::Mon) break;
        }
    }
    // The generated numbers make no sense for these fields. ChannelAnz has to match the 11 slots
    // of the case, and the writer puts the current screen size into the file, so only that size
    // can come back equal.
    s.ChannelAnz = 10;
    s.p7plLastSess = 7;
    s.ScreenResX = s.screenWidth;
    s.ScreenResY = s.screenHeight;
    CompleteSettings(s);
}

TEST_F(IniFixture, WriteThenReadGivesTheSameSettings) {
    struct Case {
        const char* name;
        int slots;
        std::function<void(Settings&)> prepare;
    };
    // With plain defaults a key missing from the file goes unnoticed, because the reader leaves
    // the same default in place. The case with every key changed exposes it.
    const Case cases[] = {
        {"defaults, 4 channels", 5, [](Settings&) {}},
        {"defaults, 10 channels", 11, [](Settings& s) { s.ChannelAnz = 10; }},
        {"every key changed", 11, Perturb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetChannelTable(c.slots);
        SetDefaults(1280, 1024);
        c.prepare(Cfg());
        // Copied before the read, because SetDefaults and ReadIni both overwrite Cfg().
        const Settings written = Cfg();
        WriteIni(ini);
        SetDefaults(640, 480);  // other screen-dependent defaults underneath
        ASSERT_TRUE(ReadIni(ini));
        Settings a = written;
        EXPECT_EQ(test::Differences(a, Cfg(), a.ChannelAnz, c.slots - 1),
                  std::vector<std::string>{});
        EXPECT_EQ(Cfg().BoxPrefixCount, written.BoxPrefixCount);
        EXPECT_EQ(Boxes(), 0u);
    }
}

// The file's lines: header, Version, then every section comment and key of
// the table in order, the channel blocks and MyClS<h> for the channels.
std::vector<std::string> ExpectedLines(int written, int inEffect) {
    std::vector<std::string> out = {kIniHeader, "Version"};
    const auto table = KeyTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const KeyDef& k = table[i];
        // A section row directly followed by a channel row opens the channel block. Its own text
        // is not listed; each written channel gets a heading and a full set of the block's keys
        // instead.
        if (k.kind == IniKind::Section && i + 1 < table.size() &&
            table[i + 1].scope == KeyScope::Channel) {
            size_t end = i + 1;
            while (table[end].scope == KeyScope::Channel) ++end;
            for (int ch = 1; ch <= written; ++ch) {
                out.push_back("");
                // The heading carries the decimal number but the keys a single character: channel
                // 10 gives "# Kanal 10" and then "SAPosX".
                out.push_back("# Kanal " + std::to_string(ch));
                for (size_t r = i + 1; r < end; ++r)
                    if (table[r].kind != IniKind::Ignored)
                        out.push_back(std::string("S") + ChannelDigit(ch) + table[r].key);
            }
            // The loop's ++i then goes on with the first row behind the channel block.
            i = end - 1;
        } else if (k.kind == IniKind::Section) {
            out.push_back("");
            out.push_back(k.key);
        } else if (k.scope == KeyScope::MyClChannel) {
            // Follows the slots in effect, not the count written: the run {5, 7} yields seven
            // channel blocks but only four MyClS lines.
            for (int ch = 1; ch <= inEffect; ++ch)
                out.push_back(std::string("MyClS") + ChannelDigit(ch));
        } else if (k.kind != IniKind::Ignored) {
            out.push_back(k.key);
        }
    }
    return out;
}

TEST_F(IniFixture, FileHoldsEverySectionAndKeyInTableOrder) {
    // Slots in effect and the channel count to be written (the buffer
    // dialog may have changed it for the next start).
    const std::pair<int, int> runs[] = {{5, 4}, {11, 10}, {5, 7}};
    for (const auto& [slots, toWrite] : runs) {
        SCOPED_TRACE(toWrite);
        ResetChannelTable(slots);
        SetDefaults(1280, 1024);
        Cfg().ChannelAnz = static_cast<uint16_t>(toWrite);
        WriteIni(ini);
        const std::string text = ReadFile(ini);
        std::vector<std::string> keys;
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find("\r\n", pos);
            // Together with the next check this demands CR LF at every line end, the last line
            // included; a lone LF would stay inside the line and fail there.
            ASSERT_NE(end, std::string::npos) << "line without CR LF at " << pos;
            std::string line = text.substr(pos, end - pos);
            ASSERT_EQ(line.find('\n'), std::string::npos) << line;
            // Comments are kept whole, other lines are cut at "=". For a blank line line[0] is the
            // terminating zero and substr returns "", which matches the empty entries of
            // ExpectedLines.
            keys.push_back(line[0] == '#' ? line : line.substr(0, line.find('=')));
            pos = end + 2;
        }
        EXPECT_EQ(keys, ExpectedLines(toWrite, slots - 1));
        // The order is settled above; from here on values are checked byte by byte. The "\r\n" on
        // both sides pins a pattern to a whole line, so a longer key or value cannot match by
        // accident.
        EXPECT_NE(text.find("\r\nVersion=1.3.1997  (\xE1-V 0.530w)\r\n"), std::string::npos);
        EXPECT_NE(text.find("\r\n\r\n# Pa\xE1w\x94rter\r\n"), std::string::npos);
        // The literal is split after \x13 because a hex escape swallows all hex digits that
        // follow, so the 7 and 3 of "73" would become part of it.
        EXPECT_NE(text.find("\r\n7plGenFooter=Err-Files bitte an mich,\x13"
                            "73 de %y\x13nnnn\r\n"),
                  std::string::npos);
        EXPECT_NE(text.find("\r\nPuls1FillChar=219\r\n"), std::string::npos);
        EXPECT_NE(text.find("\r\nMonColHeader=12\r\n"), std::string::npos);
        EXPECT_NE(text.find("\r\nScreenResX=1280\r\nScreenResY=1024\r\n"), std::string::npos);
        EXPECT_NE(text.find("\r\nBaseLnD_02=1\r\n"), std::string::npos);
        // Channel 10 has a block and a MyClS line only in the run with 11 slots.
        if (toWrite == 10) {
            EXPECT_NE(text.find("\r\n\r\n# Kanal 10\r\nSAPosX=0\r\n"), std::string::npos);
            EXPECT_NE(text.find("\r\nMyClSA=\r\n"), std::string::npos);
        }
    }
}

TEST_F(IniFixture, WriterKeepsTextsOnOneLineAndTakesTheLiveWindows) {
    // CR and LF are dropped on writing. Left in, they would end the line early and "b" would be
    // read as a line of its own without an equals sign.
    Cfg().QuotePrompt = "a\r\nb";
    Cfg().ScreenResX = 1;  // the current screen is written, not the stored value
    // The capture function is run by WriteIni on the settings before they go out, which is how 321
    // gets into the file without being set here.
    SetIniCapture([](Settings& s) { s.CtrlPosX = 321; });
    WriteIni(ini);
    // The capture function is not part of the fixture, so it has to be removed or it would change
    // the files of later tests.
    SetIniCapture({});
    const std::string text = ReadFile(ini);
    EXPECT_NE(text.find("\r\nQuotePrompt=ab\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nCtrlPosX=321\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nScreenResX=1280\r\n"), std::string::npos);
}

TEST_F(IniFixture, BackupKeepsThePreviousFile) {
    Cfg().CtrlPosX = 1;
    WriteIni(ini);
    Cfg().CtrlPosX = 2;
    WriteIni(ini);
    // The second save moved the file with 1 to the backup name, so the backup is one save behind.
    EXPECT_NE(ReadFile(dir.File("QVLK.IN$")).find("CtrlPosX=1\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(ini).find("CtrlPosX=2\r\n"), std::string::npos);

    Cfg().BackupIni = 0;
    Cfg().CtrlPosX = 3;
    WriteIni(ini);
    // With BackupIni at 0 the old backup is left as it is: still 1, not the 2 that was just
    // replaced.
    EXPECT_NE(ReadFile(dir.File("QVLK.IN$")).find("CtrlPosX=1\r\n"), std::string::npos);
    EXPECT_EQ(IniBackupName("QVLK1.INI"), "QVLK1.IN$");
}

TEST_F(IniFixture, UncreatableFileShowsTheMessageAndWritesNothing) {
    // The parent directories do not exist, so creating the file must fail.
    const std::string bad = dir.File("no/such/QVLK.INI");
    WriteIni(bad);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(env.ui.calls[0].caption, bad);
    EXPECT_EQ(env.ui.calls[0].text, ResString(kResIniCannotCreate));
    EXPECT_EQ(env.ui.calls[0].icon, UiIcon::Error);
    EXPECT_FALSE(std::filesystem::exists(bad));
}

TEST_F(IniFixture, FailedWriteKeepsTheOldFile) {
    Cfg().CtrlPosX = 1;
    ASSERT_TRUE(WriteIni(ini));
    const std::string old = ReadFile(ini);
    Cfg().CtrlPosX = 2;

    // The new file cannot be created.
    std::filesystem::create_directory(ini + ".new");
    // A directory now sits at the name of the new file, which makes creating it fail whatever
    // rights the test runs with.
    EXPECT_FALSE(WriteIni(ini));
    std::filesystem::remove(ini + ".new");
    EXPECT_EQ(ReadFile(ini), old);
    // The first save had nothing to back up, so a backup here would mean that the failed save had
    // already touched the old file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("QVLK.IN$")));

    // The disk fills up half way.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write beyond the limit
    // return an error, just as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = WriteIni(ini);
    // Restored before any check, since the limit holds for every file the process writes, a
    // redirected test log included.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(ok);
    EXPECT_EQ(ReadFile(ini), old);
    EXPECT_FALSE(std::filesystem::exists(ini + ".new"));
    // One box for each of the two failed saves.
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(env.ui.calls[1].text, ResString(kResIniCannotCreate));

    ASSERT_TRUE(WriteIni(ini));
    EXPECT_EQ(ReadFile(dir.File("QVLK.IN$")), old);
}

TEST_F(IniFixture, ReaderEdgeCases) {
    struct Case {
        std::string body;
        std::function<bool(const Settings&)> check;
        size_t boxes;
    };
    // 45 characters is the most CtrlFntMenu takes; one more brings a message and leaves the
    // default standing.
    const std::string max45(45, 'f');
    // Out-of-range values are corrected without a message, and so are keys that are known but no
    // longer used. Unknown keys, overlong texts and lines without "=" give one box each. Keys must
    // match exactly, in case and without a blank before "=", and the channel character for 10 is a
    // capital A. A key given twice keeps its last value.
    const Case cases[] = {
        {"SerPortNr=0\n", [](const Settings& s) { return s.PipeMode == 1; }, 0},
        {"SerPortNr=3\n", [](const Settings& s) { return s.PipeMode == 0; }, 0},
        {"Puls3MaxCps=5\nPulsTimer=0\n",
         [](const Settings& s) { return s.Puls3MaxCps == 10 && s.PulsTimer == 1; }, 0},
        {"V24PrioClass=9\nV24PrioDelta=-40\n",
         [](const Settings& s) { return s.V24PrioClass == 4 && s.V24PrioDelta == -31; }, 0},
        {"V24PrioDelta=40\n", [](const Settings& s) { return s.V24PrioDelta == 31; }, 0},
        {"TempPath=C:\\QV\\TMP\\\nUserBmpPath=/qv/USERBMP/\n",
         [](const Settings& s) {
             // One trailing separator is removed, be it a backslash or a slash.
             return s.TempPath == "C:\\QV\\TMP" && s.UserBmpPath == "/qv/USERBMP";
         },
         0},
        {"SoundEnabled= 0\nQuotePrompt= x\n",
         [](const Settings& s) { return s.SoundEnabled == 0 && s.QuotePrompt == " x"; }, 0},
        {"soundenabled=0\n", [](const Settings& s) { return s.SoundEnabled == 1; }, 1},
        {"CtrlPosX =5\n", [](const Settings& s) { return s.CtrlPosX == 0; }, 1},
        {"7plLastAnz=3\n", [](const Settings& s) { return s.p7plLastAnz[1] == 3; }, 0},
        {"7plLastSess=4\n7plLastAnz=9\n7plLastName=ABC.7PL\n",
         [](const Settings& s) {
             // 7plLastSess picks the element that the following 7plLastAnz and 7plLastName lines
             // fill, so their order in the file matters. Without it they go to element 1, as in
             // the case before.
             return s.p7plLastAnz[4] == 9 && s.p7plLastName[4] == "ABC.7PL" &&
                    s.p7plLastAnz[1] == 0;
         },
         0},
        {"7plLastSess=12\n7plLastAnz=9\n", [](const Settings& s) { return s.p7plLastSess == 12; },
         0},
        {"BoxCallPrefix=DB0,DK0 GB7\n",
         [](const Settings& s) {
             // A comma and a blank both separate prefixes.
             return s.BoxPrefixCount == 3 && s.BoxPrefix[0] == "DB0" && s.BoxPrefix[1] == "DK0" &&
                    s.BoxPrefix[2] == "GB7";
         },
         0},
        {"BoxCallPrefix=ABCDEFGHIJ,,X\n",
         [](const Settings& s) {
             // A prefix is cut to seven characters, and the empty one between two commas is not
             // counted.
             return s.BoxPrefixCount == 2 && s.BoxPrefix[0] == "ABCDEFG" && s.BoxPrefix[1] == "X";
         },
         0},
        {"CtrlFntMenu=" + max45 + "\n", [=](const Settings& s) { return s.CtrlFntMenu == max45; },
         0},
        {"CtrlFntMenu=" + max45 + "g\n",
         [](const Settings& s) { return s.CtrlFntMenu == "10.System Proportional"; }, 1},
        {"CtrlTimer=70000\nMonBinMaxCh=300\nSessButtonCYDelta=-5\nMaxButRowSize=-1\n",
         [](const Settings& s) {
             // Numbers wrap to the width of their field: 70000 - 65536 = 4464, 300 - 256 = 44, and
             // -1 becomes 65535 in an unsigned 16-bit field. The signed field keeps -5.
             return s.CtrlTimer == 4464 && s.MonBinMaxCh == 44 && s.SessButtonCYDelta == -5 &&
                    s.MaxButRowSize == 65535;
         },
         0},
        {"MonLineLen=abc\nCtrlPosX=12abc\nCtrlPosY=99999999999\nCtrlSizX=-99999999999\nCtrlSizY=+"
         "7\n",
         [](const Settings& s) {
             // Conversion stops at the first character that is no digit, and values beyond 32 bits
             // stick at the limits. The lowest int is written as a difference because 2147483648
             // itself does not fit an int.
             return s.LineLen[0] == 0 && s.CtrlPosX == 12 && s.CtrlPosY == 2147483647 &&
                    s.CtrlSizX == -2147483647 - 1 && s.CtrlSizY == 7;
         },
         0},
        {"S1PosX=5\nSAPosX=7\nMonPosX=3\n",
         [](const Settings& s) { return s.PosX[1] == 5 && s.PosX[10] == 7 && s.PosX[0] == 3; }, 0},
        {"SBPosX=1\n", [](const Settings&) { return true; }, 1},
        {"SaPosX=1\n", [](const Settings& s) { return s.PosX[10] == 0; }, 1},
        {"S0PosX=1\n", [](const Settings& s) { return s.PosX[0] == 0; }, 1},
        {"S3BoxPrompt=xyz\nVersion=9\nButtonDist=3\n", [](const Settings&) { return true; }, 0},
        {"MyClMon=DL1ABC\nMyClSA=DL1ABC-10\n",
         [](const Settings& s) { return s.MyCl[0] == "DL1ABC" && s.MyCl[10] == "DL1ABC-10"; }, 0},
        {"MonColHeader=3\nS2ColLogInfo=4\n",
         [](const Settings& s) { return s.ColLogInfo[0] == 3 && s.ColLogInfo[2] == 4; }, 0},
        {"7plGenFooter=a\x13"
         "b\x13\n",
         [](const Settings& s) { return s.p7plGenFooter == "a\rb\r"; }, 0},
        {"CtrlPosX=1\nCtrlPosX=2\n", [](const Settings& s) { return s.CtrlPosX == 2; }, 0},
        {"CtrlPosX=5\r\n# last line a comment", [](const Settings& s) { return s.CtrlPosX == 5; },
         0},
        {"CtrlPosX=6", [](const Settings& s) { return s.CtrlPosX == 6; }, 0},
        {"\n\n#\n", [](const Settings&) { return true; }, 0},
        {"no equals sign\n", [](const Settings&) { return true; }, 1},
        {"ToolButtonSmall=1\nToolBarBorder=5\n",
         [](const Settings& s) { return s.ToolBarHeight == 32; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The reader changes only what the file names, so values of the previous case would
        // otherwise show through.
        SetDefaults(1280, 1024);
        env.ui.calls.clear();
        ASSERT_TRUE(Read(c.body));
        EXPECT_TRUE(c.check(Cfg()));
        EXPECT_EQ(Boxes(), c.boxes);
    }
}

TEST_F(IniFixture, MessagesOfTheReader) {
    ASSERT_TRUE(Read("soundenabled=1\r\nCtrlFntMenu=" + std::string(46, 'x') + "\r\n"));
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(env.ui.calls[0].caption, ResString(kResIniReadCaption));
    // An unknown key is reported with its whole line in the text; an overlong value appears as the
    // caption instead. Boxes come in the order of the lines.
    EXPECT_EQ(env.ui.calls[0].text,
              std::string(ResString(kResIniUnknownKey)) + ":\n\nsoundenabled=1\n\n\n");
    EXPECT_EQ(env.ui.calls[0].icon, UiIcon::Error);
    EXPECT_EQ(env.ui.calls[1].caption, std::string(46, 'x'));
    EXPECT_EQ(env.ui.calls[1].text, ResString(kResIniTextTooLong));
}

TEST_F(IniFixture, HeaderIsChecked) {
    struct Case {
        const char* first;
        bool ok;
    };
    const Case cases[] = {
        {"# Quorvalink/2 Konfigurationsdatei", true},
        {"# QxxxvWhatever", true},  // only columns 1, 3 and 7 are looked at
        {"#Quorvalink/2 Konfigurationsdatei", false},
        {"CtrlPosX=5", false},
        {"# Q", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SetDefaults(1280, 1024);
        WriteFile(ini, std::string(c.first) + "\nCtrlPosX=5\n");
        EXPECT_EQ(ReadIni(ini), c.ok);
        // A refused file is not read at all: the valid second line leaves CtrlPosX at its default
        // 0.
        EXPECT_EQ(Cfg().CtrlPosX, c.ok ? 5 : 0);
    }
}

TEST_F(IniFixture, BadFilesNeverCrashOrLoseTheDefaults) {
    EXPECT_FALSE(ReadIni(dir.File("missing.INI")));
    EXPECT_EQ(Cfg().CtrlTimer, 30);

    // The fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 rng(4711);
    std::string noise(1 << 16, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    WriteFile(ini, noise);
    EXPECT_FALSE(ReadIni(ini));
    EXPECT_EQ(Cfg().CtrlTimer, 30);
    EXPECT_EQ(Boxes(), 0u);

    // Noise behind a good header: read as far as it goes, every line at most
    // one message, every text within its width.
    ASSERT_TRUE(Read(noise));
    int lines = 1;
    // Counts CR and LF each as a line end, starting at 1 for an unfinished last line. A CR LF pair
    // counts twice, which only makes the bound looser.
    for (char c : noise) lines += c == '\n' || c == '\r';
    EXPECT_LE(Boxes(), static_cast<size_t>(lines));
    for (const KeyDef& k : KeyTable())
        if (k.kind == IniKind::Text)
            for (int e = 0; e < kWindowSlots; ++e) {
                EXPECT_LE(k.getText(Cfg(), e).size(), k.width);
                if (k.scope == KeyScope::Global || k.scope == KeyScope::Mon) break;
            }
}

TEST_F(IniFixture, EndlessLinesAndHugeValues) {
    struct Case {
        std::string body;
        size_t boxes;
        std::function<bool(const Settings&)> check;
    };
    const std::string huge(10000000, 'x');
    // The line after an overlong one must still be read from its start, as CtrlPosX=4 shows. The
    // last two cases have no line end within ten million characters.
    const Case cases[] = {
        {"CtrlFntMenu=" + std::string(10000, 'v') + "\nCtrlPosX=4\n", 1,
         [](const Settings& s) {
             return s.CtrlFntMenu == "10.System Proportional" && s.CtrlPosX == 4;
         }},
        {"CtrlPosX=" + std::string(10000, '9') + "\n", 0,
         [](const Settings& s) { return s.CtrlPosX == 2147483647; }},
        {"CtrlFntMenu=" + huge, 1,
         [](const Settings& s) { return s.CtrlFntMenu == "10.System Proportional"; }},
        {huge, 1, [](const Settings&) { return true; }},
    };
    for (const Case& c : cases) {
        SetDefaults(1280, 1024);
        env.ui.calls.clear();
        ASSERT_TRUE(Read(c.body));
        EXPECT_EQ(Boxes(), c.boxes);
        EXPECT_TRUE(c.check(Cfg()));
        // Messages quote the offending line, so the quote must be cut to about kMaxIniLine; the
        // 200 leaves room for the words around it.
        for (const auto& call : env.ui.calls)
            EXPECT_LE(call.text.size() + call.caption.size(), kMaxIniLine + 200);
    }
}

TEST_F(IniFixture, ChannelCountIsReadEarly) {
    struct Case {
        const char* body;
        bool ok;
        int slots;
    };
    // slots is the count plus one for the monitor. Only 1 to 10 is accepted, and anything else
    // returns false with 5 slots. A commented line is skipped and the first entry wins, so the
    // last case gives 8 and not 3, unlike the full reader, where the last one counts.
    const Case cases[] = {
        {"ChannelAnz=4\n", true, 5},   {"ChannelAnz=10\n", true, 11},
        {"ChannelAnz=1\n", true, 2},   {"ChannelAnz=0\n", false, 5},
        {"ChannelAnz=11\n", false, 5}, {"ChannelAnz=x\n", false, 5},
        {"CtrlPosX=1\n", false, 5},    {"# ChannelAnz=7\nChannelAnz=7\nChannelAnz=2\n", true, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        WriteFile(ini, c.body);  // no header needed
        int slots = 0;
        EXPECT_EQ(ReadIniChannelAnz(ini, slots), c.ok);
        EXPECT_EQ(slots, c.slots);
    }
    int slots = 0;
    EXPECT_FALSE(ReadIniChannelAnz(dir.File("missing.INI"), slots));
    EXPECT_EQ(slots, 5);
}

TEST_F(IniFixture, WindowPositionsAreReadAlone) {
    // SAShow and SASizX belong to channel 10, which needs 11 slots.
    ResetChannelTable(11);
    WriteFile(
        ini,
        "CtrlPosX=5\nMonPosY=9\nMonShow=0\nSAShow=8\nSASizX=300\nEdShow=8\nSerPortNr=0\nbogus\n");
    // This reader asks for no header and passes over "bogus" without a message.
    ASSERT_TRUE(ReadIniWinPos(ini));
    const Settings& s = Cfg();
    EXPECT_EQ(s.CtrlPosX, 5);
    EXPECT_EQ(s.PosY[0], 9);
    EXPECT_EQ(s.Show[0], 0);
    EXPECT_EQ(s.Show[10], 8);
    EXPECT_EQ(s.EdShow, 8);
    // Not a window key, so the 0 in the file is ignored and the default 2 stays.
    EXPECT_EQ(s.SerPortNr, 2);
    // Positions also reach the placement in the channel table, with the monitor in slot 0.
    EXPECT_EQ(Channels().slot[10].placement.cx, 300);
    EXPECT_EQ(Channels().slot[0].placement.y, 9);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_FALSE(ReadIniWinPos(dir.File("missing.INI")));
}

TEST(IniLines, NumberConversion) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Leading blanks and tabs are skipped, then one sign is allowed, which a digit must follow
    // directly: "- 3" gives 0. Results are limited to the 32-bit range.
    const Case cases[] = {{"", 0},
                          {"12", 12},
                          {"  -7x", -7},
                          {"\t+3", 3},
                          {"- 3", 0},
                          {"abc", 0},
                          {"2147483647", 2147483647},
                          {"2147483648", 2147483647},
                          {"-2147483648", -2147483648LL},
                          {"-2147483649", -2147483648LL},
                          {"007", 7}};
    for (const Case& c : cases) EXPECT_EQ(IniNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace qv
