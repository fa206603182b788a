/*
 * Assembles the node trees of the book's five templates and sets the component fields that point
 * at their nodes. Each builder hangs its tree from the given parent, puts a SpriteKeeper on its
 * root to load pictures through, and returns the root object. The small helpers at the top turn
 * bare rects into tinted pictures, sliced plates, captions, buttons, sparkles and marks. Sibling
 * order matters throughout, since later siblings draw over earlier ones. Parts that depend on
 * progress start hidden, empty or at zero size. The registration function at the end ties the
 * builders to their keys.
 */
#include "events/loop_merge/ui/NewMergeBookContent.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/text/Shadow.h"
#include "engine/text/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "events/loop_merge/ui/NewMergeBookRules.h"
#include "events/loop_merge/ui/NewMergeBookUIPanel.h"
#include "events/loop_merge/ui/NewMergeSingleAwardUIPanel.h"
#include "events/loop_merge/ui/NewMergeTemplateParts.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/giftbox/RewardTips.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

namespace {

using engine::Color;
using newmergeparts::Rgb;
using templateparts::Fill;
using templateparts::Localized;
using templateparts::Plain;

// The disc, pill and glow are tinted at each use, so one picture serves several looks: the disc is
// the green tick mark, the red close button and the pale plate behind a coin.
constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kGlow = "Sprites/HelpGame/Glow";
constexpr const char* kPanelBg = "Sprites/Common/Panel_Bg";
constexpr const char* kCoin = "Sprites/Common/Coin";
constexpr const char* kStar = "Sprites/Common/Star";
constexpr const char* kChestClosed = "MainScene/GiftChest/Chest_Closed";
constexpr const char* kChestOpen = "MainScene/GiftChest/Chest_Open";
// Keys of the template's own texts.
constexpr int kTitleKeys[4] = {4050070, 4070011, 4050071, 4050072};
constexpr int kTopTitleKey = 4050079;
constexpr int kNewItemTitleKey = 4050080;
constexpr int kNewItemTipKey = 4050081;
constexpr int kAwardTitleKey = 4050082;
constexpr int kAwardTipKey = 4050083;
constexpr int kContinueKey = 1000017;
constexpr int kClaimKey = 1000004;

// The cells of a block: five a row, a gap for the arrow between them.
constexpr float kCellSide = NewMergeBookGrid::kCellSide;
// The pitch runs from the start of one cell to the start of the next, so kCellPitch - kCellSide is
// the gap that has to hold the 26 pixel arrow.
constexpr float kCellPitch = NewMergeBookGrid::kCellPitch;
constexpr float kBlockWidth = NewMergeBookGrid::kWidth;
constexpr float kBlockHeader = NewMergeBookGrid::kHeader;

// A null sprite is accepted for slots whose picture isn't known while the template is being built,
// such as the icon of a cell. The aspect is preserved, so art of another shape fits inside the
// rect instead of being stretched to it.
engine::Image* Picture(engine::RectTransform* rt, engine::Sprite* sprite, Color tint = Color::white(),
                       bool raycast = false) {
    engine::Image* image = Fill(rt, tint, raycast);
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    return image;
}

// The border is the part of the sprite that keeps its size when the plate is resized, which is why
// a thin bar and a tall box can both use the pill. It takes a key rather than a sprite because the
// border belongs to the sliced sprite that the keeper makes.
engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, engine::Vector4 border,
                     Color tint, bool raycast = false) {
    engine::Image* image = Fill(rt, tint, raycast);
    image->SetSprite(keeper->KeepSliced(key, border));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// The outline goes on the same node as the text, because the effect works on the graphic beside
// it. Key 0 is passed for texts that have no fixed wording, such as counts.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key, Color outline) {
    LocalizationText* text = Localized(rt, size, colour, key);
    auto* o = rt->gameObject()->AddComponent<engine::Outline>();
    o->SetEffectColor(outline);
    o->SetEffectDistance({2, -2});
    return text;
}

// The label is sized from the button's sizeDelta, so rt needs a fixed size: a 420 by 130 button
// gets a 380 by 110 label. On a stretched node sizeDelta is only the difference from the parent,
// and the label would come out with a negative size.
engine::Button* LabelButton(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, int key) {
    engine::Image* image = Plate(rt, keeper, kPill, {60, 60, 60, 60}, colour, true);
    engine::Button* button = templateparts::ButtonOn(rt, image);
    // BuildSingleAward looks this child up by the name "Text" to add a shadow, so the two must be
    // renamed together.
    auto* label = RectNode("Text", rt, {rt->sizeDelta().x - 40, rt->sizeDelta().y - 20});
    Caption(label, 48, Color::white(), key, {0, 0, 0, 0.35f});
    return button;
}

// Sparkles authored in effect units: shown at `scale` they spread over `spread` pixels.
engine::GameObject* Sparkles(const char* name, engine::Transform* parent, SpriteKeeper* keeper, float scale,
                             float spread, Color from, Color to) {
    auto* node = RectNode(name, parent, {10, 10});
    auto* fx = node->gameObject()->AddComponent<engine::ParticleSystem>();
    // Lengths are divided by the scale because SetScale multiplies them back on screen. With scale
    // 50 and spread 240 the emitter is 4.8 units wide, which shows as 240 pixels; the speed is 2.4
    // units, or 120 pixels a second, and the size 0.48 units, or 24 pixels. The scale must not be
    // zero.
    engine::ParticleSettings& p = fx->settings();
    p.loop = true;
    // At 14 a second, each living 1.2 seconds, about 17 sparkles are alive at once.
    p.rate = 14;
    p.lifetime = 1.2f;
    p.speed = 0.5f * spread / scale;
    p.speedRandom = 0.25f * spread / scale;
    p.size = 0.1f * spread / scale;
    p.sizeRandom = 0.04f * spread / scale;
    p.endSize = 0.2f;
    p.startColor = from;
    p.endColor = to;
    p.shapeScale = {spread / scale, spread / scale, 0};
    auto* ui = node->gameObject()->AddComponent<engine::UIParticleSystem>();
    // Sparkles lie over or beside buttons, so they must not take the taps meant for those.
    ui->SetRaycastTarget(false);
    ui->SetScale(scale);
    // If the glow can't be loaded the effect is still built, just without this texture.
    if (engine::Sprite* glow = keeper->Keep(kGlow)) ui->SetTexture(glow->sharedTexture());
    return node->gameObject();
}

// A light never takes taps, as the raycast flag is left at its default. Callers get the rect back
// so that they can move it or hand it to the panel.
engine::RectTransform* Light(const char* name, engine::Transform* parent, SpriteKeeper* keeper,
                             engine::Vector2 size, Color tint) {
    auto* rt = RectNode(name, parent, size);
    Picture(rt, keeper->Keep(kGlow), tint);
    return rt;
}

// A green disc with a tick: the reward is in.
engine::RectTransform* GotMark(const char* name, engine::Transform* parent, SpriteKeeper* keeper, float side,
                               engine::Vector2 at) {
    auto* rt = RectNode(name, parent, {side, side}, at);
    Picture(rt, keeper->Keep(kDisc), Rgb(0x3fae49));
    auto* tick = RectNode("Tick", rt, {side, side});
    // The tick's font size is 62 percent of the disc, cut down to a whole number: a side of 64
    // gives 39 and a side of 70 gives 43.
    Plain(tick, int(side * 0.62f), Color::white())->SetText("\u2714");
    return rt;
}

// ---- Cell -----------------------------------------------------------------------------------------------

engine::GameObject* BuildCell(engine::Transform* parent) {
    auto* root = RectNode("NewMergeBookCell", parent, {kCellSide, kCellSide});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* cell = root->gameObject()->AddComponent<NewMergeBookCell>();
    // The background fills the cell and carries the button, so the whole square takes the tap,
    // while the icon, star and coin above it let taps through.
    auto* bg = StretchedRectNode("Bg", root);
    engine::Image* bgImage = Fill(bg, Color::white(), true);
    // Only the target image is set here. SpriteArray stays unfilled for the background and the
    // arrow, unlike the reward looks of the block, which get their pictures in the template.
    auto* bgLooks = bg->gameObject()->AddComponent<ChangeSprite>();
    bgLooks->image = bgImage;
    cell->_bg = bgLooks;
    cell->_btn = templateparts::ButtonOn(bg, bgImage);
    // Half the cell plus half the gap puts the arrow's centre midway between this cell and the
    // next one. With a side of 150 and a pitch of 180, say, it would be 75 + 15 = 90 from the
    // cell's centre. It lies outside the cell's own rect, so a mask on the cell would cut it off.
    auto* arrow = RectNode("Arrow", root, {26, 44}, {kCellSide / 2 + (kCellPitch - kCellSide) / 2, 0});
    engine::Image* arrowImage = Fill(arrow, Color::white());
    arrowImage->SetPreserveAspect(true);
    auto* arrowLooks = arrow->gameObject()->AddComponent<ChangeSprite>();
    arrowLooks->image = arrowImage;
    cell->_arrow = arrowLooks;
    auto* icon = RectNode("Icon", root, {118, 118});
    cell->_icon = Picture(icon, nullptr);
    auto* highest = RectNode("Highest", root, {46, 46}, {-50, 50});
    Picture(highest, keeper->Keep(kStar), Rgb(0xffc62e));
    // The star and the coin below start hidden, so a fresh cell claims neither until it is filled.
    highest->gameObject()->SetActive(false);
    cell->_highest = highest->gameObject();
    auto* coin = RectNode("Coin", root, {66, 66}, {46, -46});
    auto* skeleton = coin->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    coin->gameObject()->SetActive(false);
    cell->_coin = skeleton;
    return root->gameObject();
}

// ---- Block ----------------------------------------------------------------------------------------------

engine::GameObject* BuildGrid(engine::Transform* parent) {
    auto* root = RectNode("NewMergeBookGrid", parent, {kBlockWidth, 320}, {0, 0}, {0.5f, 1});
    // With the pivot on the top edge, a change of height moves only the bottom edge. The header
    // stays put when the block is made taller for more rows.
    root->SetPivot({0.5f, 1});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* grid = root->gameObject()->AddComponent<NewMergeBookGrid>();
    auto* bg = StretchedRectNode("Bg", root);
    grid->_bgImage = Fill(bg, Color::white());
    grid->_bgImage->SetType(engine::Image::Type::Sliced);
    auto* title = RectNode("Title", root, {520, 60}, {300, -44}, {0, 1});
    grid->_titleText = Localized(title, 42, Color::white());
    grid->_titleText->SetAlignment(engine::TextAnchor::MiddleLeft);
    // The bar: a groove with its fill growing from the left, the count over it.
    auto* groove =
        RectNode("ProgressBg", root, {newmergebook::ProgressMaxLength + 8, 36}, {186, -104}, {0, 1});
    Plate(groove, keeper, kPill, {18, 18, 18, 18}, Rgb(0x000000, 0.25f));
    // The groove is 8 wider than ProgressMaxLength and the fill starts 4 in, so a full bar leaves
    // 4 pixels free at either end. The width starts at 0, and BarWidth in the book rules gives the
    // width for a count.
    auto* fill = RectNode("ProgressBar", groove, {0, 28}, {4, 0}, {0, 0.5f});
    // The left pivot makes the bar grow to the right only. The position is given again afterwards
    // because it is measured to the pivot, and the left edge has to sit exactly 4 pixels into the
    // groove.
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({4, 0});
    Plate(fill, keeper, kPill, {14, 14, 14, 14}, Rgb(0x59c24a));
    grid->_progressBar = fill;
    auto* count = RectNode("ProgressText", groove, {220, 56});
    grid->_progressText = Caption(count, 28, Color::white(), 0, {0, 0, 0, 0.5f});
    // The page's reward on the right of the header.
    auto* reward = RectNode("Reward", root, {136, 136}, {-96, -80}, {1, 1});
    // Made before the chest and the coin plate so that its glow and sparkles lie behind them.
    // Light and particles share this parent, so one SetActive switches both.
    auto* waiting = RectNode("WaitBigReward", reward, {10, 10});
    Light("Light", waiting, keeper, {240, 240}, {1, 0.9f, 0.5f, 0.85f});
    // The particle node is built with the shared kWaitingParticleScale and kept as a rect, so code
    // that rescales it should start from that same constant.
    grid->_waitBigRewardParticle = static_cast<engine::RectTransform*>(
        Sparkles("Particle", waiting, keeper, newmergebook::kWaitingParticleScale, 200, {1, 0.95f, 0.6f, 1},
                 {1, 0.8f, 0.3f, 0})
            ->transform());
    waiting->gameObject()->SetActive(false);
    grid->_waitBigRewardEffect = waiting->gameObject();
    // A fully transparent image still catches taps. The button therefore covers the whole 136
    // square, whichever of the two reward faces below is on show.
    engine::Image* hit = Fill(reward, {1, 1, 1, 0}, true);
    grid->_rewardBtn = templateparts::ButtonOn(reward, hit);
    // The chest and the single coin are two faces in the same spot, and the template leaves both
    // active. Whoever fills the block has to switch one of them off.
    auto* box = RectNode("Box", reward, {136, 136});
    engine::Image* boxImage = Picture(box, keeper->Keep(kChestClosed));
    auto* boxLooks = box->gameObject()->AddComponent<ChangeSprite>();
    boxLooks->image = boxImage;
    // The order matters, as the array is picked from by index: 0 is the closed chest and 1 the
    // open one. The coin plate below follows the same pattern with the full disc first and the
    // ring second.
    boxLooks->SpriteArray = {keeper->Keep(kChestClosed), keeper->Keep(kChestOpen)};
    grid->_boxReward = box->gameObject();
    grid->_boxRewardImage = boxLooks;
    auto* single = RectNode("Single", reward, {120, 120});
    engine::Image* plate = Picture(single, keeper->Keep(kDisc), Rgb(0xfff3c4));
    auto* singleLooks = single->gameObject()->AddComponent<ChangeSprite>();
    singleLooks->image = plate;
    singleLooks->SpriteArray = {keeper->Keep(kDisc), keeper->Keep("Sprites/HelpGame/Ring")};
    Picture(RectNode("Icon", single, {86, 86}, {0, 8}), keeper->Keep(kCoin));
    auto* number = RectNode("Num", single, {160, 64}, {0, -54});
    grid->_rewardNumText = Caption(number, 34, Color::white(), 0, Rgb(0x6a3a10));
    grid->_coinReward = single->gameObject();
    grid->_coinRewardImage = singleLooks;
    auto* complete = GotMark("Complete", reward, keeper, 64, {44, -44});
    // Added last inside the reward, so the tick lies over either face once it is turned on.
    complete->gameObject()->SetActive(false);
    grid->_completeMark = complete->gameObject();
    // The cells start right under the header and hang from a top pivot, so rows extend downwards.
    // The height of 10 is only a starting value.
    auto* cells = RectNode("Cells", root, {kBlockWidth - 40, 10}, {0, -kBlockHeader}, {0.5f, 1});
    cells->SetPivot({0.5f, 1});
    grid->_cellRoot = cells;
    return root->gameObject();
}

// ---- Book -----------------------------------------------------------------------------------------------

engine::RectTransform* TopReward(NewMergeBookUIPanel* panel, engine::RectTransform* top, SpriteKeeper* keeper,
                                 int i) {
    const std::string name = "Reward_" + std::to_string(i);
    // The three slots stand at x = -290, 0 and 290 for i = 0, 1 and 2. The index also addresses
    // the panel's arrays, so it has to stay in that range.
    auto* slot = RectNode(name.c_str(), top, {210, 210}, {-290.0f + 290.0f * float(i), -30});
    // A group on the slot lets its light, plate, picture and tick be faded together.
    panel->_rewardCanvasGroup[size_t(i)] = slot->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_rewardRotateLights[size_t(i)] =
        Light("RotateLight", slot, keeper, {300, 300}, {1, 0.92f, 0.55f, 0.9f})->gameObject();
    // Light and sparkles come before the plate, so only what reaches past the 190 pixel disc is
    // seen around it.
    panel->_rewardParticles[size_t(i)] =
        Sparkles("Particle", slot, keeper, 50, 240, {1, 0.96f, 0.7f, 1}, {1, 0.85f, 0.4f, 0});
    auto* plate = RectNode("Plate", slot, {190, 190});
    engine::Image* plateImage = Picture(plate, keeper->Keep(kDisc), Color::white(), true);
    panel->_rewardBtns[size_t(i)] = templateparts::ButtonOn(plate, plateImage);
    // Each slot has its own kind of content. The first uses a RawImage, which takes a plain
    // texture instead of a sprite; the second is a stack of three images; the third is a single
    // picture.
    if (i == 0) {
        auto* picture = RectNode("Picture", plate, {150, 150});
        auto* raw = picture->gameObject()->AddComponent<engine::RawImage>();
        raw->SetRaycastTarget(false);
        panel->_firstRewardImage = raw;
    } else if (i == 1) {
        // Background, piece and frame are made from back to front. The 170 frame has to come last
        // so that it closes over the 150 disc and the 110 piece.
        auto* bg = RectNode("FrameBg", plate, {150, 150});
        panel->_secondRewardBgImage = Picture(bg, keeper->Keep(kDisc));
        auto* piece = RectNode("FramePiece", plate, {110, 110});
        panel->_secondFramePieceImage = Picture(piece, keeper->Keep("Sprites/Common/Piece"));
        panel->_secondRewardImage = Picture(RectNode("Frame", plate, {170, 170}), nullptr);
    } else {
        panel->_thirdRewardImage = Picture(RectNode("Head", plate, {150, 150}), nullptr);
    }
    auto* got = GotMark("GetOver", slot, keeper, 70, {66, -66});
    got->gameObject()->SetActive(false);
    panel->_rewardGetOver[size_t(i)] = got->gameObject();
    return slot;
}

engine::GameObject* BuildBook(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeBookUIPanel::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    // The dim takes raycasts, which keeps taps from reaching whatever lies under the panel.
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.65f}, true);
    auto* panel = go->AddComponent<NewMergeBookUIPanel>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    auto* card = RectNode("Card", root, {1000, 1640}, {0, -70});
    auto* bg = RectNode("Bg", card, {1000, 1640});
    panel->_bgRect = bg;
    panel->_bgImage = Fill(bg, Color::white(), true);
    // The four titles lie on top of each other, all hidden, and are stored by the same index as
    // kTitleKeys, so exactly one should be turned on. Each text is a child of its title and is
    // shown and hidden with it. The names run from Title_20000 to Title_20003.
    for (int i = 0; i < 4; ++i) {
        const std::string n = "Title_" + std::to_string(20000 + i);
        auto* title = RectNode(n.c_str(), card, {780, 170}, {0, 800});
        engine::Image* image = Fill(title, Color::white());
        image->SetPreserveAspect(true);
        auto* text = RectNode("Text", title, {620, 90}, {0, 6});
        Localized(text, 54, Color::white(), kTitleKeys[i]);
        auto* shadow = text->gameObject()->AddComponent<engine::Shadow>();
        shadow->SetEffectColor({0, 0, 0, 0.45f});
        shadow->SetEffectDistance({0, -4});
        title->gameObject()->SetActive(false);
        panel->_titleObjects[size_t(i)] = image;
    }
    auto* close = RectNode("CloseBtn", card, {100, 100}, {440, 790});
    engine::Image* closeImage = Picture(close, keeper->Keep(kDisc), Rgb(0xe2574c), true);
    panel->_closeBtn = templateparts::ButtonOn(close, closeImage);
    Plain(RectNode("X", close, {100, 100}), 54, Color::white())->SetText("\u2715");
    auto* top = RectNode("Top", card, {940, 330}, {0, 545});
    panel->_topBgImage = Fill(top, Color::white());
    auto* topTitle = RectNode("TopTitle", top, {860, 60}, {0, 128});
    panel->_topTitleText = Caption(topTitle, 36, Color::white(), kTopTitleKey, Color::white());
    for (int i = 0; i < 3; ++i) TopReward(panel, top, keeper, i);
    // The pages: a coloured box behind a clipped list scrolling up and down.
    auto* box = RectNode("BoxBg", card, {940, 1250}, {0, -320});
    panel->_boxBgImage = Plate(box, keeper, kPill, {60, 60, 60, 60}, Color::white());
    auto* viewport = RectNode("Viewport", box, {920, 1226});
    // The viewport needs a graphic that takes raycasts, or drags that start between the blocks
    // would not reach the ScrollRect. An alpha of 0.01 keeps it practically invisible.
    Fill(viewport, {1, 1, 1, 0.01f}, true);
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // The content starts as tall as the viewport, so there is nothing to scroll until it is made
    // longer. Anchor and pivot are both at the top: position 0 shows the start of the list, and a
    // larger y slides it up.
    auto* content = RectNode("Content", viewport, {kBlockWidth, 1226}, {0, 0}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    panel->_scrollContent = content;
    auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    panel->_scrollRect = scroll;
    // A child of the root made after the card, so whatever is placed in it draws over the whole
    // book.
    panel->_rewardBoxRoot = RectNode("RewardBoxRoot", root, {300, 300});
    // The coin bar waits above the top edge and slides in while coins arrive.
    auto* barRoot = RectNode("CoinBarRoot", root, {0, 0}, {0, 0}, {0.5f, 1});
    // The loaded template is needed only to make the copy and is released right after it. When it
    // can't be loaded the panel's coin bar fields are not set here, so code that uses them has to
    // allow for a book without a bar.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey))) {
        engine::GameObject* bar = tpl->Instantiate(barRoot, false);
        engine::AssetStore::Instance().Release(tpl);
        if (bar) {
            auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
            // The anchors are set first because the anchored position is measured from them. The
            // parent is a point on the top edge of the screen, so y = 400 is out of sight above
            // it.
            barRect->SetAnchorMin({0.5f, 0.5f});
            barRect->SetAnchorMax({0.5f, 0.5f});
            barRect->SetAnchoredPosition({-300, 400});
            panel->_coinBar = barRect;
            panel->_coinBarScript = bar->GetComponent<CoinBar>();
        }
    }
    auto* tip = RectNode("RewardBoxContentTip", root, {600, 170});
    // Scaled to zero instead of deactivated: the tip stays active but takes no room on screen
    // until something scales it up.
    tip->SetLocalScale({0, 0, 0});
    auto* tipBg = RectNode("RewardBg", tip, {600, 170});
    Plate(tipBg, keeper, kPanelBg, {190, 190, 190, 190}, {0.18f, 0.12f, 0.1f, 0.92f});
    // The layout group lines up whatever is added to the plate, centred and 12 apart, so a tip
    // with two rewards and one with four need no positions of their own.
    auto* layout = tipBg->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(12);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    auto* component = tip->gameObject()->AddComponent<RewardBoxContentTip>();
    component->rewardBg = tipBg;
    component->autoHideTime = 0;
    panel->_rewardTip = component;
    return go;
}

// ---- First-time item ------------------------------------------------------------------------------------

engine::GameObject* BuildNewItem(engine::Transform* parent) {
    engine::RectTransform* root = StretchedRectNode(NewMergeNewItem::kPanelName, parent);
    engine::GameObject* go = root->gameObject();
    auto* keeper = go->AddComponent<SpriteKeeper>();
    Fill(StretchedRectNode("Dim", root), {0, 0, 0, 0.7f}, true);
    auto* page = go->AddComponent<NewMergeNewItem>();
    page->ShowUIStyle = UIStyle::Popup;
    page->HideUIStyle = UIStyle::Popup;
    auto* card = RectNode("Card", root, {800, 980}, {0, 0});
    Plate(card, keeper, kPanelBg, {190, 190, 190, 190}, Rgb(0xfff4dc));
    auto* title = RectNode("Title", card, {700, 110}, {0, 400});
    Caption(title, 64, Rgb(0xd9731a), kNewItemTitleKey, Rgb(0xfff6e0));
    page->_title = title;
    page->_rotateLight =
        Light("RotateLight", card, keeper, {560, 560}, {1, 0.86f, 0.4f, 0.85f})->gameObject();
    // Light, sparkles and icon share the centre (0, 110), so moving one means moving all three.
    // The icon is created after the other two and lies on top of them.
    page->_rotateLight->transform()->SetLocalPosition({0, 110, 0});
    page->_particle = Sparkles("Particle", card, keeper, 50, 380, {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0});
    page->_particle->transform()->SetLocalPosition({0, 110, 0});
    auto* icon = RectNode("Icon", card, {160, 160}, {0, 110});
    page->_icon = Picture(icon, nullptr);
    // The star hangs from the card, not from the icon, so scaling or moving the icon leaves it
    // where it is. Its centre lies just outside the icon's upper right corner, which is at (80,
    // 190).
    auto* highest = RectNode("Highest", card, {70, 70}, {120, 220});
    Picture(highest, keeper->Keep(kStar), Rgb(0xffc62e));
    highest->gameObject()->SetActive(false);
    page->_highest = highest->gameObject();
    auto* coins = RectNode("CoinGroup", card, {200, 70}, {0, -110});
    Picture(RectNode("Coin", coins, {60, 60}, {-40, 0}), keeper->Keep(kCoin));
    auto* plus = RectNode("Count", coins, {120, 80}, {40, 0});
    // The amount is fixed text, not a localized key or a value taken from data.
    Plain(plus, 44, Rgb(0x8a4b12))->SetText("+1");
    page->_coinGroup = coins;
    auto* tip = RectNode("Tip", card, {700, 150}, {0, -240});
    Localized(tip, 36, Rgb(0x6a3a1a), kNewItemTipKey);
    // Off by default, so the line appears only when it is switched on for the item being shown.
    tip->gameObject()->SetActive(false);
    page->_tipText = tip;
    auto* next = RectNode("ContinueBtn", card, {420, 130}, {0, -390});
    page->_continueBtn = LabelButton(next, keeper, Rgb(0x49b83c), kContinueKey);
    return go;
}

// ---- Single award ---------------------------------------------------------------------------------------

engine::GameObject* BuildSingleAward(engine::Transform* parent) {
    auto* root = StretchedRectNode(NewMergeSingleAwardUIPanel::kPanelName, parent);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    // This group covers the whole panel, while the ones on the backdrop, title, count and buttons
    // let each of those fade at its own time. An element's final alpha is the product of its own
    // group and those above it.
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<NewMergeSingleAwardUIPanel>();
    panel->ShowUIStyle = UIStyle::Fade;
    panel->HideUIStyle = UIStyle::Fade;
    auto* bg = StretchedRectNode("FadeBg", root);
    Fill(bg, {0.05f, 0.03f, 0.02f, 0.85f}, true);
    panel->_fadeBg = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* center = RectNode("Center", root, {900, 1000}, {0, 40});
    panel->_centerTransform = center;
    auto* title = RectNode("Title", center, {800, 150}, {0, 330});
    panel->_titleCanvasGroup = title->gameObject()->AddComponent<engine::CanvasGroup>();
    // The ribbon is created before the text so that the caption is drawn on it.
    Plate(StretchedRectNode("Ribbon", title), keeper, kPill, {70, 70, 70, 70}, Rgb(0xf0a030));
    Caption(RectNode("Text", title, {760, 130}), 60, Color::white(), kAwardTitleKey, Rgb(0x7a3f08));
    // With a scale of 250 and a spread of 420 the emitter is 1.68 units wide, which shows as 420
    // pixels. Rescaling this node away from 250 changes the spread on screen in the same
    // proportion.
    auto* particle =
        Sparkles("ItemParticle", center, keeper, 250, 420, {1, 0.95f, 0.6f, 1}, {1, 0.8f, 0.3f, 0});
    particle->transform()->SetLocalPosition({0, 20, 0});
    panel->_itemParticle = static_cast<engine::RectTransform*>(particle->transform());
    // The light is 90 across and lies behind the 200 pixel icon, so it has to be scaled up before
    // it shows around it.
    auto* light = Light("ItemRotateLight", center, keeper, {90, 90}, {1, 0.88f, 0.45f, 0.9f});
    light->SetAnchoredPosition({0, 20});
    panel->_itemRotateLight = light;
    // The outer node is the handle for moving and scaling, and the picture inside keeps its own
    // size. The coin is only the starting sprite.
    auto* item = RectNode("ItemIcon", center, {220, 220}, {0, 20});
    panel->_itemIcon = item;
    panel->_icon = Picture(RectNode("Icon", item, {200, 200}), keeper->Keep(kCoin));
    auto* count = RectNode("Count", center, {400, 110}, {0, -150});
    panel->_itemCountText = Caption(count, 70, Color::white(), 0, Rgb(0x8a4b12));
    // No panel field refers to this group, so it has to be fetched from the count's own node.
    count->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* tip = RectNode("Tip", center, {760, 80}, {0, -240});
    Caption(tip, 36, Rgb(0xfff1c8), kAwardTipKey, {0, 0, 0, 0.5f});
    panel->_tipTransform = tip;
    auto* btnGroup = RectNode("BtnGroup", center, {420, 140}, {0, -360});
    panel->_btnGroup = btnGroup->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* claim = RectNode("ClaimBtn", btnGroup, {420, 140});
    panel->_claimBtn = LabelButton(claim, keeper, Rgb(0x49b83c), kClaimKey);
    claim->Find("Text")->gameObject()->AddComponent<engine::Shadow>()->SetEffectColor({0, 0, 0, 0.4f});
    // The coin burst flies from the item to the panel's own coin counter.
    auto* coin = RectNode("CoinTemplate", root, {80, 80});
    Picture(coin, keeper->Keep(kCoin));
    coin->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0});
    auto* burst = effect->gameObject()->AddComponent<CoinEffect>();
    burst->mCoin = coin->gameObject();
    burst->EndScale = 0.8f;
    panel->_coinEffect = burst;
    // Loaded and released as in the book, but here the bar hangs directly from the root, 860 above
    // the centre. As the last child it is drawn over everything else in the panel.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey))) {
        engine::GameObject* bar = tpl->Instantiate(root, false);
        engine::AssetStore::Instance().Release(tpl);
        if (bar) {
            auto* barRect = static_cast<engine::RectTransform*>(bar->transform());
            barRect->SetAnchorMin({0.5f, 0.5f});
            barRect->SetAnchorMax({0.5f, 0.5f});
            barRect->SetAnchoredPosition({-300, 860});
            panel->_coinBar = barRect;
            panel->_coinBarScript = bar->GetComponent<CoinBar>();
            // A second group is not added when the bar's template already has one, so the one
            // found by GetComponent is the one in use.
            if (!bar->GetComponent<engine::CanvasGroup>()) bar->AddComponent<engine::CanvasGroup>();
            // The coins head for the icon inside the bar, not for the bar's centre. Without a bar
            // no target is set here, so the burst can't be played on the assumption that there is
            // one.
            burst->TargetTransform = static_cast<engine::RectTransform*>(barRect->Find("Icon"));
        }
    }
    return root->gameObject();
}

}  // namespace

// The component types are registered before the templates that use them. Panel keys are "Main/"
// plus kPanelName, which also names the root node, so changing that constant changes both. The
// block and the cell use keys from the book rules instead.
void RegisterNewMergeBookTemplates(engine::AssetStore& store) {
    RegisterNewMergeBookComponents();
    store.RegisterTemplate(std::string("Main/") + NewMergeBookUIPanel::kPanelName, &BuildBook);
    store.RegisterTemplate(std::string("Main/") + NewMergeNewItem::kPanelName, &BuildNewItem);
    store.RegisterTemplate(std::string("Main/") + NewMergeSingleAwardUIPanel::kPanelName, &BuildSingleAward);
    store.RegisterTemplate(newmergebook::kGridTemplateKey, &BuildGrid);
    store.RegisterTemplate(newmergebook::kCellTemplateKey, &BuildCell);
}

}  // namespace tessavel
