/*
 * Checks that connect text values survive the way into the settings and back, held to their
 * limits, and that the preview of a text file stops after 151 lines.
 */
#include <gtest/gtest.h>

#include "config/Settings.h"
#include "control/ConnectTextSettings.h"
#include "core/ResIds.h"
#include "core/ResString.h"
#include "support/Fakes.h"

namespace qv {
namespace {

TEST(ConnectTextSettings, StoredValuesAreHeldToTheirRanges) {
    SetDefaults(1024, 768);
    // Times are held to 30 to 999, so 5 becomes 30 and 5000 becomes 999. Modes are held to 0 to 2,
    // so 7 becomes 2 and -1 becomes 0.
    struct Case {
        int timeOut, mode;
        int wantTimeOut, wantMode;
    } cases[] = {{5, 2, 30, 2}, {5000, 7, 999, 2}, {300, -1, 300, 0}};
    for (const Case& c : cases) {
        ConnectTextValues v;
        // Longer than the setting holds: 79 of the 100 characters come back.
        v.presentFile = std::string(100, 'p');
        v.awayFile = "AWAY.CTX";
        v.timeOut = c.timeOut;
        v.mode = c.mode;
        v.autoHere = true;
        StoreConnectText(v);
        const ConnectTextValues back = ConnectTextFromSettings();
        EXPECT_EQ(back.presentFile.size(), 79u);
        EXPECT_EQ(back.awayFile, "AWAY.CTX");
        EXPECT_EQ(back.timeOut, c.wantTimeOut);
        EXPECT_EQ(back.mode, c.wantMode);
        EXPECT_TRUE(back.autoHere);
        EXPECT_FALSE(back.autoChange);
    }
}

TEST(ConnectTextSettings, PreviewShowsAtMost151LinesAndSaysWhenThereIsMore) {
    test::TempDir dir;
    auto lines = [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i) t += "line " + std::to_string(i) + "\r\n";
        return t;
    };
    // 151 lines is the largest file shown whole; 152 must give the same lines plus the notice. The
    // files use CR LF, the preview only LF.
    test::WriteFile(dir.File("EXACT.CTX"), lines(151));
    test::WriteFile(dir.File("LONG.CTX"), lines(152));
    const std::string exact = ConnectTextPreview(dir.File("EXACT.CTX"));
    EXPECT_EQ(exact, [&] {
        std::string t;
        for (int i = 1; i <= 151; ++i) t += "line " + std::to_string(i) + "\n";
        return t;
    }());
    const std::string more = ConnectTextPreview(dir.File("LONG.CTX"));
    EXPECT_EQ(more, exact + ResString(kResPreviewMoreText));
    EXPECT_EQ(ConnectTextPreview(dir.File("NONE.CTX")), "");
}

}  // namespace
}  // namespace qv
