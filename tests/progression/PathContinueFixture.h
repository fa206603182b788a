#pragma once
// The path level-complete screen on stepped frames: the level-complete screen's fixture (game data,
// templates, the award panel and home screen stand-ins, recorded sounds and analytics) with a loaded
// main path of 50 rows, the feature-unlock table, stand-ins for the touch blocker and the forced
// guide, and the path screen's template.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/core/LevelGameData.h"
#include "framework/ManagerFrameDriver.h"
#include "framework/NetClock.h"
#include "framework/assets/DownloadSimpleManager.h"
#include "gameui/FunctionUnlcokManager.h"
#include "level/finish/ContinueFixture.h"
#include "gamedata/game/GameDataServices.h"
#include "platform/DeviceInfo.h"
#include "progression/ActivityContinueUIPanel.h"
#include "progression/ActivityManager.h"
#include "progression/PathEndServices.h"
#include "support/FakeDeviceInfo.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

struct PathPanelHost : engine::Behaviour {};

class PathTipsStandIn final : public ITips {
public:
    void ShowTip(int, TipShowTime) override {}
    void ShowNetworkTip(float, float) override {}
};

// A panel that only is, opened by name.
class PlainPanel final : public UIPanel {};

class PathContinueFixture : public ContinueFixture {
protected:
    static constexpr int kRows = 50;
    static constexpr int kCoinAward = 30;
    static int PathId(int index) { return 7000 + index; }
    // Row 15 is Hard and row 16 SuperHard; every other row Normal.
    static int DifficultyOf(int index) { return index == 15 ? 1 : index == 16 ? 2 : 0; }
    static int PiecesOf(int index) { return index + 2; }

    void SetUp() override {
        ContinueFixture::SetUp();
        RegisterActivityContinueTemplate();
        auto& store = engine::AssetStore::Instance();
        for (const char* name : {"IgnoreTouchPanel", "GameForceGuideUIPanel", "ActivityLoadingUIPanel"})
            store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + name, [name](engine::Transform* parent) {
                auto* rt = StretchedRectNode(name, parent);
                rt->gameObject()->AddComponent<PlainPanel>();
                return rt->gameObject();
            });
        PathEndServices::Instance().ResetForTests();
        PathEndServices::Instance().InstallNeutral();
        GameDataServices::Instance().SetTips(&tips_);
        platform::Device::Install(&device_);
        ActivityManager::Instance().ResetForTests();
        DownloadSimpleManager::Instance().ResetForTests();
        DownloadSimpleManager::AddFrameStep();
        ManagerFrameDriver::Instance().SetStep(ManagerSlot::ActivityManager, [] { ActivityManager::Instance().Update(); });
        FunctionUnlcokManager::Instance().ResetForTests();
        FunctionUnlcokManager::Instance().SetMainPathIndex(&ActivityManager::Instance());

        std::string list = "[";
        for (int i = 0; i < kRows; ++i) {
            if (i) list += ",";
            list += "{\"ID\":" + std::to_string(PathId(i)) + ",\"LevelType\":6,\"CoinAward\":" + std::to_string(kCoinAward) +
                    ",\"PieceAward\":" + std::to_string(PiecesOf(i)) + ",\"LevelDifficulty\":" +
                    std::to_string(DifficultyOf(i)) + "}";
        }
        WriteContent("Config/Levels/LevelList_6.txt", list + "]");
        // The leaderboard unlocks with the 17th level (index 16).
        WriteContent("Config/FunctionUnlock.txt", R"({"19": {"ShowLevel": 0, "UnlockLevel": 16}})");
        host_ = engine::GameObject::Create("PathPanelHost");
        bool loaded = false, unlocks = false;
        ActivityManager::Instance().LoadData(host_->AddComponent<PathPanelHost>(), [&] { loaded = true; });
        FunctionUnlcokManager::Instance().LoadConfig([&] { unlocks = true; });
        ASSERT_TRUE(StepUntil([&] { return loaded && unlocks; }));
        ASSERT_EQ(ActivityManager::Instance().GetTotalLevelCount(), kRows);
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        NetClock::Instance().SetSource({});
        FunctionUnlcokManager::Instance().ResetForTests();
        DownloadSimpleManager::Instance().ResetForTests();
        ActivityManager::Instance().ResetForTests();
        if (host_) engine::DestroyImmediate(host_.get());
        platform::Device::Install(nullptr);
        PathEndServices::Instance().ResetForTests();
        ContinueFixture::TearDown();
    }

    // The path level at `index` just won: `made` of `possible` combos; the path moves on past it.
    LevelGameData* WonPath(int index, int made, int possible) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = PathId(index);
        level->ActivityLevelIndex = index;
        level->ActivityLevelType = ActivityLevelType::Canju;
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->TotalComoboCount = made;
        level->LevelGameSaveData->MaxComboCount = possible;
        LevelGameData* ref = level.get();
        LevelSession::Instance().Begin(std::move(level));
        ActivityManager::Instance().SetCurIndex(index + 1);
        return ref;
    }
    // Opens the path screen and feeds it as the win does.
    ActivityContinueUIPanel* OpenPath(int index) {
        auto* panel = dynamic_cast<ActivityContinueUIPanel*>(
            UIManager::Instance().ShowPanel(ActivityContinueUIPanel::kPanelName, {}, false));
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        auto level = std::make_shared<LevelInfoActivityData>();
        level->ID = PathId(index);
        level->LevelType = int(LevelType::Activity);
        level->ActivityLevelIndex = index;
        EventManager::Instance().FireObjectEvent(EventName::ContinueLevelInfo,
                                                 EventObject(std::shared_ptr<const LevelInfoBaseData>(level)));
        EventManager::Instance().FireValueEvent<std::int64_t>(EventName::ContinueCostTime, 61);
        return panel;
    }
    // Through the award panel and the next step until the buttons have arrived.
    void UntilButtons(ActivityContinueUIPanel* panel) {
        UntilAward(panel);
        NextStep();
        ASSERT_TRUE(StepUntil([&] { return panel->continueRisen(); })) << "the buttons never arrived";
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    PathTipsStandIn tips_;
    platform::testing::FakeDeviceInfo device_;
    engine::Ref<engine::GameObject> host_;
};

}  // namespace tessavel::testing
