#include <gtest/gtest.h>

#include "platform/Cp850.h"

namespace qv {
namespace {

TEST(Cp850, RoundTrip) {
    // ü, ß, the shade blocks of the spinner and a box corner.
    std::string cp = "\x81\xE1\xB0\xB1\xB2\xDB\xC9";
    std::string utf = Cp850ToUtf8(cp);
    EXPECT_EQ(utf,
              "ü"
              "ß"
              "░▒▓█╔");
    EXPECT_EQ(Utf8ToCp850(utf), cp);
    EXPECT_EQ(Utf8ToCp850("a€b"), "a?b");
}

}  // namespace
}  // namespace qv
