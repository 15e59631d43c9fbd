// A received AutoBin file, wired as the program wires it, reaches the
// viewer through the launcher; names that only look like pictures do not.
#include <gtest/gtest.h>

#include "ExternalKit.h"
#include "app/Wiring.h"
#include "core/MessageIds.h"
#include "services/autobin/AutoBinHeader.h"
#include "services/external/Launcher.h"
#include "services_capture/CaptureFixture.h"

namespace qv::test {
namespace {

class ViewerHandOffTest : public CaptureTest {
  protected:
    void SetUp() override {
        CaptureTest::SetUp();
        ResetPrograms();
        WireEngine();
        Settings& c = Cfg();
        c.PicPipeActive = 1;
        c.PicExeCallbefore = 0;  // after the file is complete
        c.AutoBinFATname = 0;    // the name as sent, blanks and all
        c.PicExeFileName = fakes.Add("viewer");
        c.PicExeParams = "$";
        c.HtmlExeFileName = c.PicExeFileName;
        c.HtmlExeParams = "$";
    }
    void TearDown() override {
        ResetPrograms();
        CaptureTest::TearDown();
    }
    void Receive(const std::string& name) {
        const std::string data = "picture bytes";
        AutoBinHeaderFields f{static_cast<int64_t>(data.size()),
                              AutoBinChecksum(data.data(), data.size()), 0x2A5C6B21, name};
        Feed(ComposeAutoBinHeader(f));
        Feed(data);
    }
    FakePrograms fakes;
};

TEST_F(ViewerHandOffTest, ABlankInTheNameStaysInOneArgumentWithTheFullPath) {
    Receive("A B.jpg");
    ASSERT_EQ(env.bus.Count(WM_QV_START_VIEWERS), 1u);
    StartQueuedViewers();
    const int handle = Programs().picture[1];
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(AwaitProgramEnd(env.bus, handle));
    EXPECT_EQ(fakes.Args("viewer"), std::vector<std::string>{In("AUTOBIN", "A B.jpg")});
}

// Received pages open only when the user switched it on; then too, only a
// name whose last extension is a page's.
TEST(ViewerDefaultsTest, ReceivedPagesAreNotOpenedUnlessSwitchedOn) {
    FakeEnv env;
    SetDefaults(1024, 768);
    EXPECT_EQ(Cfg().HtmlBrowseAutoBin, 0);
    EXPECT_EQ(Cfg().HtmlBrowseGoText, 0);
}

TEST_F(ViewerHandOffTest, NamesWhoseLastExtensionIsNoPictureStartNothing) {
    Cfg().HtmlBrowseAutoBin = 1;
    for (const char* name : {"x.htm.desktop", "y.jpg.sh"}) {
        Receive(name);
        EXPECT_EQ(env.bus.Count(WM_QV_START_VIEWERS), 0u) << name;
    }
}

}  // namespace
}  // namespace qv::test
