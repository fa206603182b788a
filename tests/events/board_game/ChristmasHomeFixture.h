/*
 * Stacks the home screen's needs on the board-game fixture: SetUp loads templates and texts,
 * builds a root canvas, creates the player's flags and then starts a new board. Nearly all of that
 * state sits in singletons, which the small static helpers read back and TearDown resets, before
 * handing over to the base fixture. Tests set the event clock by hand, then call Wait or Frames so
 * the code under test notices the change.
 */
#pragma once
// The board-game event's home buttons and dialogs on a pinned clock: the manager's fixture with the
// player's flags, a canvas the UI manager opens panels on, the event's templates and the touch
// blocker, the network on, and a tips recorder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardGameFixture.h"
#include "engine/assets/UiComponents.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "events/board_game/ChristmasContent.h"
#include "events/board_game/FunctionBtnChristmas.h"
#include "framework/DelayTaskManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/PopQueueManager.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPanel.h"
#include "gamedata/records/FragmentData.h"

namespace tessavel::testing {

class ChristmasTips final : public ITips {
public:
    int networkTips = 0;
    void ShowTip(int, TipShowTime) override {}
    void ShowNetworkTip(float, float) override { ++networkTips; }
};

class ChristmasHomeTest : public BoardGameTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        BoardGameTest::SetUp();
        engine::Tween::ResetForTests();
        // The component registry is a singleton shared by the tests of one process, so the UI
        // components are registered only if an earlier test has not done it.
        if (!engine::ComponentRegistry::Instance().Find("RectTransform")) engine::RegisterUiComponents();
        engine::AssetStore& store = engine::AssetStore::Instance();
        RegisterChristmasTemplates(store);
        // The shipped texts, for the countdowns and labels.
        store.AddRoot(std::string(TESSAVEL_SOURCE_DIR) + "/assets");
        bool texts = false;
        LocalizationManager::Instance().LoadLocalizationFile([&] { texts = true; });
        // A failed load leaves SetUp here with canvas_ still null, which is why TearDown checks it
        // before destroying.
        ASSERT_TRUE(StepUntil([&] { return texts; }, 0.0f));
        store.RegisterTemplate("Main/IgnoreTouchPanel", [](engine::Transform* parent) {
            auto* root = StretchedRectNode("IgnoreTouchPanel", parent);
            root->gameObject()->AddComponent<IgnoreTouchPanel>();
            return root->gameObject();
        });
        auto* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        canvas_ = canvasObject;
        UIManager::Instance().SetRootCanvas(static_cast<engine::RectTransform*>(canvasObject->transform()));
        GameDataManager& game = GameDataManager::Instance();
        game.FragmentData = std::make_unique<FragmentData>();
        game.KeepGameData.SetHaveInternet(true);
        GameDataServices::Instance().SetTips(&tips_);
        PopQueueManager::Instance().ResetForTests();
        NewBoard();
    }
    void TearDown() override {
        // The UI manager and the pop-up queue are reset while the canvas, the root given to the
        // manager, still exists.
        UIManager::Instance().ResetForTests();
        PopQueueManager::Instance().ResetForTests();
        if (canvas_) engine::DestroyImmediate(canvas_);
        GameDataManager::Instance().FragmentData.reset();
        engine::Tween::ResetForTests();
        BoardGameTest::TearDown();
    }

    // Valid only between SetUp and TearDown, which create and free the record. It returns a
    // reference, so assigning a fresh FragmentData clears every flag in place.
    static FragmentData& Flags() { return *GameDataManager::Instance().FragmentData; }
    static bool Queued(PopType type) { return PopQueueManager::Instance().HavePopType(type); }
    static bool Open(const char* panel) { return UIManager::Instance().CheckPanelIsShow(panel); }
    template <class Panel>
    static Panel* PanelOf(const char* name) {
        // Null both when GetPanel returns null and when the panel is of another type.
        return dynamic_cast<Panel*>(UIManager::Instance().GetPanel(name));
    }

    void Wait(float seconds) {
        // Runs whole frames, rounding up: 0.07 s takes 3 frames, 1.1 s takes 33. The small margin
        // keeps float error in the sum from adding a frame to an exact multiple.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) frames_.Step(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) frames_.Step(kFrame);
    }

    engine::GameObject* canvas_ = nullptr;
    ChristmasTips tips_;
};

}  // namespace tessavel::testing
