#pragma once
// The main level path on a save folder of its own, a content folder holding its level list, the
// stepped frame loop with the download manager's step, a cloud stand-in that counts its marks, a
// tip widget that counts network tips and a device whose network a test switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/SteppedContentTest.h"
#include "platform/DeviceInfo.h"
#include "progression/ActivityManager.h"
#include "support/FakeDeviceInfo.h"

namespace tessavel::testing {

class CountedTips final : public ITips {
public:
    void ShowTip(int, TipShowTime) override {}
    void ShowNetworkTip(float, float) override { ++networkTips; }
    int networkTips = 0;
};

struct PathHost : engine::Behaviour {};

class ActivityTest : public SteppedContentTest {
protected:
    // Level ids of the list rows: 7000 + the row index.
    static int IdAt(int index) { return 7000 + index; }

    void SetUp() override {
        SteppedContentTest::SetUp();
        ActivityManager::Instance().ResetForTests();
        DownloadSimpleManager::Instance().ResetForTests();
        DownloadSimpleManager::AddFrameStep();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::ActivityManager,
                                               [] { ActivityManager::Instance().Update(); });
        GameDataServices::Instance().SetCloudSave(&cloud_);
        GameDataServices::Instance().SetTips(&tips_);
        platform::Device::Install(&device_);
        host_ = engine::GameObject::Create("PathHost");
        behaviour_ = host_->AddComponent<PathHost>();
    }
    void TearDown() override {
        DownloadSimpleManager::Instance().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        if (host_) engine::DestroyImmediate(host_.get());
        platform::Device::Install(nullptr);
        GameDataServices::Instance().ResetForTests();
        SteppedContentTest::TearDown();
    }

    // A level list of `count` rows; row i awards awards[i] pieces (1 past the table's end).
    void WriteList(int count, const std::vector<int>& awards = {}) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            const int award = i < int(awards.size()) ? awards[size_t(i)] : 1;
            if (i) text += ",";
            text += "{\"ID\":" + std::to_string(IdAt(i)) + ",\"LevelType\":6,\"CoinAward\":20,\"PieceAward\":" +
                    std::to_string(award) + ",\"LevelDifficulty\":" + std::to_string(i % 3) + "}";
        }
        WriteContent("Config/Levels/LevelList_6.txt", text + "]");
    }
    // Loads the path; true once the callback ran.
    bool Load() {
        bool called = false;
        manager().LoadData(behaviour_.get(), [&] { called = true; });
        return StepUntil([&] { return called; });
    }
    // A list of `count` rows loaded, then the index set and saved.
    void LoadAt(int count, int index, const std::vector<int>& awards = {}) {
        WriteList(count, awards);
        ASSERT_TRUE(Load());
        manager().SetCurIndex(index);
    }
    static ActivityManager& manager() { return ActivityManager::Instance(); }

    NoCloudAccount cloud_;
    CountedTips tips_;
    platform::testing::FakeDeviceInfo device_;
    engine::Ref<engine::GameObject> host_;
    engine::Ref<PathHost> behaviour_;
};

}  // namespace tessavel::testing
