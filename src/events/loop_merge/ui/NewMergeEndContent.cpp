/*
 * Builds the end pop-up's node tree in code and hands the nodes that change at run time to the
 * fields of one NewMergeEndUIPanel. RegisterNewMergeEndTemplates registers BuildEndPanel under the
 * panel's name; BuildEndPanel lays out the card and calls BuildStrip once for each of the four
 * layouts. Nothing here knows the theme: all the layouts are built in the same place, and the
 * panel's Dress later leaves at most one title, one plate and one strip showing and gives them
 * their pictures.
 */
#include "events/loop_merge/ui/NewMergeEndContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/NewMergeThemeRules.h"
#include "events/loop_merge/ui/NewMergeEndRules.h"
#include "events/loop_merge/ui/NewMergeEndUIPanel.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/TemplateParts.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;
using templateparts::Localized;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kGlow = "Sprites/HelpGame/Glow";
// The strip: icons this far apart, the first this far in.
constexpr float kIconStep = 115.0f;
constexpr float kIconFirst = 70.0f;
constexpr engine::Vector2 kStripViewport{720, 190};
// The title texts of the four layouts.
constexpr int kLayoutTitleKeys[4] = {4050002, 4070001, 4080001, 4070032};
constexpr int kEndTipKey = 4050042;
constexpr int kEventOverKey = 4050051;

// The default key of 0 is for a text whose key depends on the theme and is set later, such as the
// last-chance tip.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key = 0, Color outline = {0, 0, 0, 0.8f}) {
    LocalizationText* text = Localized(rt, size, colour, key);
    auto* o = rt->gameObject()->AddComponent<engine::Outline>();
    o->SetEffectColor(outline);
    o->SetEffectDistance({2, -2});
    return text;
}

// One layout's strip: a clipped, horizontally scrolling row of the chain's level icons over the
// progress bar.
void BuildStrip(NewMergeEndUIPanel* panel, engine::RectTransform* parent, int slot) {
    // The slot is the index in the panel's arrays and the layout is 20000 plus it, so slot 2 is
    // layout 20002. LayoutSlot in the panel reverses this, and the two must agree.
    const int layout = 20000 + slot;
    const int levels = newmerge::MaxLevel(layout);
    NewMergeEndUIPanel::StripSet& set = panel->_strips[size_t(slot)];
    const std::string n = std::to_string(layout);
    engine::RectTransform* viewport = RectNode(("contentRect_" + n).c_str(), parent, kStripViewport, {0, 70});
    // At alpha 0.01 the fill cannot be seen, but a scroll area needs a graphic under the finger to
    // receive drags between the icons.
    Fill(viewport, {1, 1, 1, 0.01f}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    const float width = kIconFirst * 2 + kIconStep * float(levels - 1);
    engine::RectTransform* content = RectNode(("content_" + n).c_str(), viewport, {width, kStripViewport.y}, {0, 0}, {0, 0.5f});
    // With the pivot on its left edge, the content's anchored x is the distance from the
    // viewport's left edge to its own, which is what the offsets of GetAnchorX count.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    set.content = content;
    // The bar: from a step before the first icon to the last, filled up to the level reached.
    const float barStart = kIconFirst - kIconStep;
    // One step per level, so a value of v ends under the icon of level v, apart from the front's
    // inset of 4. With v = 3 the bar reaches -45 + 3 x 115 = 300, and icon 3 stands at 70 + 2 x
    // 115 = 300.
    const float barWidth = kIconStep * float(levels);
    engine::RectTransform* back = RectNode("ProgressBg", content, {barWidth, 30}, {barStart, 0}, {0, 0.5f});
    back->SetPivot({0, 0.5f});
    back->SetAnchoredPosition({barStart, 0});
    set.progressBg = Fill(back, Color::white());
    engine::RectTransform* front = RectNode("ProgressFront", back, {barWidth - 8, 22});
    set.progressFront = Fill(front, Color::white());
    set.progressFront->SetType(engine::Image::Type::Filled);
    set.progressFront->SetFillMethod(engine::Image::FillMethod::Horizontal);
    set.progressFront->SetFillOrigin(0);
    set.progressFront->SetFillAmount(0);
    // The slider turns a value counted in levels into the front image's fill amount, so its
    // maximum has to be the number of levels the bar was sized for.
    auto* slider = back->gameObject()->AddComponent<NewMergeEndSlider>();
    slider->fill = set.progressFront;
    slider->maxValue = float(levels);
    set.slider = slider;
    for (int i = 0; i < levels; ++i) {
        const std::string name = "Level_" + std::to_string(i + 1);
        const float x = kIconFirst + kIconStep * float(i);
        engine::RectTransform* slotRt = RectNode(name.c_str(), content, {104, 104}, {x, 0}, {0, 0.5f});
        engine::Image* ring = Fill(slotRt, {1, 1, 1, 0.92f});
        (void)ring;
        auto* keeper = slotRt->gameObject()->AddComponent<SpriteKeeper>();
        ring->SetSprite(keeper->Keep(kDisc));
        engine::RectTransform* icon = RectNode("Icon", slotRt, {92, 92});
        engine::Image* image = Fill(icon, Color::white());
        image->SetPreserveAspect(true);
        auto* change = icon->gameObject()->AddComponent<ChangeSprite>();
        change->image = image;
        // Entry 0 takes the grey picture and entry 1 the coloured one; Dress fills both once the
        // theme is known.
        change->SpriteArray.resize(2);
        engine::RectTransform* number = RectNode("Number", slotRt, {60, 40}, {0, -66});
        templateparts::Plain(number, 26, {0.3f, 0.22f, 0.2f, 1})->SetText(std::to_string(i + 1));
        // Icons are added in level order, so entry i is level i + 1. Dress and ShowRewardState
        // count on this.
        set.levelIcons.push_back(change);
    }
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    set.contentRect = scroll;
}

engine::GameObject* BuildEndPanel(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeEndUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.6f}, true);
    engine::RectTransform* card = RectNode("Card", root, {900, 1320}, {0, -20});
    // Added before Border, so the border is drawn over it. Dress moves the background off this
    // offset of 20 in the themes that centre it and in the one that uses the header object.
    engine::RectTransform* bg = RectNode("Bg", card, {900, 1320}, {0, 20});
    engine::Image* bgImage = Fill(bg, Color::white());
    engine::RectTransform* border = RectNode("Border", card, {940, 1360});
    engine::Image* borderImage = Fill(border, Color::white());
    auto* panel = go->AddComponent<NewMergeEndUIPanel>();
    panel->_bgImage = bgImage;
    panel->_borderImage = borderImage;
    for (int i = 0; i < 4; ++i) {
        const std::string n = "TitleBg_" + std::to_string(20000 + i);
        engine::RectTransform* title = RectNode(n.c_str(), card, {820, 230}, {0, 560});
        engine::Image* image = Fill(title, Color::white());
        image->SetPreserveAspect(true);
        // This text must stay the title's first child: Dress finds it with GetChild(0) when the
        // theme has a title text of its own.
        Caption(RectNode("Text", title, {700, 80}, {0, 10}), 52, Color::white(), kLayoutTitleKeys[i]);
        title->gameObject()->SetActive(false);
        panel->_titleBgImages[size_t(i)] = image;
        // Layout 20000 has no countdown plate, so entry 0 of _cutdownBgImages stays empty and
        // Dress accepts only slots above 0.
        if (i == 0) continue;
        const std::string p = "Countdown_" + std::to_string(20000 + i);
        engine::RectTransform* plate = RectNode(p.c_str(), card, {420, 90}, {0, 420});
        panel->_cutdownBgImages[size_t(i)] = Fill(plate, Color::white());
        Caption(RectNode("Text", plate, {380, 70}), 40, Color::white(), kEventOverKey);
        plate->gameObject()->SetActive(false);
    }
    // The two tips: the event is over (real end), what is left to use (last chance).
    engine::RectTransform* endTip = RectNode("EndTip", card, {780, 110}, {0, 310});
    Caption(endTip, 40, Color::white(), kEndTipKey);
    panel->_endTip = endTip->gameObject();
    engine::RectTransform* lastTip = RectNode("LastChanceTip", card, {760, 360}, {0, 120});
    engine::Image* lastTipPlate = Fill(lastTip, {1, 1, 1, 0.28f});
    // Cut at its round ends, so it keeps them at the tip's height.
    lastTipPlate->SetSprite(keeper->KeepSliced(kPill, {84, 84, 84, 84}));
    lastTipPlate->SetType(engine::Image::Type::Sliced);
    panel->_lastChanceTipText =
        Caption(RectNode("Text", lastTip, {700, 320}), 44, {0.35f, 0.18f, 0.2f, 1}, 0, {1, 1, 1, 0.6f});
    panel->_lastChanceTip = lastTip->gameObject();
    // The progress: the strip, then the plate with its text and the rewards owed.
    engine::RectTransform* progressRoot = RectNode("ProgressRoot", card, {860, 520}, {0, 20});
    panel->_progressRootTransform = progressRoot;
    for (int slot = 0; slot < 4; ++slot) BuildStrip(panel, progressRoot, slot);
    // Its left edge stays: without rewards it widens to the whole row.
    engine::RectTransform* plate = RectNode("Progress", progressRoot, {520, 120}, {-336, -130});
    plate->SetPivot({0, 0.5f});
    plate->SetAnchoredPosition({-336, -130});
    Fill(plate, {1, 1, 1, 0.85f})->SetSprite(keeper->Keep(kPill));
    panel->_progressTransform = plate;
    engine::RectTransform* progressText = StretchedRectNode("Text", plate);
    progressText->SetOffsetMin({24, 8});
    progressText->SetOffsetMax({-24, -8});
    panel->_progressText = Localized(progressText, 34, {0.38f, 0.2f, 0.18f, 1});
    // Fits beside the plate: the plate runs from -336 to 184, and the reward from 189 to 339.
    // Without rewards this node is hidden and the plate grows to a width of 673, ending at 337.
    engine::RectTransform* reward = RectNode("ProgressReward", progressRoot, {150, 150}, {264, -130});
    panel->_progressRewardTransform = reward;
    // The light and the sparkle come before the reward pictures so that they are drawn behind
    // them. Start shows the sparkle at high quality and the light otherwise.
    engine::RectTransform* light = RectNode("RotateLight", reward, {220, 220});
    Fill(light, {1, 0.93f, 0.55f, 0.9f})->SetSprite(keeper->Keep(kGlow));
    panel->_rewardRotateLight = light->gameObject();
    engine::RectTransform* sparkle = RectNode("RewardParticle", reward, {240, 240});
    Fill(sparkle, {1, 0.97f, 0.75f, 1})->SetSprite(keeper->Keep(kGlow));
    panel->_rewardParticle = sparkle->gameObject();
    // Single and Box both start active, and ShowRewardState only switches off the one that does
    // not fit the number of rewards.
    engine::RectTransform* single = RectNode("Single", reward, {120, 120});
    Fill(single, Color::white())->SetSprite(keeper->Keep("Sprites/Common/Coin"));
    panel->_progressRewardSingle = single->gameObject();
    engine::RectTransform* box = RectNode("Box", reward, {140, 140});
    Fill(box, Color::white())->SetSprite(keeper->Keep("MainScene/GiftChest/Chest_Closed"));
    panel->_progressRewardBox = box->gameObject();
    // Left empty here: LoadBox puts the resting box under it, and the copy that flies in
    // PayWithGiftBox becomes its sibling, so both share one local space.
    panel->_rewardBoxRoot = RectNode("RewardBoxRoot", card, {300, 300}, {0, -140});
    engine::RectTransform* start = RectNode("StartBtn", card, {440, 130}, {0, -480});
    engine::Image* startImage = Fill(start, {0.3f, 0.72f, 0.3f, 1}, true);
    startImage->SetSprite(keeper->Keep(kPill));
    panel->_startBtn = templateparts::ButtonOn(start, startImage);
    panel->_startText = Caption(RectNode("Text", start, {400, 110}), 50, Color::white(), newmergeend::kOkKey);
    engine::RectTransform* close = RectNode("CloseBtn", card, {96, 96}, {410, 620});
    engine::Image* closeImage = Fill(close, {0.86f, 0.3f, 0.3f, 1}, true);
    closeImage->SetSprite(keeper->Keep(kDisc));
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    templateparts::Plain(RectNode("X", close, {96, 96}), 52, Color::white())->SetText("\u2715");
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

}  // namespace

// What is registered is the builder function, not a finished panel. A second call adds no
// components again, since RegisterNewMergeEndComponents returns early once they are known.
void RegisterNewMergeEndTemplates(engine::AssetStore& store) {
    RegisterNewMergeEndComponents();
    store.RegisterTemplate(std::string("Main/") + NewMergeEndUIPanel::kPanelName, &BuildEndPanel);
}

}  // namespace tessavel
