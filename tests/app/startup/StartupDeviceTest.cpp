/*
 * Runs the start-up in process on a fake six-core device, once as a release build and once as a
 * developer build, and checks how the game rates the device. The bool test parameter goes into
 * AppConst::DebugMode in SetUp, which then prepares a save folder, applies the quality tier and
 * builds the first scene; the test itself steps frames until the home panel is up. The fake device
 * records what the game asks of it, so the checks read device_ as well as the engine's state.
 * Singletons and static settings outlive a test, hence TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "base/const/AppConst.h"
#include "app/startup/ChangeResolution.h"
#include "app/startup/FirstScene.h"
#include "app/startup/PerformanceMgr.h"
#include "app/startup/Splash.h"
#include "engine/core/Application.h"
#include "engine/core/FrameStepper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "framework/LogUtility.h"
#include "framework/ui/UIManager.h"
#include "persistence/SaveFolder.h"
#include "gamedata/game/GameDataManager.h"
#include "platform/DeviceInfo.h"
#include "support/FakeDeviceInfo.h"
#include "support/TempDir.h"

namespace tessavel {
namespace {

platform::testing::FakeDeviceInfo OfficeDevice() {
    platform::testing::FakeDeviceInfo d;
    d.f.cores = 6;
    return d;
}

// A desktop of 4 GB: tier 1, which keeps a 1080 pixel wide screen.

class StartupDeviceTest : public ::testing::TestWithParam<bool> {
protected:
    // Order matters: the fake device and the debug flag go in before ApplyQualityTierEarly and
    // BuildFirstScene run, and the data folder is prepared before the scene is built.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Screen::ResetForTests();
        platform::Device::Install(&device_);
        AppConst::DebugMode = GetParam();
        frames_.emplace();
        std::string error;
        ASSERT_TRUE(SaveFolder::Prepare(data_.path(), &error)) << error;
        engine::Application::Instance().SetPersistentDataPath(data_.path());
        engine::Application::Instance().SetHeadless(true);
        engine::UISystem::Instance().Install();
        GameDataManager::ApplyQualityTierEarly();
        BuildFirstScene({TESSAVEL_SOURCE_DIR "/assets", TESSAVEL_BINARY_DIR "/content"});
    }
    // device_ is a member installed by address, so it is uninstalled here, before the fixture is
    // destroyed. The start-up is reset while the frame stepper still exists.
    void TearDown() override {
        ResetStartupForTests();
        engine::Application::Instance().SetHeadless(false);
        frames_.reset();
        AppConst::DebugMode = false;
        LogUtility::Level = LogLevel::Normal;
        platform::Device::Install(nullptr);
        engine::Screen::ResetForTests();
    }
    // Frames until `done`.
    bool StepUntil(const std::function<bool()>& done) { return frames_->StepUntil(done); }

    platform::testing::FakeDeviceInfo device_ = OfficeDevice();
    engine::testing::TempDir data_;
    std::optional<engine::testing::FrameStepper> frames_;
};

TEST_P(StartupDeviceTest, TheRootRatesTheDeviceAndDeveloperBuildsShowTheResolutionWidget) {
    ASSERT_TRUE(StepUntil([] {
        return engine::SceneManager::activeSceneName() == kMainSceneName &&
               UIManager::Instance().FindPanel("HelpGameUIPanel") != nullptr;
    }));
    PerformanceMgr* performance = PerformanceMgr::Instance();
    ASSERT_NE(performance, nullptr);
    EXPECT_EQ(performance->gameObject()->name(), "DonotDestroyOnLoad");
    EXPECT_EQ(performance->level(), 1);
    EXPECT_EQ(device_.applied.vSyncCount, 0);
    EXPECT_EQ(device_.keptOn, 1);
    EXPECT_EQ(engine::Screen::width(), 1080);

    const auto widgets = engine::GameObject::FindObjectsOfType<ChangeResolution>();
    if (!GetParam()) {
        EXPECT_TRUE(widgets.empty());
        return;
    }
    ASSERT_EQ(widgets.size(), 1u);
    auto* rect = static_cast<engine::RectTransform*>(widgets[0]->transform());
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(0, 0));
    // Above the panels of the scene's root canvas.
    auto* own = widgets[0]->GetComponentInParent<engine::Canvas>();
    auto* panels = engine::GameObject::Find("UIRoot")->GetComponent<engine::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, panels);
    EXPECT_GT(own->sortingOrder(), panels->sortingOrder());
}

// The generated names end in /Release for false and /Developer for true, so a failure tells which
// build it is about.
INSTANTIATE_TEST_SUITE_P(Builds, StartupDeviceTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? std::string("Developer") : std::string("Release");
});

}  // namespace
}  // namespace tessavel
