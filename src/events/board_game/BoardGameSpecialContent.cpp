// The special slots' templates built in code (see BoardGameSpecialContent.h). Pictures come from
// "SpriteAtlas/BoardGame" and "SpriteAtlas/Christmas", skeletons from "Spines/BoardGame/".
#include "events/board_game/BoardGameSpecialContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "events/board_game/BoardGameAwardPanels.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyCardUIPanel.h"
#include "events/board_game/ShootBubbleWnd.h"
#include "events/board_game/TreasureHouseWnd.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/ImageWidgets.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;
using engine::Vector2;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBrown{0.45f, 0.25f, 0.06f, 1};
constexpr Color kNavy{0.08f, 0.16f, 0.34f, 1};
constexpr Color kGold{1, 0.86f, 0.3f, 1};
constexpr const char* kChristmasAtlas = "SpriteAtlas/Christmas";
constexpr const char* kCommonAtlas = "SpriteAtlas/Common";

// May return null when the atlas has no such sprite, so the helpers below test the result before
// they set it.
engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    return SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
}

// The white tint leaves the sprite's own colours unchanged. If the sprite isn't found, the plain
// white image stays in place and the node can still be wired. Presses pass through unless
// `raycast` is set.
engine::Image* Picture(engine::RectTransform* rt, const char* atlas, const std::string& name, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = AtlasSprite(atlas, name)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// For plates that are stretched to many sizes: sliced drawing keeps the sprite's borders at their
// own size and stretches the middle, where Picture would keep the whole sprite's proportions
// instead.
engine::Image* SlicedPicture(engine::RectTransform* rt, const char* atlas, const std::string& name) {
    engine::Image* image = Fill(rt, kWhite);
    if (engine::Sprite* s = AtlasSprite(atlas, name)) image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

// With a null `starting` no animation is named, and the component that holds the skeleton has to
// start one itself. The name is set before the skeleton is fetched from the store, so it is
// already in place when the data arrives. Raycasts are off, so a skeleton drawn over a button
// doesn't take its presses.
engine::SkeletonGraphic* Skeleton(engine::RectTransform* rt, const char* name, const char* starting) {
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    if (starting) skeleton->SetStartingAnimation(starting);
    SetSkeletonFromStore(skeleton, std::string("Spines/BoardGame/") + name);
    return skeleton;
}

engine::CanvasGroup* Group(engine::RectTransform* rt) {
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
}

// The text has to be made before Outlined is called, because the outline works on the text of the
// same node.
LocalizationText* Caption(engine::RectTransform* rt, int size, Color colour, int key, Color outline) {
    LocalizationText* text = Localized(rt, size, colour, key);
    Outlined(rt, outline, 3);
    return text;
}

// A green button with a localized label.
engine::Button* GreenButton(engine::RectTransform* rt, int key) {
    // This image is both the visible face and the button's target, so it has to receive raycasts.
    engine::Image* face = Fill(rt, kWhite, true);
    if (engine::Sprite* s = AtlasSprite(kCommonAtlas, "cm_btn_green")) face->SetSprite(s);
    face->SetType(engine::Image::Type::Sliced);
    auto* label = StretchedRectNode("Text", rt);
    Caption(label, 50, kWhite, key, {0.12f, 0.42f, 0.14f, 1});
    return ButtonOn(rt, face);
}

// Full-screen shade that also takes presses, which keeps them from reaching whatever lies under
// the panel.
engine::RectTransform* Dim(engine::RectTransform* root, const char* name, float alpha) {
    auto* dim = StretchedRectNode(name, root);
    Fill(dim, {0.03f, 0.04f, 0.12f, alpha}, true);
    return dim;
}

// A dialog card with a rounded plate.
engine::RectTransform* Card(engine::RectTransform* parent, Vector2 size, Vector2 at, const char* plate = "card_panel_bg") {
    auto* card = RectNode("Card", parent, size, at);
    SlicedPicture(card, kBoardGameAtlas, plate);
    return card;
}

// ---- Pooled templates ----------------------------------------------------------------------------

engine::GameObject* BuildBubble(engine::Transform* parent) {
    auto* root = RectNode("BubbleItem", parent, {120, 120});
    // Takes the presses: the item's own pointer-down handler pops it.
    Fill(root, {1, 1, 1, 0}, true);
    auto* item = root->gameObject()->AddComponent<ShootBubbleItem>();
    auto* spine = StretchedRectNode("Spine", root);
    // The skeleton ignores raycasts, so a press on the drawn bubble still lands on the clear image
    // of the root, next to the item component that handles it.
    item->mBubbleSpine = Skeleton(spine, "Bubble", ShootBubbleItem::kLoop);
    auto* icon = RectNode("Icon", root, {64, 64});
    item->mIcon = Picture(icon, kBoardGameAtlas, "cash_01");
    return root->gameObject();
}

engine::GameObject* BuildNumAnim(engine::Transform* parent) {
    auto* root = RectNode("NumAnimTpl", parent, {220, 90});
    auto* num = root->gameObject()->AddComponent<NumAnimTpl>();
    // The group sits on the root, so one alpha fades the number together with its outline.
    num->mCG = Group(root);
    auto* text = StretchedRectNode("Num", root);
    num->mNumTxt = Plain(text, 56, kGold);
    Outlined(text, kBrown, 3);
    return root->gameObject();
}

engine::GameObject* BuildBomb(engine::Transform* parent) {
    auto* root = RectNode("BombAnimTpl", parent, {180, 180});
    // The skeleton shares the root with BombAnimTpl, which is handed no reference to it here. It
    // also has no starting animation, so it stays still until one is played.
    Skeleton(root, "Bomb", nullptr);
    root->gameObject()->AddComponent<BombAnimTpl>();
    return root->gameObject();
}

// ---- Bubble game ---------------------------------------------------------------------------------

engine::GameObject* BuildShootBubble(engine::Transform* parent) {
    auto* root = StretchedRectNode(ShootBubbleWnd::kPanelName, parent);
    // The ready board and the play field are wired before the panel wakes.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<ShootBubbleWnd>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    auto* shadow = StretchedRectNode("Shadow", root);
    // Nearly opaque and open to raycasts, so presses that miss the bubbles stop here and don't
    // reach the board behind the window.
    engine::Image* sky = Fill(shadow, {0.09f, 0.2f, 0.42f, 0.96f}, true);
    (void)sky;
    panel->_shadow = shadow->gameObject();

    // The play field.
    auto* field = StretchedRectNode("ShootBoard", root);
    auto* board = field->gameObject()->AddComponent<ShootBoard>();
    panel->mShootBorad = board;
    // Anchor and pivot are both at the top centre, so -330 is the distance from the parent's top
    // edge to this area's top edge. The area then reaches down 1500 units, to 1830 below the top,
    // whatever the height of the screen.
    auto* bubbles = RectNode("BubbleRoot", field, {1080, 1500}, {0, -330}, {0.5f, 1});
    bubbles->SetPivot({0.5f, 1});
    board->mBubbleRoot = bubbles;
    // Has the same size, place and pivot as BubbleRoot, so a position taken from a bubble fits a
    // number without conversion. Change the two together. It is made second so that numbers are
    // drawn over the bubbles.
    auto* nums = RectNode("NumRoot", field, {1080, 1500}, {0, -330}, {0.5f, 1});
    nums->SetPivot({0.5f, 1});
    board->mNumRoot = nums;
    // Index 0 holds cash_01 and index 3 holds cash_04. A sprite that isn't found leaves a null at
    // its index and doesn't shift the others.
    for (int i = 0; i < 4; ++i) board->mCashSprites[static_cast<size_t>(i)] = AtlasSprite(kBoardGameAtlas, "cash_0" + std::to_string(i + 1));
    // Centred 170 below the top edge and 220 high, the strip covers 60 to 280, which leaves 50
    // units free above the bubble area at 330.
    auto* top = RectNode("Top", field, {1000, 220}, {0, -170}, {0.5f, 1});
    auto* bar = RectNode("TimeBar", top, {560, 60}, {-150, 20});
    SlicedPicture(bar, kBoardGameAtlas, "shoot_time_bg");
    auto* fill = StretchedRectNode("Fill", bar);
    engine::Image* fillImage = Fill(fill, kWhite);
    if (engine::Sprite* s = AtlasSprite(kBoardGameAtlas, "shoot_time_fill")) fillImage->SetSprite(s);
    // The fill amount has an effect on a Filled image only, so the type and direction are set
    // along with it. At 0 the bar starts out empty.
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0);
    board->mTimeImg = fillImage;
    auto* clock = RectNode("Clock", top, {90, 90}, {-470, 20});
    Picture(clock, kBoardGameAtlas, "clock_icon");
    auto* seconds = RectNode("TimeText", top, {120, 80}, {180, 20});
    board->mTimeText = Plain(seconds, 56, kWhite);
    Outlined(seconds, kNavy, 3);
    auto* plate = RectNode("ScorePlate", top, {260, 100}, {370, 20});
    SlicedPicture(plate, kBoardGameAtlas, "shoot_score_plate");
    auto* coin = RectNode("Coin", plate, {70, 70}, {-80, 2});
    Picture(coin, kBoardGameAtlas, "point_icon");
    auto* score = RectNode("ScoreText", plate, {150, 80}, {30, 2});
    board->mScoreText = Plain(score, 52, kBrown);
    // The caption is a child of the hint, so hiding this one node hides both. mGuideSpine gets the
    // node and not the skeleton component.
    auto* guide = RectNode("Guide", field, {220, 220}, {0, -200});
    Skeleton(guide, "TapHint", "idle");
    auto* guideText = RectNode("Text", guide, {900, 120}, {0, -160});
    Caption(guideText, 44, kWhite, 4060103, kNavy);
    board->mGuideSpine = guide;

    // The ready board.
    auto* ready = StretchedRectNode("ReadyBoard", root);
    auto* readyBoard = ready->gameObject()->AddComponent<ShootBubbleReadyBoard>();
    panel->mReadyBoard = readyBoard;
    auto* mascot = RectNode("Spine", ready, {560, 620}, {0, 220});
    readyBoard->mSpine = Skeleton(mascot, "Mascot", "idle");
    auto* desc = RectNode("Desc", ready, {900, 300}, {0, -260});
    // Title and text hang under this node, so the ready board can switch the whole description on
    // or off at once.
    readyBoard->mDescGo = desc->gameObject();
    Caption(RectNode("Title", desc, {900, 130}, {0, 80}), 72, kGold, 4060104, kBrown);
    Caption(RectNode("Text", desc, {880, 140}, {0, -50}), 44, kWhite, 4060103, kNavy);
    auto* paopao = RectNode("Paopao", ready, {1080, 1080});
    // Has no starting animation and is switched off below, so the ready board must both activate
    // the node and play an animation to show the burst.
    readyBoard->_paopaop = Skeleton(paopao, "BubblesBurst", nullptr);
    paopao->gameObject()->SetActive(false);
    auto* cont = RectNode("Continue", ready, {800, 80}, {0, -560});
    Caption(cont, 46, kWhite, 4010060, kNavy);
    // The group on the line's own node lets the ready board fade it without touching the rest of
    // the board.
    readyBoard->mContinueTxt = Group(cont);
    // This caption and the Start caption below stand on the same spot, {0, 60}, and would overlap
    // if both were visible. Each has its own group so the ready board can show them in turn.
    auto* readyCaption = RectNode("Ready", ready, {800, 220}, {0, 60});
    Caption(readyCaption, 150, kGold, 4060101, kBrown);
    readyBoard->mReadyTf = Group(readyCaption);
    auto* go = RectNode("Start", ready, {800, 240}, {0, 60});
    Caption(go, 150, {0.55f, 0.95f, 0.45f, 1}, 4060102, {0.1f, 0.35f, 0.1f, 1});
    readyBoard->mStartTf = Group(go);
    auto* mask = StretchedRectNode("MaskBtn", ready);
    // Made last, so it lies above the rest of the ready board and a tap anywhere counts. Alpha 0
    // keeps it unseen, while raycasts keep it pressable.
    readyBoard->mMaskBtn = ButtonOn(mask, Fill(mask, {1, 1, 1, 0}, true));
    // Has to stay the last step: the window, the play field and the ready board wake here, and by
    // now each of the fields set above is filled.
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- Treasure house ------------------------------------------------------------------------------

engine::GameObject* BuildTreasureHouse(engine::Transform* parent) {
    auto* root = StretchedRectNode(TreasureHouseWnd::kPanelName, parent);
    // Kept inactive while it is built, as with the bubble window, so that the panel and its boxes
    // and lines don't wake with empty fields.
    root->gameObject()->SetActive(false);
    auto* panel = root->gameObject()->AddComponent<TreasureHouseWnd>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    // Index 0 is treasure_01 and index 2 is treasure_03. A sprite that isn't found is still
    // pushed, as null, so the indexes keep their meaning.
    for (int i = 1; i <= 3; ++i) panel->mTreasureSprites.push_back(AtlasSprite(kBoardGameAtlas, "treasure_0" + std::to_string(i)));
    auto* bg = StretchedRectNode("Bg", root);
    Fill(bg, {0.16f, 0.07f, 0.24f, 0.94f}, true);
    panel->mBgTf = bg;

    auto* window = RectNode("Window", root, {1000, 1560}, {0, -60});
    // Boxes, lines, title and text all hang under this node, so the panel can move or scale them
    // as one piece while the background stays still.
    panel->mWindowContent = window;
    SlicedPicture(StretchedRectNode("Plate", window), kBoardGameAtlas, "treasure_line_bg");
    Caption(RectNode("Title", window, {900, 110}, {0, 700}), 76, kGold, 4060105, kBrown);
    Caption(RectNode("Desc", window, {880, 110}, {0, 605}), 38, kBrown, 4060106, {1, 1, 1, 0.6f});

    auto* boxes = RectNode("Boxes", window, {900, 900}, {0, 150});
    panel->mBoxRoot = boxes;
    for (int i = 0; i < 9; ++i) {
        const std::string name = "Card_" + std::to_string(i + 1);
        // Fills three rows of three from the top left: column i % 3, row i / 3. For i = 5 that is
        // column 2, row 1, so x = -260 + 520 = 260 and y = 295 - 295 = 0. Steps of 260 and 295
        // leave gaps of 30 and 5 between cards of 230 by 290.
        auto* cardRt = RectNode(name.c_str(), boxes, {230, 290}, {-260.0f + 260.0f * (i % 3), 295.0f - 295.0f * (i / 3)});
        // The boxes aren't put in a list on the panel, which is given just mBoxRoot. They can be
        // reached as its children, so their number, order and names matter.
        auto* box = cardRt->gameObject()->AddComponent<TreasureBox>();
        // The clear image covers the whole card and takes the press. The skeleton and the treasure
        // picture above it both ignore raycasts.
        auto* hit = Fill(cardRt, {1, 1, 1, 0}, true);
        box->mCardBtn = ButtonOn(cardRt, hit);
        auto* spine = StretchedRectNode("Spine", cardRt);
        box->mSpine = Skeleton(spine, "TreasureCard", "idle");
        auto* treasure = RectNode("Treasure", cardRt, {130, 130});
        // All nine cards are built with the same first picture. What a card really holds has to be
        // set through mTreasureImg before it is revealed.
        box->mTreasureImg = Picture(treasure, kBoardGameAtlas, "treasure_01");
    }

    auto* lines = RectNode("Lines", window, {920, 470}, {0, -530});
    panel->mLineRoot = lines;
    for (int k = 0; k < 3; ++k) {
        const std::string name = "Line_" + std::to_string(k + 1);
        // The lines sit at y = 155, 0 and -155. At 140 high they leave 15 between them and take up
        // 450 of the 470 units of their root.
        auto* lineRt = RectNode(name.c_str(), lines, {920, 140}, {0, 155.0f - 155.0f * k});
        auto* line = lineRt->gameObject()->AddComponent<TreasureLine>();
        // Plate, slots, point icon and reward go under this inner node, so scaling it doesn't
        // change the line's own place or the size of the star effect, which hangs on the line
        // itself.
        auto* scale = StretchedRectNode("ScaleRoot", lineRt);
        line->_scaleRoot = scale;
        SlicedPicture(StretchedRectNode("Bg", scale), kBoardGameAtlas, "shoot_score_plate");
        auto* done = StretchedRectNode("DoneBg", scale);
        SlicedPicture(done, kBoardGameAtlas, "treasure_line_done");
        // Lies over the normal plate and under the slots. Raising the alpha of this group turns
        // the line into its finished look; no alpha is set here, so the line has to give it its
        // starting value.
        line->mCompeletedBgTf = Group(done);
        for (int s = 0; s < 3; ++s) {
            const std::string slotName = "Slot_" + std::to_string(s + 1);
            // The slots stand at x = -330, -190 and -50, a step of 140 for slots 120 wide.
            auto* slot = RectNode(slotName.c_str(), scale, {120, 120}, {-330.0f + 140.0f * s, 0});
            auto* icon = RectNode("Icon", slot, {104, 104});
            // Gets no sprite here, as the collected treasure isn't known yet. Raycasts are off
            // because the icon is just for show.
            auto* qv = icon->gameObject()->AddComponent<QVImage>();
            qv->SetRaycastTarget(false);
            qv->SetPreserveAspect(true);
            auto* fx = RectNode("SpineFx", slot, {190, 190});
            Skeleton(fx, "SlotBoom", nullptr);
            // Without a starting animation and switched off, the effect shows when the line
            // activates it and plays it.
            fx->gameObject()->SetActive(false);
            // The line keeps just the slot node, so the icon and the effect have to be found as
            // its children. Keep their names and their order, Icon before SpineFx.
            line->ItemsTrans.emplace_back(slot);
        }
        auto* point = RectNode("Point", scale, {80, 80}, {150, 0});
        Picture(point, kBoardGameAtlas, "point_icon");
        auto* reward = RectNode("Reward", scale, {200, 90}, {290, 0});
        line->mRewardText = Plain(reward, 60, kBrown);
        // Centred on x = -190, the place of the middle slot. The slots reach from -390 to 10, and
        // at 460 wide the stars stick out 30 on each side.
        auto* stars = RectNode("Stars", lineRt, {460, 170}, {-190, 40});
        line->mSpineFx = Skeleton(stars, "LineStars", nullptr);
        stars->gameObject()->SetActive(false);
        // Index 0 is the top line, in step with the order in which the nodes are made.
        panel->mLines.emplace_back(line);
    }
    // A child of the root and not of the window, so it stays put when the window is moved or
    // scaled, and is drawn above it.
    auto* guide = RectNode("Guide", root, {200, 200}, {60, 200});
    Skeleton(guide, "TapHint", "idle");
    panel->mGuideSpine = guide;
    auto* opening = RectNode("Opening", root, {1080, 1080});
    // The opening and the title below name no starting animation, so the panel decides when each
    // one plays.
    panel->mOpeningSpine = Skeleton(opening, "HouseOpening", nullptr);
    auto* title = RectNode("TitleSpine", root, {720, 200}, {0, -230}, {0.5f, 1});
    panel->mTitleSpine = Skeleton(title, "HouseTitle", nullptr);
    // The last step for the same reason as in the bubble window: activation wakes the components,
    // and they need their fields by then.
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- Event card ----------------------------------------------------------------------------------

engine::GameObject* BuildEventCard(engine::Transform* parent) {
    // This root stays active while it is built, unlike the two game windows. The fields are filled
    // after AddComponent, so code of the panel that ran as early as that call would find them
    // empty.
    auto* root = StretchedRectNode(MonopolyCardUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyCardUIPanel>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    auto* bg = Dim(root, "Bg", 0.78f);
    panel->_bgCanvasGroup = Group(bg);
    // Starts fully transparent, as the continue hint does at the end, so nothing of either shows
    // until the panel raises its alpha.
    panel->_bgCanvasGroup->SetAlpha(0);
    auto* card = RectNode("Card", root, {760, 900}, {0, 40});
    // The button covers the card's 760 by 900 area and not the screen. Presses beside the card end
    // on the shade.
    panel->_closeBtn = ButtonOn(card, Fill(card, {1, 1, 1, 0}, true));
    auto* anim = RectNode("Anim", card, {980, 980});
    panel->_anim = Skeleton(anim, "EventCard", nullptr);
    auto* content = StretchedRectNode("Content", card);
    // Separate from the card's skeleton, so the animation can run first and the content be faded
    // in over it.
    panel->_showTarget = Group(content);
    SlicedPicture(RectNode("Plate", content, {700, 840}), kBoardGameAtlas, "treasure_line_bg");
    auto* top = RectNode("TopImage", content, {360, 360}, {0, 160});
    panel->_topImage = Picture(top, kChristmasAtlas, "dice_card_img_03");
    auto* tip = RectNode("Tip", content, {640, 160}, {0, -110});
    Localized(tip, 42, kBrown, 4060014);
    // Localized has just put the text component on this node, so the lookup must come after it.
    // The panel needs the component in order to replace the default text with that of the drawn
    // card.
    panel->_tipText = tip->gameObject()->GetComponent<engine::Text>();
    // Holds the reward row. It shares its place, {0, -270}, with the Time node below, so the panel
    // should show one of the two; the row is the one left on here.
    auto* normal = RectNode("Normal", content, {400, 120}, {0, -270});
    panel->_normalNode = normal->gameObject();
    auto* money = RectNode("MoneyIcon", normal, {100, 100}, {-80, 0});
    Picture(money, kBoardGameAtlas, "point_icon");
    panel->_moneyIcon = money->gameObject();
    // Stands on the same spot as the point icon and starts switched off, so a card with points
    // needs no change, while a dice card has to swap the two.
    auto* dice = RectNode("DiceIcon", normal, {100, 100}, {-80, 0});
    Picture(dice, kChristmasAtlas, "dice");
    panel->_diceIcon = dice->gameObject();
    dice->gameObject()->SetActive(false);
    auto* count = RectNode("Count", normal, {200, 100}, {60, 0});
    panel->countText = Plain(count, 72, kGold);
    Outlined(count, kBrown, 3);
    auto* time = RectNode("Time", content, {140, 140}, {0, -270});
    Picture(time, kBoardGameAtlas, "clock_icon");
    panel->_timeNode = time->gameObject();
    time->gameObject()->SetActive(false);
    auto* hint = RectNode("TipContinue", root, {800, 80}, {0, -520});
    Caption(hint, 44, kWhite, 4010060, kNavy);
    panel->_tipCanvasGroup = Group(hint);
    panel->_tipCanvasGroup->SetAlpha(0);
    return root->gameObject();
}

// ---- Award panels --------------------------------------------------------------------------------

engine::RectTransform* CoinBarIn(engine::RectTransform* root, engine::Ref<CoinBar>& script, engine::Ref<engine::CanvasGroup>& group) {
    auto* top = RectNode("TopBar", root, {1080, 160}, {0, -80}, {0.5f, 1});
    auto* bar = RectNode("CoinBar", top, {300, 90}, {0, -10});
    // `script` and `group` stay as they were passed in when the template or its copy can't be had,
    // so the panel must allow for both being empty. The bar node is returned in either case and
    // still serves as a place to fly coins to.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(bar, false)) {
            script = go->GetComponent<CoinBar>();
            group = go->GetComponent<engine::CanvasGroup>();
        }
    return bar;
}

engine::RectTransform* TitleRibbon(engine::RectTransform* parent, SpriteKeeper* keeper, int key, engine::Shadow** outline) {
    // Builds the ribbon and its text for both award panels. The ribbon sprite comes through the
    // panel's SpriteKeeper and not from an atlas, so the keeper must be on the root before this is
    // called.
    auto* title = RectNode("Title", parent, {680, 160}, {0, 380});
    engine::Image* ribbon = Fill(StretchedRectNode("Ribbon", title), kWhite);
    if (engine::Sprite* s = keeper->Keep("Sprites/Game/Ribbon")) ribbon->SetSprite(s);
    auto* text = RectNode("TitleText", title, {580, 100}, {0, 12});
    Localized(text, 58, kWhite, key);
    Outlined(text, kBrown, 3);
    // Outlined has added the Shadow component by now, so this lookup can't move above it. Callers
    // that don't need the outline pass null.
    if (outline) *outline = text->gameObject()->GetComponent<engine::Shadow>();
    return title;
}

engine::GameObject* BuildSingleAward(engine::Transform* parent) {
    auto* root = StretchedRectNode(ChristmasSingleAwardUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<ChristmasSingleAwardUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    // The group is on the shade alone, so the background can fade without the award in front of
    // it.
    panel->_fadeBg = Group(Dim(root, "FadeBg", 0.85f));
    auto* coinBar = CoinBarIn(root, panel->_coinBarScript, panel->_coinBar);
    auto* center = RectNode("Center", root, {900, 900}, {0, -150});
    panel->_centerTransform = center;
    auto* title = TitleRibbon(center, keeper, 2000010, nullptr);
    panel->_titleCanvasGroup = Group(title);
    auto* light = RectNode("RotateLight", center, {100, 100}, {0, 80});
    engine::Image* glow = Fill(light, {1, 0.92f, 0.5f, 0.8f});
    if (engine::Sprite* s = keeper->Keep("Sprites/HelpGame/Glow")) glow->SetSprite(s);
    panel->_itemRotateLight = light;
    // The light and the particle glow both start switched off, so the panel can bring them in
    // after the icon.
    light->gameObject()->SetActive(false);
    auto* sparkle = RectNode("Particle", center, {1, 1}, {0, 80});
    engine::Image* sparkleImage = Fill(sparkle, {1, 0.95f, 0.6f, 0.9f});
    if (engine::Sprite* s = keeper->Keep("Sprites/HelpGame/Glow")) sparkleImage->SetSprite(s);
    panel->_itemParticle = sparkle->gameObject();
    sparkle->gameObject()->SetActive(false);
    // Serves two ends: the panel gets it as the award's icon, and the coin effect below takes it
    // as the starting point of the flight. Moving it moves both.
    auto* iconBlock = RectNode("ItemIcon", center, {200, 200}, {0, 90});
    panel->_itemIcon = iconBlock;
    auto* icon = StretchedRectNode("Icon", iconBlock);
    panel->_icon = Picture(icon, kCommonAtlas, "Coin");
    auto* count = RectNode("Count", center, {340, 130}, {0, -80});
    panel->_itemCountText = Plain(count, 80, kGold);
    Outlined(count, kBrown, 4);
    // The group isn't stored in a field. It can be reached from the count text, which sits on the
    // same node.
    Group(count);
    auto* tip = RectNode("Tip", center, {860, 170}, {0, -210});
    panel->_tipTransform = tip;
    panel->_contentText = Plain(tip, 40, kWhite);
    auto* btnGroup = RectNode("BtnGroup", center, {400, 136}, {0, -390});
    panel->_btnGroup = Group(btnGroup);
    auto* claim = StretchedRectNode("ClaimBtn", btnGroup);
    panel->_claimBtn = GreenButton(claim, 4000004);
    auto* flying = RectNode("FlyCoin", root, {96, 96});
    Picture(flying, kCommonAtlas, "Coin");
    // This coin is the model handed to the effect and not one of those seen flying, so it stays
    // switched off.
    flying->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flying->gameObject();
    effect->StartTransform = iconBlock;
    // Never null, since CoinBarIn returns its node even when the coin bar itself couldn't be made.
    effect->TargetTransform = coinBar;
    effect->EndScale = 0.8f;
    panel->_coinEffect = effect;
    return root->gameObject();
}

engine::GameObject* BuildGameAward(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyGameGetAwardUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyGameGetAwardUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    panel->_fadeBg = Group(Dim(root, "FadeBg", 0.85f));
    auto* center = RectNode("Center", root, {900, 900}, {0, -60});
    panel->_centerTransform = center;
    engine::Shadow* outline = nullptr;
    // Passes the address so that TitleRibbon can fill in the outline, which this panel keeps along
    // with the title. The single award has no field for it and passes null.
    auto* title = TitleRibbon(center, keeper, 2000010, &outline);
    panel->_tittleRoot = title;
    panel->_titleCanvasGroup = Group(title);
    panel->_titleCircleOutline = outline;
    auto* glow = RectNode("Particles", center, {520, 520}, {0, 90});
    engine::Image* glowImage = Fill(glow, {1, 0.9f, 0.45f, 0.7f});
    if (engine::Sprite* s = keeper->Keep("Sprites/HelpGame/Glow")) glowImage->SetSprite(s);
    // Left active, unlike the glow of the single award, so it is visible from the start unless the
    // panel switches it off.
    panel->_particles = glow->gameObject();
    auto* coins = RectNode("CoinRoot", center, {200, 200}, {0, 110});
    Picture(coins, kBoardGameAtlas, "point_icon");
    panel->_coinRoot = coins;
    auto* amount = RectNode("GetCoins", center, {420, 140}, {0, -70});
    panel->_getCoins = Plain(amount, 100, kGold);
    Outlined(amount, kBrown, 4);
    auto* button = RectNode("SingleBtn", center, {400, 136}, {0, -300});
    // Not stored in a field either; it is reached through the button, which is on the same node.
    Group(button);
    panel->_singleBtn = GreenButton(button, 4000004);
    return root->gameObject();
}

// ---- Views nothing opens yet ---------------------------------------------------------------------

engine::GameObject* BuildNewItem(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyNewItem::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyNewItem>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::None;
    // Hiding uses no style for this view, so a fade of the shade has to be driven through this
    // group.
    panel->_maskBg = Group(Dim(root, "MaskBg", 0.75f));
    auto* particle = RectNode("Particle", root, {4, 4});
    engine::Image* glow = Fill(particle, {1, 0.92f, 0.5f, 0.85f});
    if (engine::Sprite* s = keeper->Keep("Sprites/HelpGame/Glow")) glow->SetSprite(s);
    panel->_particle = particle;
    panel->newIcon = Picture(RectNode("NewIcon", root, {200, 200}), kChristmasAtlas, "dice_icon_01");
    return root->gameObject();
}

engine::GameObject* BuildTipView(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyTipView::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyTipView>();
    panel->ShowUIStyle = UIStyle::None;
    panel->HideUIStyle = UIStyle::Fade;
    Dim(root, "Bg", 0.85f);
    const char* pictures[] = {"dice_card_img_05", "dice_card_img_03", "dice_icon_06"};
    for (int i = 0; i < 3; ++i) {
        // The steps stand at y = 520, 100 and -320, each with its picture on the left and its text
        // on the right at the same height.
        const float y = 520.0f - 420.0f * i;
        auto* step = RectNode(("Step" + std::to_string(i + 1)).c_str(), root, {200, 200}, {-220, y});
        Picture(step, kChristmasAtlas, pictures[i]);
        panel->_steps.emplace_back(step);
        auto* text = RectNode(("StepText" + std::to_string(i + 1)).c_str(), root, {480, 200}, {200, y});
        // The three texts use consecutive keys, 4060110 to 4060112, so a new step needs the next
        // key in the row as well as a picture in the array above.
        Caption(text, 44, kWhite, 4060110 + i, kNavy);
        panel->_stepTexts.emplace_back(text);
        // One arrow fewer than steps, as each one leads from step i to step i + 1. The offset of
        // 210 is half the distance of 420 between steps: the first arrow lands at 310, midway
        // between 520 and 100.
        if (i < 2) {
            auto* arrow = RectNode(("Arrow" + std::to_string(i + 1)).c_str(), root, {90, 120}, {-220, y - 210});
            Picture(arrow, kBoardGameAtlas, "tip_arrow");
            panel->_arrows.emplace_back(arrow);
        }
    }
    auto* line = RectNode("Continue", root, {900, 90}, {0, -760});
    Caption(line, 46, kWhite, 4010060, kNavy);
    panel->_continueLine = line;
    auto* close = StretchedRectNode("CloseBtn", root);
    close->SetAsFirstSibling();
    panel->_closeBtn = ButtonOn(close, Fill(close, {1, 1, 1, 0}, true));
    return root->gameObject();
}

engine::GameObject* BuildLastChance(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyLastChanceView::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyLastChanceView>();
    panel->ShowUIStyle = UIStyle::Scale;
    panel->HideUIStyle = UIStyle::Fade;
    Dim(root, "Bg", 0.8f);
    auto* card = Card(root, {860, 760}, {0, 0}, "treasure_line_bg");
    Caption(RectNode("Title", card, {760, 110}, {0, 280}), 70, kGold, 4060114, kBrown);
    Picture(RectNode("Dice", card, {200, 200}, {0, 90}), kChristmasAtlas, "dice");
    // Left without text, so the panel has to write the count before the view is shown.
    panel->_mergeBoxCountText = Plain(RectNode("Count", card, {300, 80}, {0, -60}), 50, kBrown);
    auto* giveUp = RectNode("GiveUpBtn", card, {320, 120}, {-180, -240});
    // Built by hand because GreenButton fixes both the sprite and the outline colour. At x = -180
    // and 180, the two buttons of 320 leave a gap of 40.
    engine::Image* grey = Fill(giveUp, kWhite, true);
    if (engine::Sprite* s = AtlasSprite(kCommonAtlas, "cm_btn_ash")) grey->SetSprite(s);
    grey->SetType(engine::Image::Type::Sliced);
    Caption(StretchedRectNode("Text", giveUp), 44, kWhite, 4060115, {0.3f, 0.3f, 0.33f, 1});
    panel->_giveUpBtn = ButtonOn(giveUp, grey);
    panel->_mergeBtn = GreenButton(RectNode("MergeBtn", card, {320, 120}, {180, -240}), 4060116);
    // Sits on the card's top right corner: the card ends at 430 and 380 from its centre, and the
    // button reaches 435 and 385, so it sticks out by 5 both ways.
    auto* close = RectNode("CloseBtn", card, {90, 90}, {390, 340});
    engine::Image* x = Fill(close, {0.85f, 0.3f, 0.25f, 1}, true);
    Plain(StretchedRectNode("X", close), 56, kWhite)->SetText("\u00D7");
    panel->_closeBtn = ButtonOn(close, x);
    return root->gameObject();
}

engine::GameObject* BuildWaitStart(engine::Transform* parent) {
    auto* root = StretchedRectNode(MonopolyWaitStartView::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<MonopolyWaitStartView>();
    panel->ShowUIStyle = UIStyle::Scale;
    panel->HideUIStyle = UIStyle::Fade;
    Dim(root, "Bg", 0.8f);
    auto* card = Card(root, {860, 700}, {0, 0}, "treasure_line_bg");
    Caption(RectNode("Title", card, {760, 200}, {0, 180}), 56, kGold, 4060117, kBrown);
    Picture(RectNode("Clock", card, {200, 200}, {0, -20}), kBoardGameAtlas, "clock_icon");
    auto* tip = RectNode("TipText", card, {760, 110}, {0, -140});
    Localized(tip, 36, kBrown, 4060117);
    // The panel keeps the node and not the text component, so it can show or hide the line, while
    // the wording comes from the localization key.
    panel->_tipText = tip->gameObject();
    panel->_greatBtn = GreenButton(RectNode("GreatBtn", card, {360, 120}, {0, -250}), 4060118);
    // Placed for a card of 700 high: 310 + 45 = 355 against an edge at 350, the same overhang of 5
    // as in the last-chance view. Change it along with the card's size.
    auto* close = RectNode("CloseBtn", card, {90, 90}, {390, 310});
    engine::Image* x = Fill(close, {0.85f, 0.3f, 0.25f, 1}, true);
    Plain(StretchedRectNode("X", close), 56, kWhite)->SetText("\u00D7");
    panel->_closeBtn = ButtonOn(close, x);
    return root->gameObject();
}

}  // namespace

// Has to run before one of these panels or pooled items is asked for. It hands over the builder
// functions without calling them, so no node is made here.
void RegisterBoardGameSpecialTemplates(engine::AssetStore& store) {
    // Panels are stored under UIManager's prefix plus their kPanelName, the same name their
    // builder gives the root. A panel registered without the prefix would not be found under that
    // key.
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(prefix + ShootBubbleWnd::kPanelName, BuildShootBubble);
    store.RegisterTemplate(prefix + TreasureHouseWnd::kPanelName, BuildTreasureHouse);
    store.RegisterTemplate(prefix + MonopolyCardUIPanel::kPanelName, BuildEventCard);
    store.RegisterTemplate(prefix + ChristmasSingleAwardUIPanel::kPanelName, BuildSingleAward);
    store.RegisterTemplate(prefix + MonopolyGameGetAwardUIPanel::kPanelName, BuildGameAward);
    store.RegisterTemplate(prefix + MonopolyNewItem::kPanelName, BuildNewItem);
    store.RegisterTemplate(prefix + MonopolyTipView::kPanelName, BuildTipView);
    store.RegisterTemplate(prefix + MonopolyLastChanceView::kPanelName, BuildLastChance);
    store.RegisterTemplate(prefix + MonopolyWaitStartView::kPanelName, BuildWaitStart);
    // The pooled items are not panels, so they go under their own kKey without the prefix; whoever
    // instantiates them has to ask for that same key.
    store.RegisterTemplate(ShootBubbleItem::kKey, BuildBubble);
    store.RegisterTemplate(NumAnimTpl::kKey, BuildNumAnim);
    store.RegisterTemplate(BombAnimTpl::kKey, BuildBomb);
}

}  // namespace tessavel
