/*
 * Builds the merge event's notice and open panels, its title effects, the door light and the
 * dessert header as node trees in code. Both panels come from one function template, BuildPanel,
 * which makes the nodes and stores references to them in the panel component as it goes;
 * RewardSlots does the same for the three rewards. The theme's pictures are not set here, and
 * title and countdown layouts that differ by theme are all built in advance, for the panel to
 * choose from. RegisterNewMergeNoticeTemplates ties each builder to its key.
 */
#include "events/loop_merge/ui/NewMergeNoticeContent.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "events/loop_merge/LoopActivityThemeAssets.h"
#include "events/loop_merge/NewMergeManager.h"
#include "events/loop_merge/ui/NewMergeNoticeRules.h"
#include "events/loop_merge/ui/NewMergeNoticeUIPanel.h"
#include "events/loop_merge/ui/NewMergeTitleEffects.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;
using templateparts::Fill;
using templateparts::Localized;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kFlowerSkeleton = "Spines/NewMerge/ani_flowermerge_title";

// The dark outline makes white letters stand out from light pictures. Callers that have no fixed
// text to name leave the key at 0.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key = 0) {
    LocalizationText* text = Localized(rt, size, colour, key);
    auto* outline = rt->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 0.8f});
    outline->SetEffectDistance({2, -2});
    return text;
}

engine::Button* PillButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour) {
    engine::Image* image = Fill(rt, colour, true);
    image->SetSprite(keeper->Keep(kPill));
    return templateparts::ButtonOn(rt, image);
}

// The hand beside a countdown: a small dial with one hand that ticks round.
engine::Transform* Pointer(engine::RectTransform* parent, SpriteKeeper* keeper, engine::Vector2 at) {
    engine::RectTransform* dial = RectNode("TimeDial", parent, {44, 44}, at);
    Fill(dial, {1, 1, 1, 0.95f})->SetSprite(keeper->Keep(kDisc));
    // This node, not the dial, is returned for turning. Its stroke sits 7 off the middle, so
    // turning the node swings the stroke round while the disc stays still.
    engine::RectTransform* hand = RectNode("TimePointer", dial, {34, 34});
    engine::RectTransform* stroke = RectNode("Hand", hand, {5, 16}, {0, 7});
    Fill(stroke, {0.25f, 0.2f, 0.2f, 1});
    return hand;
}

struct Slots {
    engine::RectTransform* root = nullptr;
};

// Takes the base class, so both panel types must derive from NewMergeNoticeUIBase. The component
// has to exist before this runs, because the slots are written straight into its fields.
void RewardSlots(NewMergeNoticeUIBase* panel, engine::RectTransform* card, SpriteKeeper* keeper) {
    engine::RectTransform* row = RectNode("Rewards", card, {780, 240}, {0, -150});
    // The slots are 210 wide and 250 apart, which leaves 40 between neighbours.
    const float xs[3] = {-250, 0, 250};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Reward_" + std::to_string(i);
        engine::RectTransform* slot = RectNode(name.c_str(), row, {210, 210}, {xs[i], 0});
        engine::Image* back = Fill(slot, {1, 1, 1, 0.92f}, true);
        back->SetSprite(keeper->Keep(kDisc));
        engine::Button* button = templateparts::ButtonOn(slot, back);
        // A group on the slot itself lets it fade as a whole, with its picture and its received
        // mark.
        panel->_rewardCanvasGroup[size_t(i)] = slot->gameObject()->AddComponent<engine::CanvasGroup>();
        if (i == 0) {
            engine::RectTransform* frame = RectNode("PictureFrame", slot, {176, 176});
            Fill(frame, {0.95f, 0.85f, 0.55f, 1});
            engine::RectTransform* picture = RectNode("Picture", frame, {164, 164});
            // A RawImage, unlike the other two rewards, because it shows a texture and not a
            // sprite.
            panel->_firstRewardImage = picture->gameObject()->AddComponent<engine::RawImage>();
            panel->_firstRewardBtn = button;
        } else if (i == 1) {
            // Three layers made from back to front: the round ground, the piece, then the frame.
            // The order of creation matters, as later siblings are drawn over earlier ones.
            engine::RectTransform* bg = RectNode("FrameBg", slot, {150, 150});
            panel->_secondRewardBgImage = Fill(bg, Color::white());
            panel->_secondRewardBgImage->SetSprite(keeper->Keep(kDisc));
            engine::RectTransform* piece = RectNode("FramePiece", slot, {110, 110});
            panel->_secondFramePieceImage = Fill(piece, Color::white());
            panel->_secondFramePieceImage->SetSprite(keeper->Keep(kDisc));
            engine::RectTransform* frame = RectNode("Frame", slot, {180, 180});
            panel->_secondRewardImage = Fill(frame, Color::white());
            panel->_secondRewardImage->SetPreserveAspect(true);
            panel->_secondRewardBtn = button;
        } else {
            engine::RectTransform* head = RectNode("Head", slot, {170, 170});
            panel->_thirdRewardImage = Fill(head, Color::white());
            panel->_thirdRewardImage->SetPreserveAspect(true);
            panel->_thirdRewardBtn = button;
        }
        // The received mark: a green disc with a tick.
        engine::RectTransform* mark = RectNode("GetOver", slot, {70, 70}, {70, -70});
        Fill(mark, {0.27f, 0.7f, 0.32f, 1})->SetSprite(keeper->Keep(kDisc));
        engine::Text* tick = templateparts::Plain(RectNode("Tick", mark, {70, 70}), 44, Color::white());
        tick->SetText("\u2713");
        // Starts hidden; the panel keeps the node in _rewardGetOver so that it can be switched on
        // for its slot.
        mark->gameObject()->SetActive(false);
        panel->_rewardGetOver[size_t(i)] = mark;
    }
}

// The flag and the type go together: open is true for NewMergeOpenUIPanel and false for the
// notice. True with another type would build no countdown at all.
template <class Panel>
engine::GameObject* BuildPanel(engine::Transform* parent, const char* name, bool open) {
    engine::RectTransform* root = StretchedRectNode(name, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // Made before the card and stretched over the whole panel, so it darkens the screen behind the
    // card and not the card itself.
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.6f}, true);
    engine::RectTransform* card = RectNode("Card", root, {900, 1320}, {0, -20});
    // The theme's card: its background picture, then its border over it.
    engine::RectTransform* bg = RectNode("Bg", card, {900, 1320}, {0, 20});
    engine::Image* bgImage = Fill(bg, Color::white());
    engine::RectTransform* border = RectNode("Border", card, {940, 1360});
    engine::Image* borderImage = Fill(border, Color::white());
    auto* panel = go->AddComponent<Panel>();
    panel->_bgImage = bgImage;
    panel->_borderImage = borderImage;
    // The four title layouts; the theme shows one.
    for (int i = 0; i < 4; ++i) {
        // Names run from TitleBg_20000 to TitleBg_20003, and entry i of _titleBgImages belongs to
        // theme 20000 + i. All four start hidden, so nothing shows until one is switched on.
        const std::string n = "TitleBg_" + std::to_string(20000 + i);
        engine::RectTransform* title = RectNode(n.c_str(), card, {820, 230}, {0, 560});
        engine::Image* image = Fill(title, Color::white());
        image->SetPreserveAspect(true);
        Caption(RectNode("Text", title, {700, 80}, {0, 10}), 50, Color::white());
        title->gameObject()->SetActive(false);
        panel->_titleBgImages[size_t(i)] = image;
    }
    panel->_titleTipText = Caption(RectNode("TitleTip", card, {780, 110}, {0, 380}), 58, Color::white());
    panel->_tipText = Caption(RectNode("Tip", card, {760, 180}, {0, 150}), 36, Color::white());
    RewardSlots(panel, card, keeper);
    // This branch is compiled for both panel types, so both need _cutdownText and _timePointer.
    // The constexpr branch after it is compiled for the open panel alone and may use arrays that
    // the notice panel does not have.
    if (!open) {
        engine::RectTransform* plate = RectNode("Countdown", card, {360, 70}, {0, 260});
        Fill(plate, {0, 0, 0, 0.35f})->SetSprite(keeper->Keep(kPill));
        panel->_cutdownText = Caption(RectNode("Text", plate, {260, 60}, {20, 0}), 38, Color::white());
        panel->_timePointer = Pointer(plate, keeper, {-140, 0});
    } else if constexpr (std::is_same_v<Panel, NewMergeOpenUIPanel>) {
        for (int i = 0; i < 4; ++i) {
            const std::string n = "Countdown_" + std::to_string(20000 + i);
            engine::RectTransform* plate = RectNode(n.c_str(), card, {420, 90}, {0, 260});
            // Layout 0 has no plate picture: its image is fully transparent and its entry in
            // _cutdownBgImages stays null, so code that goes through that array has to allow for
            // an empty entry. Its text is dark grey where the other three are white.
            engine::Image* plateImage = Fill(plate, i == 0 ? Color{1, 1, 1, 0} : Color::white());
            panel->_cutdownBgImages[size_t(i)] = i == 0 ? engine::Ref<engine::Image>() : engine::Ref<engine::Image>(plateImage);
            panel->_cutdownTexts[size_t(i)] =
                Caption(RectNode("Text", plate, {300, 70}, {24, 0}), 38, i == 0 ? Color{0.25f, 0.25f, 0.25f, 1} : Color::white());
            panel->_timePointers[size_t(i)] = Pointer(plate, keeper, {-160, 0});
            // Countdown_20000 is the one visible until another is chosen.
            plate->gameObject()->SetActive(i == 0);
        }
    }
    engine::RectTransform* start = RectNode("StartBtn", card, {420, 120}, {0, -470});
    panel->_startBtn = PillButton(start, keeper, {0.3f, 0.72f, 0.3f, 1});
    Caption(RectNode("Text", start, {380, 100}), 48, Color::white(), 1000016);
    engine::RectTransform* close = RectNode("CloseBtn", card, {96, 96}, {410, 620});
    engine::Image* closeImage = Fill(close, {0.86f, 0.3f, 0.3f, 1}, true);
    closeImage->SetSprite(keeper->Keep(kDisc));
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    templateparts::Plain(RectNode("X", close, {96, 96}), 52, Color::white())->SetText("\u2715");
    // A group of its own lets the close button's opacity change apart from the card's.
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();
    return go;
}

// The notice gets one countdown plate for all themes, where the open panel gets four.
engine::GameObject* BuildNotice(engine::Transform* parent) {
    return BuildPanel<NewMergeNoticeUIPanel>(parent, NewMergeNoticeUIPanel::kPanelName, false);
}

engine::GameObject* BuildOpen(engine::Transform* parent) {
    return BuildPanel<NewMergeOpenUIPanel>(parent, NewMergeOpenUIPanel::kPanelName, true);
}

// Hearts rising behind the title: soft pink hearts that drift up and fade.
engine::GameObject* BuildHearts(engine::Transform* parent) {
    // The end colour has alpha 0, so a heart fades away over its life; with a visible end colour
    // it would vanish at a stroke.
    engine::GameObject* go = BuildParticleEffect("ani_valentine_heart", parent,
                                                 [](engine::ParticleSettings& s) {
                                                     s.loop = true;
                                                     s.duration = 2.0f;
                                                     s.lifetime = 2.2f;
                                                     s.lifetimeRandom = 0.4f;
                                                     s.speed = 90;
                                                     s.speedRandom = 30;
                                                     s.size = 34;
                                                     s.sizeRandom = 12;
                                                     s.endSize = 0.6f;
                                                     // Five a second, each living about 2.2 seconds,
                                                     // keeps some eleven hearts in view at once.
                                                     s.rate = 5;
                                                     s.direction = 90;
                                                     s.spread = 40;
                                                     // Hearts start from a strip 600 wide and 60 high, so
                                                     // they come up along the title and not from a single
                                                     // point.
                                                     s.shapeScale = {600, 60, 0};
                                                 },
                                                 {1, 0.55f, 0.7f, 0.95f}, {1, 0.8f, 0.9f, 0});
    // The heart picture comes with the theme's bundle: the panel sets it once the theme is in.
    return go;
}

// The light a door gives when it opens: a soft glow of warm specks pulsing out and back.
engine::GameObject* BuildDoorLight(engine::Transform* parent) {
    // At 14 a second and a life of 1.2 seconds some seventeen specks glow at once. Direction and
    // spread are not set here, so the defaults of ParticleSettings hold, unlike the hearts, which
    // are aimed.
    return BuildParticleEffect("ani_valentine_unlock_light", parent,
                               [](engine::ParticleSettings& s) {
                                   s.loop = true;
                                   s.duration = 1.2f;
                                   s.lifetime = 1.2f;
                                   s.lifetimeRandom = 0.3f;
                                   s.speed = 40;
                                   s.speedRandom = 20;
                                   s.size = 46;
                                   s.sizeRandom = 16;
                                   s.endSize = 1.8f;
                                   s.rate = 14;
                                   s.shapeScale = {120, 160, 0};
                               },
                               {1, 0.92f, 0.6f, 0.8f}, {1, 0.75f, 0.85f, 0});
}

// The garden's title crown: a skeleton of petals swaying over the title.
engine::GameObject* BuildFlowerTitle(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("ani_flowermerge_title", parent, {860, 300});
    auto* skeleton = StretchedRectNode("Skeleton", root)->gameObject()->AddComponent<engine::SkeletonGraphic>();
    // The petals lie over the title and must not catch touches meant for what is beneath them.
    skeleton->SetRaycastTarget(false);
    SetSkeletonFromStore(skeleton, kFlowerSkeleton);
    skeleton->SetStartingAnimation("idle");
    skeleton->SetStartingLoop(true);
    return root->gameObject();
}

// The dessert theme's own header: its title plate and the countdown with its hand.
engine::GameObject* BuildDessertHeader(engine::Transform* parent) {
    engine::RectTransform* root = RectNode("NewMergeThemeHeader_20006", parent, {900, 420}, {0, 520});
    // The keeper is here for Pointer, which takes the dial's disc through it; the title and plate
    // pictures are not loaded in this builder.
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* header = root->gameObject()->AddComponent<LoopActivityThemeHeader>();
    engine::RectTransform* title = RectNode("TitleBg", root, {820, 240}, {0, 60});
    // Its pictures come with the theme's bundle: the panel sets them once the theme is in.
    header->titleBgImage = Fill(title, Color::white());
    engine::RectTransform* plate = RectNode("CountdownBg", root, {420, 90}, {0, -260});
    header->cutdownBgImage = Fill(plate, Color::white());
    header->cutdownText = Caption(RectNode("Text", plate, {300, 70}, {24, 0}), 38, Color::white());
    header->timePointer = Pointer(plate, keeper, {-160, 0});
    return root->gameObject();
}

}  // namespace

// LoopActivityThemeHeader is registered here because BuildDessertHeader adds it; the gift panel's
// registration asks for it as well. The two panels are stored under "Main/" plus the panel name,
// which is also the name of their root node. The other keys are constants declared elsewhere, so a
// key must be changed there and not spelled out here.
void RegisterNewMergeNoticeTemplates(engine::AssetStore& store) {
    RegisterNewMergeNoticeComponents();
    RegisterLoopActivityThemeHeader();
    store.RegisterTemplate(std::string("Main/") + NewMergeNoticeUIPanel::kPanelName, &BuildNotice);
    store.RegisterTemplate(std::string("Main/") + NewMergeOpenUIPanel::kPanelName, &BuildOpen);
    store.RegisterTemplate(newmergetitle::kHeartKey, &BuildHearts);
    store.RegisterTemplate(newmergetitle::kFlowerKey, &BuildFlowerTitle);
    store.RegisterTemplate(NewMergeManager::kLittleDoorLightKey, &BuildDoorLight);
    store.RegisterTemplate(newmergenotice::kThemeHeader20006Key, &BuildDessertHeader);
}

}  // namespace tessavel
