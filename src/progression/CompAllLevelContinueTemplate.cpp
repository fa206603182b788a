// "Main/CompAllLevelContinueUIPanel": the path screen's scene without its continue button: the home
// button and a next-level button of the stage (with the stage shine over it) in one row, and under
// the picture a row of the event item icons (magic wand, merge box, dice), hidden until the panel
// shows those of the running events.
#include "engine/assets/AssetStore.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/CompAllLevelContinueUIPanel.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr Color kNextGreen{0.27f, 0.70f, 0.33f, 1};
constexpr engine::Vector2 kIconSize{110, 110};

engine::Image* EventIcon(const char* name, engine::RectTransform* row, std::string_view sprite) {
    engine::Image* image = barnodes::Icon(RectNode(name, row, kIconSize), sprite);
    image->gameObject()->SetActive(false);
    return image;
}

engine::GameObject* BuildCompAllLevelContinuePanel(engine::Transform* parent) {
    ContinueViews v;
    ActivityContinueViews p;
    engine::RectTransform* root = BuildPathContinueScene(parent, CompAllLevelContinueUIPanel::kPanelName, v, p);
    // No continue button on a stage screen.
    v.continueBtn->transform()->parent()->gameObject()->SetActive(false);
    v.continueBtn = nullptr, v.continueCanvasGroup = nullptr;

    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    engine::RectTransform* homeParent = p.homeParent.get();
    auto* next = RectNode("NextLevelBtn", homeParent, activity_continue::kNextButtonSize, {activity_continue::kButtonRowX, 0});
    p.nextLevelBtn = finishnodes::RoundButton(next, keeper, kNextGreen);
    auto* caption = StretchedRectNode("Text", next);
    barnodes::LocalLabel(caption, 64, Color::white())->SetText("Next", false);
    finishnodes::Shadowed(caption);
    p.nextCanvasGroup = barnodes::Group(next);

    CompAllLevelContinueViews s;
    auto* shineMask = StretchedRectNode("ShineMask", next);
    shineMask->gameObject()->AddComponent<engine::RectMask2D>();
    s.compAllLevelGamePlayShinyEffectForUgui = StretchedRectNode("Shine", shineMask)->gameObject()->AddComponent<engine::ShineSweep>();
    s.compAllLevelGamePlayShinyEffectForUgui->SetColor({1, 1, 0.9f, 0.8f});
    s.compAllLevelGamePlayShinyEffectForUgui->SetWidth(0.3f);
    s.compAllLevelGamePlayShinyEffectForUgui->SetAngle(25);

    // The icons sit in a row above the home button, below the picture.
    engine::Transform* buttonRow = homeParent->parent();
    auto* rewards = RectNode("RewardRoot", buttonRow, {400, 120}, {-330, 170});
    auto* layout = rewards->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(20);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    s.rewardRoot = rewards;
    s.wabaoRewardImage = EventIcon("WabaoReward", rewards, "sticker_icon_magic");
    s.newMergeRewardImage = EventIcon("NewMergeReward", rewards, "IconProp_1");
    s.christmasRewardImage = EventIcon("ChristmasReward", rewards, "dice_icon_dice_01");
    rewards->gameObject()->SetActive(false);
    homeParent->gameObject()->SetActive(true);

    auto* panel = root->gameObject()->AddComponent<CompAllLevelContinueUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    panel->Assign(v);
    panel->AssignPath(p);
    panel->AssignStage(s);
    return root->gameObject();
}

}  // namespace

void RegisterCompAllLevelContinueTemplate() {
    engine::AssetStore::Instance().RegisterTemplate(
        std::string(UIManager::kTemplatePrefix) + CompAllLevelContinueUIPanel::kPanelName, BuildCompAllLevelContinuePanel);
}

}  // namespace tessavel
