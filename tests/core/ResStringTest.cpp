/*
 * Checks the text catalogues shipped with the program and the code that loads and hands out their
 * texts. One group reads the id header and the source tree, so that a missing text, a wrong
 * conversion or a bare number in the code shows up as a failed test. The other group loads small
 * catalogues written on the spot and checks conversion, limits and error reports. ResString
 * returns pointers into a small set of reused buffers, and several tests pin down how long such a
 * pointer stays valid. The loaded catalogue is shared, so each of these tests loads its own first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/ResIds.h"
#include "core/ResString.h"
#include "core/StatusMsg.h"
#include "support/Fakes.h"

namespace qv {
namespace {

std::string SourceDir() {
    const char* dir = std::getenv("QV_SOURCE_DIR");
    return dir ? dir : "";
}

// Collects the conversion letters in order, skipping flags, widths, precision and the sizes l and
// h: "%5d of %-4s" gives "ds" and "%ld" gives "d". A doubled percent sign is stepped over as a
// pair, so its second half cannot start a conversion.
std::string ConversionsOf(const std::string& text) {
    std::string out;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        if (text[j] == '%') {
            i = j;
            continue;
        }
        while (j < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '-' ||
                text[j] == '.' || text[j] == 'l' || text[j] == 'h'))
            ++j;
        if (j < text.size()) out += text[j];
        i = j;
    }
    return out;
}

// Every id that src/core/ResIds.h names, read from the header itself so
// that no list has to be kept beside it.
std::map<std::string, int> NamedIds() {
    std::map<std::string, int> ids;
    const std::string text = test::ReadFile(SourceDir() + "/src/core/ResIds.h");
    // An id is found only when it is declared in exactly this form on one line with a decimal
    // number; another spelling would drop out of the checks without a message.
    const std::regex def(R"(inline constexpr int (kRes\w+) = (\d+);)");
    for (std::sregex_iterator it(text.begin(), text.end(), def), end; it != end; ++it)
        ids[(*it)[1]] = std::stoi((*it)[2]);
    return ids;
}

class Catalogue : public ::testing::TestWithParam<const char*> {};

TEST_P(Catalogue, HoldsEveryIdWithTheRightConversions) {
    test::FakeEnv env;
    const std::string path = SourceDir() + "/resources/" + GetParam() + ".txt";
    ASSERT_TRUE(LoadResourceCatalogueFile(path)) << path;
    const std::map<std::string, int> named = NamedIds();
    // An unreadable header would give an empty map, and the loops below would then pass without
    // testing a thing.
    ASSERT_GT(named.size(), 300u);
    for (const auto& [name, id] : named)
        EXPECT_TRUE(HasResString(id)) << GetParam() << " lacks " << name << " = " << id;
    for (const ResFormat& f : kResFormats)
        EXPECT_EQ(ConversionsOf(ResString(f.id)), f.conversions) << GetParam() << " " << f.id;
    // No unformatted text carries a conversion a caller would not feed.
    std::set<int> formats;
    // The remaining named texts are used as they stand, so a percent conversion in one of them
    // would be shown to the user or misread.
    for (const ResFormat& f : kResFormats) formats.insert(f.id);
    for (const auto& [name, id] : named) {
        if (!formats.count(id)) {
            EXPECT_EQ(ConversionsOf(ResString(id)), "") << GetParam() << " " << id;
        }
    }
    EXPECT_LE(std::strlen(ResString(kResNationalId)), 30u);
}

INSTANTIATE_TEST_SUITE_P(Both, Catalogue, ::testing::Values("QV_N049", "QV_N001"));

// The program's texts are named in code: the number of a named text outside
// ResIds.h is an id that the catalogue check above cannot see.
TEST(ResIds, CodeUsesNamesNotNumbers) {
    std::set<int> ids;
    for (const auto& [name, id] : NamedIds()) ids.insert(id);
    ids.erase(kResNationalId);  // 5000 is also a common time-out
    // Matches a whole four-digit number starting with 5. The neighbours may not be letters,
    // digits, underscores or dots, so 15001, 0x5001 and 5001.5 are passed over.
    const std::regex number(R"((^|[^\w.])(5[0-9]{3})(?![\w.]))");
    // Lines about durations are left out, because a time in milliseconds can have the same value
    // as an id.
    const std::regex duration(R"(\bms\b|Ms\b|timeout)");
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(SourceDir() + "/src")) {
        const std::string path = e.path().string(), ext = e.path().extension().string();
        // The id header must contain the numbers, so it is exempt, as is the tncsim directory.
        if ((ext != ".cpp" && ext != ".h") || path.ends_with("/core/ResIds.h") ||
            path.find("/tncsim/") != std::string::npos)
            continue;
        std::istringstream lines(test::ReadFile(path));
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (std::regex_search(line, duration)) continue;
            for (std::sregex_iterator it(line.begin(), line.end(), number), end; it != end; ++it)
                if (ids.count(std::stoi((*it)[2]))) {
                    found.push_back(path + ":" + std::to_string(n) + ": " + line);
                    // One report for a line is enough, even if it holds several ids.
                    break;
                }
        }
    }
    // The message is built only when the check fails, and then found has a first entry to read.
    EXPECT_TRUE(found.empty()) << found.size() << " raw ids, first: " << found[0];
}

TEST(ResString, LoadsConvertsAndLimits) {
    test::FakeEnv env;
    test::TempDir dir;
    const std::string long300(300, 'x');
    // The entries mix both kinds of line end, a blank line and three malformed lines. Malformed
    // lines are skipped and do not make the load fail.
    test::WriteFile(dir.File("cat.txt"),
                    "# comment\r\n"
                    "5001=Zeile 1|Zeile 2\r\n"
                    "5002=Größe\n"
                    "\n"
                    "5003=" +
                        long300 +
                        "\n"
                        "bad line\n"
                        "=no id\n"
                        "50x4=not a number\n"
                        "5005=\n");
    ASSERT_TRUE(LoadResourceCatalogueFile(dir.File("cat.txt")));
    // A bar in the file stands for a line break and becomes a carriage return.
    EXPECT_STREQ(ResString(5001), "Zeile 1\rZeile 2");
    // The file is UTF-8 and the text comes out in cp850. The literal is split because the final
    // "e" would otherwise be read as another hex digit of \xe1.
    EXPECT_STREQ(ResString(5002),
                 "Gr\x94\xe1"
                 "e");  // cp850 bytes
    // Texts are cut at 260 characters, so 40 of the 300 are lost.
    EXPECT_EQ(std::strlen(ResString(5003)), 260u);
    // An entry with nothing after the equals sign still counts as present.
    EXPECT_TRUE(HasResString(5005));
    EXPECT_STREQ(ResString(5005), "");
    EXPECT_FALSE(LoadResourceCatalogueFile(dir.File("missing.txt")));
    EXPECT_FALSE(LoadResourceCatalogue(""));
}

TEST(ResString, TenBuffersStayValidTogether) {
    test::FakeEnv env;
    test::TempDir dir;
    std::string text;
    for (int i = 0; i < 11; ++i) text += std::to_string(5100 + i) + "=t" + std::to_string(i) + "\n";
    test::WriteFile(dir.File("cat.txt"), text);
    ASSERT_TRUE(LoadResourceCatalogueFile(dir.File("cat.txt")));
    std::vector<const char*> got;
    // The pointers are all collected before the first comparison; comparing at once would not show
    // a buffer overwritten by a later call.
    for (int i = 0; i < 10; ++i) got.push_back(ResString(5100 + i));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(std::string(got[i]), "t" + std::to_string(i));
    ResString(5110);  // the eleventh reuses the first buffer
    EXPECT_STREQ(got[0], "t10");
}

TEST(ResString, MissingOrEmptyTextGivesTheStatusMessage) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("cat.txt"), "5001=a\n5002=\n");
    ASSERT_TRUE(LoadResourceCatalogueFile(dir.File("cat.txt")));
    struct Case {
        int id;
        const char* text;
        bool reported;
    };
    // A missing id and an entry with empty text are treated alike: the caller gets "", never a
    // null pointer, and the id is reported as the code.
    for (const Case& c : {Case{5001, "a", false}, Case{5999, "", true}, Case{5002, "", true}}) {
        std::vector<std::pair<std::string, int>> seen;
        SetStatusMsgObserver(
            [&](std::string_view t, int code) { seen.emplace_back(std::string(t), code); });
        EXPECT_STREQ(ResString(c.id), c.text) << c.id;
        // The observer refers to seen, which ends with this pass of the loop, so it is removed
        // first, also ahead of the assertion that may leave the test.
        SetStatusMsgObserver({});
        ASSERT_EQ(seen.size(), c.reported ? 1u : 0u) << c.id;
        if (!c.reported) continue;
        EXPECT_EQ(seen[0].first, "Err: String not found in ResDLL !");
        EXPECT_EQ(seen[0].second, c.id);
    }
}

TEST(ResString, FileWithoutAnyTextIsNoCatalogue) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("cat.txt"), "5001=kept\n");
    ASSERT_TRUE(LoadResourceCatalogueFile(dir.File("cat.txt")));
    // Empty, only comments, or not a catalogue at all (UTF-16, a binary).
    const std::string utf16 = {'5', 0, '0', 0, '0', 0, '1', 0, '=', 0, 'x', 0};
    const std::string files[] = {"", "# nothing\n\n", utf16, "\177ELF\2\1\1"};
    for (const std::string& bytes : files) {
        test::WriteFile(dir.File("bad.txt"), bytes);
        EXPECT_FALSE(LoadResourceCatalogueFile(dir.File("bad.txt"))) << bytes.size();
        EXPECT_STREQ(ResString(5001), "kept");  // the catalogue loaded before stays
    }
}

TEST(ResString, OtherThreadsDoNotOverwriteATextInUse) {
    test::FakeEnv env;
    test::TempDir dir;
    test::WriteFile(dir.File("cat.txt"), "5001=mine\n5002=theirs\n");
    ASSERT_TRUE(LoadResourceCatalogueFile(dir.File("cat.txt")));
    const char* mine = ResString(5001);
    std::thread other([] {
        // 25 calls go more than twice round ten buffers, so buffers shared between threads would
        // have overwritten the text held here.
        for (int i = 0; i < 25; ++i) ResString(5002);
    });
    other.join();
    EXPECT_STREQ(mine, "mine");
}

}  // namespace
}  // namespace qv
