/*
 * Runs each vibration operation through the same three situations: vibration on, silenced, and
 * settings not loaded. A case pairs a member function pointer with the text its request should
 * produce, the fixture calls it on the singleton, and the recording haptics turn whatever arrives
 * into comparable text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/services/VibrationController.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"
#include "platform/Haptics.h"

namespace tessavel {
namespace {

// Every request, in order: a pattern as "timings/amplitudes", a preset by name.
class RecordingHaptics : public platform::IHaptics {
public:
    std::vector<std::string> requests;
    // Each number is followed by a comma, the last one too: timings 0 and 15 with amplitudes 0 and
    // 40 give "0,15,/0,40,".
    void Vibrate(const platform::HapticPattern& pattern) override {
        std::string text;
        for (auto t : pattern.timings) text += std::to_string(t) + ",";
        text += "/";
        for (int a : pattern.amplitudes) text += std::to_string(a) + ",";
        requests.push_back(text);
    }
    void Play(platform::HapticPreset preset) override {
        requests.push_back(preset == platform::HapticPreset::MediumImpact ? "medium impact" : "other preset");
    }
};

using Operation = void (VibrationController::*)();

struct VibrationCase {
    const char* name;
    Operation operation;
    const char* request;
};

class VibrationControllerTest : public ::testing::TestWithParam<VibrationCase> {
protected:
    void SetUp() override {
        // A fresh settings record for each test; the first test relies on its default leaving
        // vibration on.
        GameDataManager::Instance().BaseData = std::make_unique<BaseData>();
        platform::Haptics::Install(&haptics_);
    }
    void TearDown() override {
        // The haptics object belongs to the fixture, so the global pointer is cleared before it is
        // destroyed.
        platform::Haptics::Install(nullptr);
        GameDataManager::Instance().BaseData.reset();
    }
    void Play() { (VibrationController::Instance().*GetParam().operation)(); }

    RecordingHaptics haptics_;
};

TEST_P(VibrationControllerTest, PlaysItsPatternOnceWhenVibrationIsOn) {
    Play();
    EXPECT_EQ(haptics_.requests, std::vector<std::string>{GetParam().request});
}

TEST_P(VibrationControllerTest, SilencedReachesNothing) {
    GameDataManager::Instance().BaseData->VibrationSilience = true;
    Play();
    EXPECT_TRUE(haptics_.requests.empty());
    // Switched back on, the next request plays.
    GameDataManager::Instance().BaseData->VibrationSilience = false;
    Play();
    // Exactly one request also shows that the silenced one was dropped, not held back and played
    // later.
    EXPECT_EQ(haptics_.requests.size(), 1u);
}

TEST_P(VibrationControllerTest, NothingBeforeTheSettingsHaveLoaded) {
    // Leaves the settings pointer null, which the operation has to take as silence.
    GameDataManager::Instance().BaseData.reset();
    Play();
    EXPECT_TRUE(haptics_.requests.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, VibrationControllerTest,
    ::testing::Values(VibrationCase{"Little", &VibrationController::PlayLittleVibration, "0,15,/0,40,"},
                      VibrationCase{"Impact", &VibrationController::PlayVibration, "0,30,/0,80,"},
                      VibrationCase{"Complete", &VibrationController::PlayVibrationComplete,
                                    "medium impact"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessavel
