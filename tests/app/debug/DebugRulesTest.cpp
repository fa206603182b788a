// The developer tools' pure rules: where a dropped developer button goes, how the panel reads its
// fields, which test picture addresses it accepts, and how the diagnostics write a size.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/debug/DebugDiagnostics.h"
#include "app/debug/DebugUIPanel.h"
#include "app/debug/GM.h"

namespace tessavel {
namespace {

// The button's centre arrives twice: in screen pixels and as a local position in canvas units. At
// x = 30 its left half reaches 75 - 30 = 45 pixels past the edge, so local x moves from -510 to
// -465. At half canvas scale hw is 150 pixels, so x = 100 overhangs by 50 pixels, or 25 canvas
// units, and -490 becomes -465.
TEST(GmDropTest, PullsTheButtonBackOnScreenOnlyWhereItSticksOut) {
    struct Case {
        const char* what;
        engine::Vector2 screen;
        engine::Vector2 scale;
        int width, height;
        // Some local values do not match the screen point, such as 10 and 20 at the centre of the
        // screen. They show that an axis which does not stick out comes back as it was passed.
        engine::Vector3 local;
        engine::Vector3 expected;
    };
    // A 150 x 150 button; hw = hh = 75 pixels at scale 1.
    const Case cases[] = {
        {"wholly inside", {540, 960}, {1, 1}, 1080, 1920, {10, 20, 3}, {10, 20, 3}},
        {"past the left edge", {30, 960}, {1, 1}, 1080, 1920, {-510, 7, 3}, {-465, 7, 3}},
        {"past the right edge", {1060, 960}, {1, 1}, 1080, 1920, {520, 7, 0}, {465, 7, 0}},
        {"past the bottom edge", {540, 20}, {1, 1}, 1080, 1920, {0, -940, 0}, {0, -885, 0}},
        {"past the top edge", {540, 1900}, {1, 1}, 1080, 1920, {0, 940, 0}, {0, 885, 0}},
        {"past the left and the top", {10, 1915}, {1, 1}, 1080, 1920, {-530, 955, 0}, {-465, 885, 0}},
        {"touching the left edge stays", {75, 960}, {1, 1}, 1080, 1920, {-465, 0, 0}, {-465, 0, 0}},
        // Half a canvas unit per pixel: hw = 150 pixels, the result in canvas units.
        {"canvas at half scale", {100, 1920}, {0.5f, 0.5f}, 2160, 3840, {-490, 0, 0}, {-465, 0, 0}},
        // Halves of the screen are whole pixels.
        {"odd screen width", {10, 960}, {1, 1}, 1081, 1920, {-530, 0, 0}, {-465, 0, 0}},
    };
    for (const Case& c : cases) {
        const engine::Vector3 got = GmDropPosition(c.screen, {150, 150}, c.scale, c.width, c.height, c.local);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.what;
    }
}

// Blanks are dropped at the ends only, one sign at most is taken, and the rest must be digits to
// the last character. Text that fails gives nullopt, never the part read so far.
TEST(DebugNumberTest, ReadsASignedDecimalWithBlanksAround) {
    // The smallest int is written as -2147483647 - 1 because 2147483648 on its own does not fit a
    // 32-bit int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"100", 100},
        {"-500", -500},
        {"  42 ", 42},
        {"+7", 7},
        {"\t-3\n", -3},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1 2", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999", std::nullopt},  // beyond a 32-bit number
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseDebugNumber(text), expected) << "'" << text << "'";
}

// Three slash-separated numbers are required, each with blanks allowed around it. The calendar is
// not consulted: day 40 is accepted. An empty middle part fails although the count of parts is
// right.
TEST(DebugDateTest, NeedsExactlyYearMonthAndDay) {
    const std::pair<const char*, std::optional<DebugDate>> cases[] = {
        {"2026/12/40", DebugDate{2026, 12, 40}},
        {" 2026 / 1 / 2 ", DebugDate{2026, 1, 2}},
        {"2026/12", std::nullopt},
        {"2026/12/1/1", std::nullopt},
        {"2026/xx/1", std::nullopt},
        {"2026//1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseDebugDate(text), expected) << "'" << text << "'";
}

// Unlike the number fields, blanks are not trimmed here. A port must lie in 1 to 65535, and an
// IPv6 address needs its brackets, which keep its colons apart from the one before the port.
TEST(TestHostTest, AcceptsOnlyAHostOrAddressWithAnOptionalPort) {
    const std::pair<const char*, bool> cases[] = {
        {"192.168.1.20", true},
        {"192.168.1.20:8080", true},
        {"devbox", true},
        {"dev-box.local:80", true},
        {"[::1]:8000", true},
        {"[fe80::1]", true},
        {"", false},
        {"http://192.168.1.20", false},
        {"192.168.1.20/pictures", false},
        {"user@devbox", false},
        {"dev box", false},
        {" devbox", false},
        {"devbox:", false},
        {"devbox:0", false},
        {"devbox:65536", false},
        {"devbox:80:81", false},
        {"-devbox", false},
        {"dev..box", false},
        {"devbox?x=1", false},
        {"[::1", false},
        {"[::1]x", false},
    };
    for (const auto& [address, accepted] : cases)
        EXPECT_EQ(IsAcceptedTestHost(address), accepted) << "'" << address << "'";
}

// A megabyte is 1048576 bytes, so 1572864 gives 1.5. Whole results carry no decimal point.
TEST(DebugDiagnosticsTest, SizesAreMegabytesInShortestForm) {
    EXPECT_EQ(DebugDiagnostics::SizeInMb(1572864), "1.5");
    EXPECT_EQ(DebugDiagnostics::SizeInMb(1048576), "1");
    EXPECT_EQ(DebugDiagnostics::SizeInMb(262144), "0.25");
    EXPECT_EQ(DebugDiagnostics::SizeInMb(0), "0");
}

}  // namespace
}  // namespace tessavel
