/*
 * Checks how a vibration pattern is reduced to one rumble with a length and a strength, and what
 * the desktop haptics do with it when no controller is used. Requests that can't be played are
 * observed through a counter and through the log, which the fixture captures. The last test covers
 * replacing the current haptics and getting the default back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "platform/Haptics.h"

namespace {

struct RumbleCase {
    const char* name;
    platform::HapticPattern pattern;
    // The length adds up just the steps with an amplitude above zero; the strength is the largest
    // amplitude over 255, at most 1.
    int64_t milliseconds;
    float strength;
};

class RumbleForPatternTest : public ::testing::TestWithParam<RumbleCase> {};

TEST_P(RumbleForPatternTest, RunsForTheStepsWithAmplitudeAtTheStrongest) {
    const RumbleCase& c = GetParam();
    const platform::Rumble rumble = platform::RumbleFor(c.pattern);
    EXPECT_EQ(rumble.milliseconds, c.milliseconds);
    EXPECT_FLOAT_EQ(rumble.strength, c.strength);
}

// In PausesDoNotCount the steps of 10 and 30 have amplitude 0, which leaves 20 + 40 = 60 ms at
// 200/255. In MissingAmplitudesAreOff the 20 ms step has no amplitude of its own and is left out,
// so 15 ms remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, RumbleForPatternTest,
    ::testing::Values(RumbleCase{"Light", {{0, 15}, {0, 40}}, 15, 40 / 255.0f},
                      RumbleCase{"Impact", {{0, 30}, {0, 80}}, 30, 80 / 255.0f},
                      RumbleCase{"PausesDoNotCount", {{10, 20, 30, 40}, {0, 100, 0, 200}}, 60, 200 / 255.0f},
                      RumbleCase{"AmplitudeAboveFullIsFull", {{0, 5}, {0, 999}}, 5, 1.0f},
                      RumbleCase{"MissingAmplitudesAreOff", {{0, 15, 20}, {0, 40}}, 15, 40 / 255.0f},
                      RumbleCase{"NegativeTimesAreNothing", {{0, -15}, {0, 40}}, 0, 0.0f},
                      RumbleCase{"Empty", {{}, {}}, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RumbleTest, MediumImpactIsAShortPulseAtHalfStrength) {
    const platform::Rumble rumble = platform::RumbleFor(platform::HapticPreset::MediumImpact);
    EXPECT_EQ(rumble.milliseconds, 20);
    EXPECT_FLOAT_EQ(rumble.strength, 0.5f);
}

class DesktopHapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must restore the previous one before the
        // fixture is destroyed. Only messages about vibration are kept, so other log output can't
        // disturb the line count.
        previous_ = engine::Debug::SetSink([this](engine::LogType, std::string_view message) {
            if (message.find("vibration") != std::string_view::npos) lines_.emplace_back(message);
        });
    }
    void TearDown() override { engine::Debug::SetSink(previous_); }

    engine::Debug::Sink previous_;
    std::vector<std::string> lines_;
};

TEST_F(DesktopHapticsTest, WithoutAControllerEachRequestIsLoggedAndCountedOnce) {
    platform::DesktopHaptics haptics(/*useControllers=*/false);
    haptics.Vibrate({{0, 30}, {0, 80}});
    EXPECT_EQ(haptics.unplayedRequests(), 1);
    haptics.Play(platform::HapticPreset::MediumImpact);
    EXPECT_EQ(haptics.unplayedRequests(), 2);
    // This has to stop the test on failure, since the lines are indexed below.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[0].find("30 ms"), std::string::npos) << lines_[0];
    EXPECT_NE(lines_[1].find("20 ms at 50%"), std::string::npos) << lines_[1];
}

TEST_F(DesktopHapticsTest, ASilentPatternAsksNothing) {
    platform::DesktopHaptics haptics(/*useControllers=*/false);
    // The step has a length but no amplitude, so the rumble comes to 0 ms and is neither counted
    // nor logged.
    haptics.Vibrate({{0, 15}, {0, 0}});
    EXPECT_EQ(haptics.unplayedRequests(), 0);
    EXPECT_TRUE(lines_.empty());
}

TEST(HapticsTest, AnInstalledHapticsAnswersUntilRemoved) {
    platform::DesktopHaptics mine(false);
    // The default is remembered by address before the replacement, to show that removal brings
    // back the same object.
    platform::IHaptics& desktop = platform::Haptics::Current();
    platform::Haptics::Install(&mine);
    EXPECT_EQ(&platform::Haptics::Current(), &mine);
    platform::Haptics::Install(nullptr);
    EXPECT_EQ(&platform::Haptics::Current(), &desktop);
}

}  // namespace
