/*
 * Turns the facade's callback-style loads into plain sequential calls by stepping frames until
 * each callback has fired. SetUp resets the singletons before it installs the device and the frame
 * steps, and TearDown takes these away before it resets again. A test that needs loaded data calls
 * StartUp first, which runs the loads one after another, each finished before the next begins.
 */
#pragma once
// The game-data tests' fixture: a fake device, the facade reset and stepped in the frame driver,
// and the start-up loads the features need.
#include <functional>
#include <string>

#include "GameTestSupport.h"
#include "framework/NetClock.h"
#include "home/data/DecorationConfig.h"
#include "persistence/game/GameDataFrameSteps.h"
#include "persistence/game/GameDataManager.h"
#include "platform/DeviceInfo.h"

namespace tessavel::testing {

// The fields are public so a test can pose as another machine at any moment. Quality() returns
// whatever ApplyQuality stored last, which lets a test read back the chosen settings.
class FakeDevice : public platform::IDeviceInfo {
public:
    int memory = 16384;
    int graphics = 4096;
    std::string processor = "x86_64 Test CPU";
    bool desktop = true;
    platform::NetworkReachability reach = platform::NetworkReachability::NotReachable;
    platform::QualitySettings applied;

    int SystemMemorySize() const override { return memory; }
    int GraphicsMemorySize() const override { return graphics; }
    std::string ProcessorType() const override { return processor; }
    bool IsDesktopClass() const override { return desktop; }
    platform::NetworkReachability InternetReachability() const override { return reach; }
    const platform::QualitySettings& Quality() const override { return applied; }
    void ApplyQuality(const platform::QualitySettings& s) override { applied = s; }
};

class GameDataTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        GameDataManager::Instance().ResetForTests();
        ResetNeighbours();
        // Hands out the address of a fixture member, so TearDown has to install null before the
        // fixture is destroyed.
        platform::Device::Install(&device_);
        GameDataFrameSteps::Add();
    }
    void TearDown() override {
        GameDataFrameSteps::Remove();
        platform::Device::Install(nullptr);
        // Drops any clock source the test set, which might refer to that test's own objects.
        NetClock::Instance().SetSource({});
        GameDataManager::Instance().ResetForTests();
        ResetNeighbours();
        GameFolderTest::TearDown();
    }
    static void ResetNeighbours() {
        DecorationTaskCFG::Instance().ResetForTests();
        DecorationChapterCFG::Instance().ResetForTests();
    }
    static GameDataManager& gdm() { return GameDataManager::Instance(); }

    bool Run(void (GameDataManager::*load)(std::function<void()>)) {
        bool done = false;
        (gdm().*load)([&] { done = true; });
        // A load that calls back at once works too, since done is then already true.
        return StepUntil([&] { return done; });
    }
    // Settings, run-time record and owners, level saves, lists and the player: what features need.
    void StartUp() {
        // A failed assertion leaves only StartUp, not the test that called it, so the caller goes
        // on unless it checks for the failure.
        ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
        bool initOver = false;
        gdm().InitData([&] { initOver = true; });
        ASSERT_TRUE(StepUntil([&] { return initOver; }));
        ASSERT_TRUE(Run(&GameDataManager::LoadFragmentData));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelSaveData));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelListData));
        ASSERT_TRUE(Run(&GameDataManager::LoadAccountData));
    }

    FakeDevice device_;
};

}  // namespace tessavel::testing
