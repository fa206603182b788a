/*
 * Sets the services, stores and config that the screen's tests share, and gives them the moves of
 * one run: Won hands a level to LevelSession, Open shows the panel and fires the events that feed
 * it, UntilAward steps to the award panel, and NextStep lets the screen go on. Won comes before
 * Open, because the award and the combo counts are taken from the level in play. The services, the
 * UI manager and the session are process-wide singletons, so TearDown resets them before the base
 * class cleans up. Time moves only when a test steps frames, which makes delays measurable.
 */
#pragma once
// The level-complete screen on stepped frames: the game data with a difficulty table, a won level
// in play with its combo record and complete record, the screen's code-built templates, stand-ins
// for the award panel and the home screen it opens by name, recorded sounds and analytics.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/seams/AppServices.h"
#include "board/core/LevelGameData.h"
#include "board/core/PlayCountServices.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/assets/SpriteAssetLoaders.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "level/finish/ContinueUIPanel.h"
#include "gamedata/game/GameDataFixture.h"
#include "level/session/LevelSession.h"

namespace tessavel::testing {

// Plays nothing and keeps the keys in order, repeats included, so a test can tell one stamp sound
// from two.
class ContinueSounds final : public IUiSounds {
public:
    void PlaySound(const std::string& key, bool) override { played.push_back(key); }
    int Count(const std::string& key) const { return int(std::count(played.begin(), played.end(), key)); }
    std::vector<std::string> played;
};

// Keeps event names and drops their parameters, so a test can ask whether an event was logged but
// not what it carried.
class ContinueAnalytics final : public IAnalytics {
public:
    void StartServices(engine::Behaviour*) override {}
    void LogEvent(std::string_view name, const EventParameters&, bool) override { names.emplace_back(name); }
    bool Heard(const std::string& name) const { return std::find(names.begin(), names.end(), name) != names.end(); }
    std::vector<std::string> names;
};

// The award panel as the level-complete screen sees it: opened by name, told the level by
// "FinishLevelInfo" as an object.
class AwardPanelStandIn final : public UIPanel {
public:
    // Shared ownership keeps the info readable after the event has returned. It stays null while
    // no payload of the expected type has come.
    std::shared_ptr<const LevelInfoBaseData> level;
    // Counts the events whatever they carry, so a wrong payload ends the wait in UntilAward and
    // then shows up as a null level.
    int heard = 0;

protected:
    void OnEnable() override {
        // The handler is kept as a member because the same one has to be handed back to unregister
        // it.
        handler_ = EventManager::Handler::From([this](const EventObject& data) {
            ++heard;
            // The pointer form of any_cast gives null on another type instead of throwing. The
            // type must match exactly: a shared_ptr to a non-const LevelInfoBaseData would not be
            // read here.
            if (auto* p = std::any_cast<std::shared_ptr<const LevelInfoBaseData>>(&data)) level = *p;
        });
        EventManager::Instance().RegisterEvent(EventName::FinishLevelInfo, handler_);
    }
    // The handler captures this, so it must be off the event list before the panel goes away.
    void OnDisable() override { EventManager::Instance().UnRegisterEvent(EventName::FinishLevelInfo, handler_); }

private:
    EventManager::Handler handler_;
};

class ContinueFixture : public GameDataTest {
protected:
    static constexpr int kLevelId = 7;
    // The two awards differ so that a test can see which one the screen chose. The JSON row
    // written in SetUp repeats both numbers.
    static constexpr int kAward = 40;
    static constexpr int kRotateAward = 80;

    void SetUp() override {
        GameDataTest::SetUp();
        // The services get the bare addresses of fixture members. TearDown runs before those
        // members are destroyed, so the services are reset while both objects still exist.
        UiServices::Instance().SetSounds(&sounds);
        AppServices::Instance().SetAnalytics(&analytics);
        PlayCountServices::Instance().ResetForTests();
        PlayCountServices::Instance().InstallNeutral();
        auto& store = engine::AssetStore::Instance();
        // The generated pictures and the shipped text tables, behind the test's own tables.
        store.AddRoot(std::string(TESSAVEL_BINARY_DIR) + "/content");
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        engine::Texture2D::RegisterAssetLoader(store);
        RegisterSpriteAssetLoaders(store);
        RegisterContinueTemplates();
        // The registered path is "Main/" plus the panel's name, while lookups such as Award() use
        // the name alone.
        store.RegisterTemplate("Main/FinishGetAwardUIPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("FinishGetAwardUIPanel", parent);
            rt->gameObject()->AddComponent<AwardPanelStandIn>();
            return rt->gameObject();
        });
        // A plain UIPanel is enough here, since the tests ask only whether this panel is shown.
        store.RegisterTemplate("Main/HelpGameUIPanel", [](engine::Transform* parent) {
            auto* rt = StretchedRectNode("HelpGameUIPanel", parent);
            rt->gameObject()->AddComponent<UIPanel>();
            return rt->gameObject();
        });
        // Panels need a root canvas, so it is in place before a test can call ShowPanel.
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));

        // Written before the load below reads it. ID 1 is the difficulty that Won uses, and 8 x 8
        // gives the 64 pieces the badges show.
        WriteContent("Config/Levels/LevelDifficulty.json",
                     R"([{"ID": 1, "RowCount": 8, "ColumnCount": 8, "NormalAward": 40, "RotateAward": 80}])");
        StartUp();
        // A fatal failure in SetUp makes gtest skip the test body, so tests can use UserData and
        // FragmentData without checking them.
        ASSERT_TRUE(Run(&GameDataManager::LoadLevelDifficultyConfigData));
        ASSERT_TRUE(gdm().UserData && gdm().FragmentData);
    }
    void TearDown() override {
        UIManager::Instance().ResetForTests();
        LevelSession::Instance().ResetForTests();
        PlayCountServices::Instance().ResetForTests();
        AppServices::Instance().ResetForTests();
        UiServices::Instance().ResetForTests();
        GameDataTest::TearDown();
    }

    // The won level in play: `made` of `possible` combos, with or without rotation, its complete
    // record at difficulty 1 (8 x 8) unless told otherwise.
    LevelGameData* Won(int made, int possible, bool rotate = false, bool completeRecord = true) {
        auto level = std::make_unique<LevelGameData>();
        level->ID = kLevelId;
        level->LevelDifficultyData.ID = 1;
        level->LevelDifficultyData.RowCount = 8;
        level->LevelDifficultyData.ColumnCount = 8;
        level->LevelDifficultyData.NormalAward = kAward;
        level->LevelDifficultyData.RotateAward = kRotateAward;
        level->LevelGameSaveData = std::make_unique<LevelGameSaveData>();
        level->LevelGameSaveData->Rotate = rotate;
        level->LevelGameSaveData->TotalComoboCount = made;
        level->LevelGameSaveData->MaxComboCount = possible;
        // Gives the level its AreaData, whose release the tests watch for by comparing it with
        // null.
        level->MakeAreaData();
        // Taken before the move, which leaves the local pointer empty. The session owns the level
        // from then on, so the returned pointer is valid only while the session keeps it.
        LevelGameData* ref = level.get();
        LevelSession::Instance().Begin(std::move(level));
        if (completeRecord)
            gdm().AddTargetLevelComplete(kLevelId, LevelType::Others, LevelDifficultyType(1), rotate, 100,
                                         GameMode::Normal);
        return ref;
    }

    // Opens the screen and feeds it as the win does: the level, then the time played.
    ContinueUIPanel* Open(std::int64_t seconds = 3725) {
        // The cast gives null both for no panel and for a panel of another class. Callers assert
        // on the result before using it.
        auto* panel = dynamic_cast<ContinueUIPanel*>(UIManager::Instance().ShowPanel(ContinueUIPanel::kPanelName, {}, false));
        EXPECT_NE(panel, nullptr);
        if (!panel) return nullptr;
        auto level = std::make_shared<LevelInfoBaseData>();
        level->ID = kLevelId;
        level->LevelType = int(LevelType::Others);
        // The explicit conversion fixes the stored type as pointer to const, since such an object
        // is read back by its exact type.
        EventManager::Instance().FireObjectEvent(EventName::ContinueLevelInfo,
                                                 EventObject(std::shared_ptr<const LevelInfoBaseData>(level)));
        // The default 3725 seconds is 1 hour, 2 minutes and 5 seconds, which reads "01:02:05".
        EventManager::Instance().FireValueEvent<std::int64_t>(EventName::ContinueCostTime, seconds);
        return panel;
    }
    static AwardPanelStandIn* Award() {
        UIPanel* p = UIManager::Instance().FindPanel(ContinueUIPanel::kAwardPanel);
        return p ? dynamic_cast<AwardPanelStandIn*>(p) : nullptr;
    }
    // Steps whole frames, so it runs for at least about s and may overshoot by a frame: 0.12 s is
    // 7.2 frames and takes 8, about 0.133 s.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.0f / 60.0f) frames_.Step(1.0f / 60.0f);
    }
    // Through the entrance until the award panel is open.
    void UntilAward(ContinueUIPanel* panel) {
        // Waits for the event as well as the panel, because the panel exists before it has been
        // told the level. A failed assert leaves only this helper, and the calling test carries
        // on.
        ASSERT_TRUE(StepUntil([&] { return Award() != nullptr && Award()->heard > 0; }, 1.0f / 60.0f)) << "no award panel";
        EXPECT_TRUE(panel->awardRequested());
    }
    static void NextStep() { EventManager::Instance().FireObjectEvent(EventName::ContinueGoonNextStep, EventObject()); }

    ContinueSounds sounds;
    ContinueAnalytics analytics;
};

}  // namespace tessavel::testing
