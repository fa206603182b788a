/*
 * Builds two demo scenes, each held back by a caller's ready test. The first puts a host component
 * on its own canvas; the host polls the test in Update, lays the buttons out once, then runs a
 * timer that flips the last button between two looks. The second only fills in options for the
 * shared continue demo, whose setup step writes the player state that screen reads.
 */
#include "demos/LevelButtonDemo.h"

#include "demos/ContinueDemo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "framework/ui/RectNodes.h"
#include "gamedata/game/GameDataManager.h"
#include "progression/ActivityContinueUIPanel.h"
#include "progression/ActivityManager.h"
#include "progression/ActivityNextLevelBtn.h"

namespace tessavel {

namespace {

constexpr float kChangeEvery = 3.0f;

class LevelButtonDemoHost final : public engine::Behaviour {
public:
    // Polled once a frame until the build; an empty function counts as ready, so the build then
    // happens in the first Update.
    std::function<bool()> ready;

protected:
    void Update() override {
        // Build runs at most once. Until it has set changer_, the next line returns early, so the
        // clock does not run while the data is still loading.
        if (!built_ && (!ready || ready())) Build();
        if (!changer_) return;
        clock_ += engine::Time::deltaTime();
        if (clock_ < kChangeEvery) return;
        clock_ = 0;
        // Flips between look 0 and look 1: 1 - 0 = 1, then 1 - 1 = 0.
        const int to = 1 - shown_;
        changer_->StartLookChange(changer_->GetShowNode(shown_), changer_->GetShowNode(to),
                                  {[this, to] {
                                       // The new look's content is set from inside the change, not
                                       // before it, and changer_ is tested again because the
                                       // button may be gone by then.
                                       if (changer_) {
                                           changer_->ShowLook(to,
                                                              LevelButtonLooks::LevelText(to == 0 ? 14 : 15));
                                           changer_->ShowPieceReward(to != 0, 5);
                                       }
                                   },
                                   {},
                                   {}});
        // Recorded at once rather than in the callback, so the next tick starts from the look this
        // change leads to.
        shown_ = to;
    }

private:
    void Build() {
        built_ = true;
        auto* root = static_cast<engine::RectTransform*>(transform());
        Background(root);
        for (int d = 0; d < 3; ++d) {
            LevelButtonTemplate tpl;
            tpl.name = d == 0 ? "Normal" : d == 1 ? "Hard" : "SuperHard";
            tpl.params = ActivityNextLevelBtn::LookParams();
            LevelButtonLooks* looks = BuildLevelButton(root, tpl);
            // Rows go down by 330 from 620: y is 620, 290 and -40 for d = 0, 1 and 2, which leaves
            // room for the changing button at -480.
            static_cast<engine::RectTransform*>(looks->transform())
                ->SetAnchoredPosition({0, 620 - 330.0f * d});
            looks->ShowLook(d, LevelButtonLooks::LevelText(10 + d));
            // The piece reward is off for d = 0; the other two show 3 + 1 = 4 and 3 + 2 = 5.
            looks->ShowPieceReward(d != 0, 3 + d);
            if (d == 2) {
                level_button::EventBadge badge;
                badge.christmas = true;
                badge.countText = "+3";
                looks->ShowEventBadge(badge, 0);
            }
        }
        LevelButtonTemplate tpl;
        tpl.name = "Change";
        tpl.params = ActivityNextLevelBtn::LookParams();
        changer_ = BuildLevelButton(root, tpl);
        static_cast<engine::RectTransform*>(changer_->transform())->SetAnchoredPosition({0, -480});
        changer_->ShowLook(0, LevelButtonLooks::LevelText(14));
    }
    static void Background(engine::RectTransform* root) {
        auto* bg = StretchedRectNode("Background", root);
        auto* image = bg->gameObject()->AddComponent<engine::Image>();
        image->SetColor({0.16f, 0.2f, 0.36f, 1});
        // The background fills the canvas, so it must not be a raycast target. As first sibling it
        // is also drawn behind the buttons.
        image->SetRaycastTarget(false);
        bg->SetAsFirstSibling();
    }

    bool built_ = false;
    float clock_ = 0;
    int shown_ = 0;
    engine::Ref<LevelButtonLooks> changer_;
};

}  // namespace

void BuildLevelButtonDemo(std::function<bool()> ready) {
    engine::GameObject* canvasObj = engine::GameObject::CreateWith<engine::RectTransform>("LevelButtonDemo");
    canvasObj->AddComponent<engine::Canvas>();
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    if (!engine::EventSystem::current())
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvasObj->AddComponent<LevelButtonDemoHost>()->ready = std::move(ready);
}

void BuildPathContinueDemo(std::function<bool()> ready) {
    // Counted from zero: index 14 is level 15, and the next level is index 15.
    constexpr int kWon = 14;
    ContinueDemoOptions options;
    options.combosMade = 5;
    options.combosPossible = 8;
    options.panelName = ActivityContinueUIPanel::kPanelName;
    options.activityLevelIndex = kWon;
    options.ready = [ready = std::move(ready)] {
        // Needs more than 15 levels, so that index 15, made current in setUp, exists. The caller's
        // test runs first, and the level count is read only once it passes.
        return (!ready || ready()) && ActivityManager::Instance().GetTotalLevelCount() > kWon + 1;
    };
    options.setUp = [] {
        auto& data = GameDataManager::Instance();
        data.KeepGameData.CanShowMainNextLevel = true;
        // FragmentData may be null, and then the last shown level is left as it is.
        if (data.FragmentData) data.FragmentData->LastShowLevelIndex = kWon;
        ActivityManager::Instance().SetCurIndex(kWon + 1);
    };
    BuildContinueDemo(std::move(options));
}

}  // namespace tessavel
