// Font texts as stored map to readable sizes: nothing below the smallest
// readable size, bigger texts never smaller, the stored text as written.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <string>

#include "gui/GuiDriver.h"
#include "gui/Palette.h"

namespace qv {
namespace {

TEST(FontTest, SmallSizesBecomeReadableAndTheOrderStays) {
    test::EnsureApp();
    const char* ordered[] = {"2.System VIO",  "4.System VIO",  "5.System VIO", "6.System VIO",
                             "10.System VIO", "12.System VIO", "18.System VIO"};
    double last = 0;
    for (const char* text : ordered) {
        const double pt = gui::PmFont(text).pointSizeF();
        EXPECT_GE(pt, gui::kSmallestPoints) << text;
        EXPECT_GE(pt, last) << text;
        last = pt;
        EXPECT_TRUE(gui::PmFont(text).fixedPitch() || QFontInfo(gui::PmFont(text)).fixedPitch())
            << text;
    }
    struct {
        const char* text;
        double atLeast;
    } cases[] = {{"8.Helv", gui::kSmallestPoints},
                 {"1.System Proportional", gui::kSmallestPoints},
                 {"14.System Proportional", 14},
                 {"broken", 10},
                 {"99.System VIO", 10}};
    for (const auto& c : cases) EXPECT_GE(gui::PmFont(c.text).pointSizeF(), c.atLeast) << c.text;
}

}  // namespace
}  // namespace qv
