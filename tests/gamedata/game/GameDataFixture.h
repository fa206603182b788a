#pragma once
// The game-data tests' fixture: a fake device, the facade reset and stepped in the frame driver,
// and the start-up loads the features need.
#include <functional>
#include <string>

#include "GameTestSupport.h"
#include "framework/NetClock.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/game/GameDataFrameSteps.h"
#include "gamedata/game/GameDataManager.h"
#include "support/FakeDeviceInfo.h"

namespace tessavel::testing {

class GameDataTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        GameDataManager::Instance().ResetForTests();
        ResetNeighbours();
        platform::Device::Install(&device_);
        GameDataFrameSteps::Add();
    }
    void TearDown() override {
        GameDataFrameSteps::Remove();
        platform::Device::Install(nullptr);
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
        return StepUntil([&] { return done; });
    }
    // Settings, run-time record and owners, level saves, lists and the player: what features need.
    void StartUp() {
        ASSERT_TRUE(Run(&GameDataManager::LoadLocalConfig));
        bool initOver = false;
        gdm().InitData([&] { initOver = true; });
        ASSERT_TRUE(StepUntil([&] { return initOver; }));
        ASSERT_TRUE(Run(&GameDataManager::LoadFragmentData));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelSaveData));
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelListData));
        ASSERT_TRUE(Run(&GameDataManager::LoadAccountData));
    }

    // A strong desktop: every quality rule passes.
    platform::testing::FakeDeviceInfo device_{Strong()};

    static platform::testing::FakeDeviceInfo Strong() {
        platform::testing::FakeDeviceInfo d;
        d.f.memory = 16384;
        d.f.graphics = 4096;
        return d;
    }
};

}  // namespace tessavel::testing
