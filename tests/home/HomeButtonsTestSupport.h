/*
 * Puts process-wide singletons into a known state for one test and takes that state away again
 * afterwards. The constructor installs the render backend, the data managers and a tip counter,
 * and the helpers then fill in prices, stars or the real tables before a test creates its buttons.
 * Since the singletons outlive the fixture, the destructor has to undo whatever would otherwise
 * leak into the next test or point at a destroyed member.
 */
#pragma once
// The decoration buttons' fixture: the guides' 1080 x 1920 canvas with stepped time and the
// generated content, a loaded decoration save behind the facade (its owner installed), the decoration
// indexes the test fills, counted tips, and an offscreen screen for pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "gameui/guides/GuideTestSupport.h"
#include "gamedata/home/DecorationConfig.h"
#include "gamedata/home/HelpGameDataMgr.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "persistence/PersistenceFrameSteps.h"
#include "persistence/TaskManager.h"

namespace tessavel::testing {

// Both overrides ignore their arguments, so a test can tell how many tips of each kind were asked
// for, but not which ones.
class CountedTips final : public ITips {
public:
    void ShowTip(int, TipShowTime) override { ++tips; }
    void ShowNetworkTip(float, float) override { ++networkTips; }
    int tips = 0;
    int networkTips = 0;
};

class HomeButtonsTest : public GuideTest {
protected:
    static constexpr int kWidth = 1080, kHeight = 1920;

    HomeButtonsTest() {
        engine::Screen::SetSize(kWidth, kHeight);
        auto backend = std::make_unique<engine::OffscreenBackend>(kWidth, kHeight);
        // The raw pointer is taken before the move hands ownership to UISystem, so `offscreen`
        // only borrows the backend and must not be deleted here.
        offscreen = backend.get();
        engine::UISystem::Instance().SetBackend(std::move(backend));
        GameDataManager& data = GameDataManager::Instance();
        data.ConnectRecordServices();
        data.HelpGameConfig = std::make_unique<HelpGameConfig>();
        data.HelpGameDataMgr = std::make_unique<HelpGameDataMgr>();
        data.HelpGameDataMgr->HelpGameSaveData = std::make_unique<HelpGameSaveData>();
        data.HelpGameDataMgr->HelpGameSaveData->CheckData();
        data.KeepGameData.SetHaveInternet(true);
        GameDataServices::Instance().SetTips(&tips);
        engine::AssetStore::Instance().RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            engine::RectTransform* rt = StretchedRectNode("IgnoreTouchPanel", parent);
            rt->gameObject()->AddComponent<IgnoreTouchPanel>();
            return rt->gameObject();
        });
    }
    ~HomeButtonsTest() override {
        // Runs while HelpGameDataMgr and HelpGameConfig still exist, as both are reset further
        // down.
        if (loadedTasks_) {
            GameDataManager::Instance().ReleaseHelpGameAllGameObject();
            DecorationTaskCFG::Instance().ResetForTests();
            DecorationChapterCFG::Instance().ResetForTests();
            PersistenceFrameSteps::Remove();
            TaskManager::Instance().ResetForTests();
        }
        GameDataManager& data = GameDataManager::Instance();
        data.HelpGameDataMgr.reset();
        data.HelpGameConfig.reset();
        data.KeepGameData.ShowHelpGameEntranceLoading = false;
        data.KeepGameData.CanShowHelpCommingSoonTip = false;
        // `tips` is a member of this fixture, so its registered address has to be withdrawn before
        // the member is destroyed.
        GameDataServices::Instance().SetTips(nullptr);
    }

    static HelpGameSaveData& Save() { return *GameDataManager::Instance().HelpGameDataMgr->HelpGameSaveData; }
    static HelpGameData& Progress() { return *Save().HelpGameData; }

    // Developer scene 1 (every chapter without a chapter row) gets these decorations, each buyable at
    // once, ids 1001, 1002, ...
    void SceneOneSells(const std::vector<int>& prices) {
        rows_.clear();
        rows_.reserve(prices.size());
        for (size_t i = 0; i < prices.size(); ++i) {
            DecorationTaskVo vo;
            // Prices {2, 2, 3, 5} give ids 1001 to 1004, with 1003 costing 3 stars.
            vo.DecorateId = 1001 + static_cast<int>(i);
            vo.DecoorateType = 1;
            vo.Precedence = "0";
            vo.CostStarNumber = prices[i];
            rows_.push_back(vo);
        }
        auto& scenes = GameDataManager::Instance().HelpGameConfig->helpGameSceneDecoratrionConfigDic;
        scenes.clear();
        HelpGameDecorationConfig& scene = scenes.try_emplace(1, 1).first->second;
        // Addresses are handed out only once `rows_` is complete, because a growing vector could
        // move its elements. They hold until the next call clears `rows_`; at teardown the config
        // is reset before `rows_` goes.
        for (const DecorationTaskVo& vo : rows_) scene.AddDecorationConfigVo(&vo);
    }
    // The owned count and the displayed count are set separately, so a test can start with the two
    // apart.
    static void SetStars(int stars, int shown) {
        Save().StarCount = stars;
        Save().ShowStarCount = shown;
    }
    // The shipped task and chapter tables, parsed on the worker as at start-up.
    bool LoadShippedTasks() {
        // Set before any loading begins, so the destructor cleans up even when the load does not
        // finish.
        loadedTasks_ = true;
        PersistenceFrameSteps::Add();
        TaskManager::Instance().Init();
        bool loaded = false;
        DecorationTaskCFG::Instance().ResetForTests();
        DecorationChapterCFG::Instance().ResetForTests();
        // The chapter load starts from the task load's callback, so `loaded` turns true only after
        // both have reported back. Callers should assert the result before relying on the tables.
        DecorationTaskCFG::Instance().LoadConfig(
            [&] { DecorationChapterCFG::Instance().LoadConfig([&] { loaded = true; }); });
        return StepUntil([&] { return loaded; }, 5.0f);
    }
    void Shot(const char* name) {
        // Without the environment variable nothing is written, so ordinary runs leave no files
        // behind.
        if (const char* dir = std::getenv("TESSAVEL_SCREENSHOT_DIR")) offscreen->SavePng(std::string(dir) + "/" + name);
    }

    CountedTips tips;
    engine::OffscreenBackend* offscreen = nullptr;

private:
    std::vector<DecorationTaskVo> rows_;
    bool loadedTasks_ = false;
};

}  // namespace tessavel::testing
