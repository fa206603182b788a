// The code-built scene of a level button: three rounded difficulty looks (green, blue, crimson), each
// with its level number and a shine band kept inside it, the piece badge at the upper right with its
// bobbing "Level_Tag", the live-event badge at the upper left, the stage look (home button only) with
// its progress bar, and the look change: two holders the old look shrinks out of and the new one
// pops into, and a burst of gold sparks.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "level/finish/FinishTemplateNodes.h"
#include "level/screen/GameTopBarNodes.h"
#include "progression/LevelButtonLooks.h"

namespace tessavel {

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kNormal{0.30f, 0.72f, 0.33f, 1};
constexpr Color kMiddle{0.22f, 0.50f, 0.90f, 1};
constexpr Color kHard{0.80f, 0.20f, 0.30f, 1};
constexpr Color kStage{0.93f, 0.60f, 0.16f, 1};
constexpr Color kBadge{1.0f, 0.96f, 0.86f, 1};
constexpr Color kBadgeInk{0.45f, 0.25f, 0.1f, 1};
constexpr Color kShine{1.0f, 1.0f, 0.92f, 1};

// The piece badge's tag bobs gently; the change holders: the old look grows a little and shrinks
// away before the swap, the new one pops in after it.
constexpr const char* kTagController = R"({"name": "LevelTag", "layers": [{"name": "Base", "default": "bob",
  "states": [{"name": "bob", "duration": 1.2, "loop": true, "changes": [
    {"path": "", "property": "localScale", "keys": [[0, 1, 1, 1], [0.3, 1.12, 1.12, 1], [0.6, 1, 1, 1], [1.2, 1, 1, 1]]},
    {"path": "", "property": "localEulerAngles", "keys": [[0, 0, 0, 0], [0.15, 0, 0, 8], [0.45, 0, 0, -8], [0.6, 0, 0, 0]]}]}]}]})";
constexpr const char* kChangeController = R"({"name": "LevelBtnChange", "layers": [{"name": "Base", "default": "change",
  "states": [{"name": "change", "duration": 0.4167, "loop": false, "changes": [
    {"path": "PreNode", "property": "localScale", "keys": [[0, 1, 1, 1], [0.12, 1.08, 1.08, 1], [0.3167, 0, 0, 1]]},
    {"path": "NowNode", "property": "localScale", "keys": [[0, 0, 0, 1], [0.3167, 0, 0, 1], [0.37, 1.12, 1.12, 1], [0.4167, 1, 1, 1]]}]}]}]})";

engine::Animator* Animated(engine::RectTransform* rt, const char* json) {
    auto* animator = rt->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::FromJson(json, &error))
        animator->SetController(controller);
    else
        LogUtility::LogWarning("Level button animation: " + error);
    return animator;
}

LocalizationText* Text(engine::RectTransform* rt, int size, Color colour, Color outline) {
    LocalizationText* text = barnodes::LocalLabel(rt, size, colour);
    // One line, centred: a line a little taller than its box (the stage number, the progress
    // figure in its bar) still shows instead of being cut away.
    if (auto* label = rt->gameObject()->GetComponent<engine::Text>())
        label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    finishnodes::Outlined(rt, outline);
    return text;
}

// One difficulty look filling the button: its face, the level text and the shine kept inside it.
struct Look {
    engine::RectTransform* root;
    engine::ShineSweep* shine;
    LocalizationText* text;
};
Look MakeLook(const char* name, engine::RectTransform* parent, SpriteKeeper* keeper, Color face) {
    auto* root = StretchedRectNode(name, parent);
    finishnodes::Round(root, keeper, face);
    auto* gloss = RectNode("Gloss", root, {0, 0});
    gloss->SetAnchorMin({0.04f, 0.52f});
    gloss->SetAnchorMax({0.96f, 0.92f});
    finishnodes::Round(gloss, keeper, {1, 1, 1, 0.18f});
    auto* mask = RectNode("ShineMask", root, {0, 0});
    // Inside the rounded ends, so the band never shows past the face.
    mask->SetAnchorMin({0.08f, 0.1f});
    mask->SetAnchorMax({0.92f, 0.9f});
    mask->gameObject()->AddComponent<engine::RectMask2D>();
    auto* shine = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
    shine->SetColor(kShine);
    shine->SetWidth(0.22f);
    shine->SetAngle(25);
    shine->SetLocation(1.0f);
    shine->SetRaycastTarget(false);
    LocalizationText* text =
        Text(StretchedRectNode("LevelText", root), 72, Color::white(), {face.r * 0.45f, face.g * 0.45f, face.b * 0.45f, 1});
    return {root, shine, text};
}

engine::RectTransform* ItemImage(const char* name, engine::RectTransform* parent, Vector2 size, Vector2 at,
                                 engine::Ref<engine::Image>* image, SpriteKeeper* keeper, const char* sprite,
                                 Color tint) {
    auto* rt = RectNode(name, parent, size, at);
    engine::Image* img = barnodes::Fill(rt, tint);
    if (engine::Sprite* s = keeper->Keep(sprite)) img->SetSprite(s);
    img->SetPreserveAspect(true);
    if (image) *image = img;
    return rt;
}

void ChangeParticle(engine::RectTransform* rt, SpriteKeeper* keeper) {
    auto* fx = rt->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& p = fx->settings();
    p.playOnAwake = true;
    p.loop = false;
    p.duration = 0.5f;
    p.rate = 0;
    p.bursts = {{0.0f, 36}};
    p.lifetime = 0.9f;
    p.lifetimeRandom = 0.3f;
    p.speed = 520;
    p.speedRandom = 220;
    p.spread = 360;
    p.size = 26;
    p.sizeRandom = 10;
    p.endSize = 0.1f;
    p.startColor = {1, 0.92f, 0.45f, 1};
    p.endColor = {1, 0.7f, 0.2f, 0};
    auto* ui = rt->gameObject()->AddComponent<engine::UIParticleSystem>();
    ui->SetRaycastTarget(false);
    if (engine::Sprite* glow = keeper->Keep("Sprites/Game/ComboGlow_4")) ui->SetTexture(glow->sharedTexture());
}

}  // namespace

LevelButtonLooks* BuildLevelButton(engine::Transform* parent, const LevelButtonTemplate& tpl) {
    LevelButtonViews v;
    auto* root = RectNode(tpl.name, parent, tpl.size);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    v.clickBtn = root->gameObject()->AddComponent<engine::Button>();
    v.clickBtn->SetTargetGraphic(barnodes::Fill(root, {0, 0, 0, 0}, true));

    v.looksRoot = StretchedRectNode("Looks", root);
    if (tpl.stageLook) {
        // The stage look, active in the scene: stage number, progress bar of nine levels and its text.
        auto* stage = StretchedRectNode("CompAllLevelGamePlayState", v.looksRoot.get());
        finishnodes::Round(stage, keeper, kStage);
        v.compAllLevelGamePlayState = stage;
        auto* mask = RectNode("ShineMask", stage, {0, 0});
        // Inside the rounded ends, as the difficulty looks keep theirs.
        mask->SetAnchorMin({0.08f, 0.1f});
        mask->SetAnchorMax({0.92f, 0.9f});
        mask->gameObject()->AddComponent<engine::RectMask2D>();
        v.compAllLevelGamePlayShiny = StretchedRectNode("Shine", mask)->gameObject()->AddComponent<engine::ShineSweep>();
        v.compAllLevelGamePlayShiny->SetColor(kShine);
        v.compAllLevelGamePlayShiny->SetWidth(0.22f);
        v.compAllLevelGamePlayShiny->SetLocation(1.0f);
        v.compAllLevelGamePlayShiny->SetRaycastTarget(false);
        v.compAllLevelGamePlayText = Text(RectNode("StageText", stage, {tpl.size.x, 80}, {0, 36}), 60,
                                          Color::white(), {0.5f, 0.28f, 0.05f, 1});
        auto* bar = RectNode("ProgressBg", stage, {392, 44}, {0, -44});
        finishnodes::Round(bar, keeper, {0.45f, 0.22f, 0.05f, 0.8f});
        auto* fill = RectNode("Progress", bar, {0, 32}, {6, 0}, {0, 0.5f});
        fill->SetPivot({0, 0.5f});
        finishnodes::Round(fill, keeper, {1, 0.86f, 0.3f, 1});
        v.compAllLevelGamePlayProgress = fill;
        v.compAllLevelGamePlayProgressText =
            Text(StretchedRectNode("ProgressText", bar), 34, Color::white(), {0.4f, 0.2f, 0.05f, 1});
    }
    const Look normal = MakeLook("NormalState", v.looksRoot.get(), keeper, kNormal);
    const Look middle = MakeLook("MiddleState", v.looksRoot.get(), keeper, kMiddle);
    const Look hard = MakeLook("HardState", v.looksRoot.get(), keeper, kHard);
    v.normalState = normal.root, v.normalShiny = normal.shine, v.normalLevelText = normal.text;
    v.middleState = middle.root, v.middleShiny = middle.shine, v.middleLevelText = middle.text;
    v.hardState = hard.root, v.hardShiny = hard.shine, v.hardLevelText = hard.text;
    middle.root->gameObject()->SetActive(false);
    hard.root->gameObject()->SetActive(false);

    // The reward badge at the upper right: the piece badge with its bobbing tag; the stage badge.
    v.rewardRoot = RectNode("RewardRoot", root, {170, 84}, {tpl.size.x / 2 - 50, tpl.size.y / 2 - 6});
    v.hardReward = StretchedRectNode("HardReward", v.rewardRoot.get());
    auto* tag = StretchedRectNode("Level_Tag", v.hardReward.get());
    finishnodes::Round(tag, keeper, kBadge);
    ItemImage("Piece", tag, {60, 60}, {-44, 0}, nullptr, keeper, "Sprites/Common/Piece", Color::white());
    v.hardRewardText = Text(RectNode("Text", tag, {100, 70}, {28, 0}), 44, kBadgeInk, {1, 1, 1, 1});
    v.levelTag = Animated(tag, kTagController);
    v.hardReward->gameObject()->SetActive(false);
    if (tpl.stageLook) {
        auto* badge = StretchedRectNode("CompAllLevelGamePlayReward", v.rewardRoot.get());
        finishnodes::Round(badge, keeper, kBadge);
        ItemImage("Piece", badge, {60, 60}, {-50, 0}, nullptr, keeper, "Sprites/Common/Piece", Color::white());
        ItemImage("WaBao", badge, {60, 60}, {0, 0}, &v.wabaoRewardImage, keeper, "Sprites/Common/Star", Color::white());
        ItemImage("NewMerge", badge, {60, 60}, {40, 0}, &v.newMergeRewardImage, keeper, "Sprites/Common/Star",
                  {0.6f, 0.9f, 1, 1});
        ItemImage("Christmas", badge, {60, 60}, {50, 0}, &v.christmasRewardImage, keeper, "Sprites/Christmas/Die",
                  Color::white());
        for (auto* image : {v.wabaoRewardImage.get(), v.newMergeRewardImage.get(), v.christmasRewardImage.get()})
            image->gameObject()->SetActive(false);
        v.compAllLevelGamePlayRewardGameObject = badge;
        badge->gameObject()->SetActive(false);
    }
    v.rewardRoot->gameObject()->SetActive(true);

    // The live-event badge at the upper left: the item and "+count".
    v.activityTransform = RectNode("Activity", root, {150, 84}, {-tpl.size.x / 2 + 46, tpl.size.y / 2 - 6});
    finishnodes::Round(v.activityTransform.get(), keeper, kBadge);
    v.wabaoImageTransform = ItemImage("WaBao", v.activityTransform.get(), {210, 210}, {-36, 0}, &v.wabaoImage,
                                      keeper, "Sprites/Common/Star", Color::white());
    v.newMergeImageTransform = ItemImage("NewMerge", v.activityTransform.get(), {64, 64}, {-36, 0}, &v.newMergeImage,
                                         keeper, "Sprites/Common/Star", {0.6f, 0.9f, 1, 1});
    v.christmasImageTransform = ItemImage("Christmas", v.activityTransform.get(), {56, 56}, {-36, 0}, nullptr, keeper,
                                          "Sprites/Christmas/Die", Color::white());
    v.acivityAwardCountText =
        Text(RectNode("Count", v.activityTransform.get(), {80, 70}, {30, 0}), 42, kBadgeInk, {1, 1, 1, 1});
    for (auto* t : {v.wabaoImageTransform.get(), v.newMergeImageTransform.get(), v.christmasImageTransform.get(),
                    v.activityTransform.get()})
        t->gameObject()->SetActive(false);

    // The look change.
    v.changeAnimRoot = StretchedRectNode("ChangeAnimRoot", root);
    v.changeAnimPreNode = StretchedRectNode("PreNode", v.changeAnimRoot.get());
    v.changeAnimNowNode = StretchedRectNode("NowNode", v.changeAnimRoot.get());
    Animated(v.changeAnimRoot.get(), kChangeController);
    v.changeAnimRoot->gameObject()->SetActive(false);
    v.changeAnimParticle = RectNode("ChangeAnimParticle", root, {10, 10});
    v.changeAnimParticle->gameObject()->SetActive(false);
    ChangeParticle(v.changeAnimParticle.get(), keeper);

    auto* looks = root->gameObject()->AddComponent<LevelButtonLooks>();
    looks->Assign(v, tpl.params);
    return looks;
}

}  // namespace tessavel
