/*
 * Builds a merge board's node tree in code and hands the parts over by storing them in the fields
 * of the panel and of each cell's view. The functions share nothing but those fields and the nodes
 * passed in: a cell comes from `CellRect`, gets its view from the caller and is then filled by
 * `DressCell`. Pictures that depend on the theme start as clear images, and parts that appear on
 * demand are built switched off. Buttons are created here without click handlers.
 */
#include "events/merge_boards/MergeBoardContent.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/Shadow.h"
#include "engine/ui/CanvasGroup.h"
#include "events/merge_boards/MergeBubbles.h"
#include "framework/widgets/AnimWidgets.h"
#include "gameui/rewards/CoinEffect.h"
#include "events/loop_merge/LoopActivityManager.h"
#include "events/loop_merge/NewMergeManager.h"
#include "framework/LogUtility.h"
#include "framework/ui/RectNodes.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel::boardparts {

namespace {

using engine::Color;
using engine::Vector2;
using templateparts::Fill;

constexpr const char* kDisc = "Sprites/HelpGame/Disc";
constexpr const char* kPill = "Sprites/HelpGame/Pill";
constexpr const char* kCoinSprite = "Sprites/Common/Coin";
constexpr Color kInk{0.4f, 0.22f, 0.1f, 1};

// `anchor` picks the point of the parent and `at` the offset from it, so the close button's {0, 1}
// with {90, -110} is measured from the top-left corner, rightwards and down.
engine::Button* RoundButton(const char* name, engine::RectTransform* parent, SpriteKeeper* keeper, Vector2 at,
                            Vector2 anchor, Color colour, const char* glyph) {
    engine::RectTransform* rt = RectNode(name, parent, {120, 120}, at, anchor);
    engine::Image* disc = Fill(rt, colour, true);
    disc->SetSprite(keeper->Keep(kDisc));
    engine::Text* text = templateparts::Plain(RectNode("Text", rt, {120, 120}), 60, Color::white());
    text->SetText(glyph);
    auto* outline = text->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0, 0, 0, 0.35f});
    return templateparts::ButtonOn(rt, disc);
}

}  // namespace

// Each trigger can start its state from any other. `Idle` changes no property, so a clip that
// returns to it must itself end at scale 1 or angle 0, or the icon would stay deformed. `die` ends
// at scale 0 and names no next state, so nothing in it brings the icon back. A key is the time
// followed by x, y and z: `click` squeezes to 0.88 wide and 1.1 high at 0.08 s.
const char* const kItemAnimator = R"({ "name": "MergeItem", "layers": [ { "name": "Base", "default": "Idle",
  "any": [ { "trigger": "add", "to": "add" }, { "trigger": "click", "to": "click" },
           { "trigger": "rewardClick", "to": "rewardClick" }, { "trigger": "create", "to": "create" },
           { "trigger": "rewardCreate", "to": "rewardCreate" }, { "trigger": "die", "to": "die" } ],
  "states": [
    { "name": "Idle", "duration": 1.0, "loop": true },
    { "name": "add", "duration": 0.3, "next": "Idle", "changes": [ { "property": "localScale",
      "keys": [ [0, 0.6, 0.6, 1], [0.12, 1.2, 1.2, 1], [0.24, 1, 1, 1], [0.3, 1, 1, 1] ] } ] },
    { "name": "click", "duration": 0.2, "next": "Idle", "changes": [ { "property": "localScale",
      "keys": [ [0, 1, 1, 1], [0.08, 0.88, 1.1, 1], [0.16, 1, 1, 1], [0.2, 1, 1, 1] ] } ] },
    { "name": "rewardClick", "duration": 0.3, "next": "Idle", "changes": [ { "property": "localEulerAngles",
      "keys": [ [0, 0, 0, 0], [0.08, 0, 0, 10], [0.16, 0, 0, -10], [0.24, 0, 0, 0], [0.3, 0, 0, 0] ] } ] },
    { "name": "create", "duration": 0.25, "next": "Idle", "changes": [ { "property": "localScale",
      "keys": [ [0, 1.1, 1.1, 1], [0.18, 1, 1, 1], [0.25, 1, 1, 1] ] } ] },
    { "name": "rewardCreate", "duration": 0.35, "next": "Idle", "changes": [ { "property": "localScale",
      "keys": [ [0, 0, 0, 1], [0.16, 1.2, 1.2, 1], [0.28, 1, 1, 1], [0.35, 1, 1, 1] ] } ] },
    { "name": "die", "duration": 0.3, "changes": [ { "property": "localScale",
      "keys": [ [0, 1, 1, 1], [0.3, 0, 0, 1] ] } ] } ] } ] })";

void Backdrop(MergeBoardPanel* panel, engine::RectTransform* root, int titleKey) {
    // The theme's pictures come with its bundle: the board puts them in when it starts.
    panel->_bgImage = Fill(StretchedRectNode("Bg", root), Color::clear(), true);
    engine::RectTransform* header = RectNode("Header", root, {1000, 230}, {0, -200}, {0.5f, 1});
    panel->_headerImage = Fill(header, Color::clear());
    // The title hangs on the header and moves with it.
    LocalizationText* title = templateparts::Localized(RectNode("Title", header, {760, 100}, {0, 14}), 62,
                                                       Color::white(), titleKey);
    auto* outline = title->gameObject()->AddComponent<engine::Outline>();
    outline->SetEffectColor({0.45f, 0.2f, 0.08f, 0.9f});
    outline->SetEffectDistance({3, -3});
}

// `at` gets the tile's number, so passing the function that also places the cells puts tile k
// under cell k. A count of 0 still creates the root and sets the panel's field.
void Tiles(MergeBoardPanel* panel, engine::RectTransform* board, int count, float side,
           const std::function<engine::Vector2(int)>& at) {
    engine::RectTransform* root = StretchedRectNode("MoveBgRoot", board);
    panel->_moveBgRoot = root;
    for (int k = 0; k < count; ++k)
        Fill(RectNode(("Tile_" + std::to_string(k)).c_str(), root, {side, side}, at(k)), Color::white());
}

engine::RectTransform* CellRect(engine::RectTransform* cells, int index, engine::Vector2 position, float side) {
    engine::RectTransform* cell = RectNode(("Grid_" + std::to_string(index)).c_str(), cells, {side, side}, position);
    cell->gameObject()->SetTag(MergeItemView::kTag);
    return cell;
}

// The view must already exist. The icon sits in the slot and carries the marker, the bubble and
// the time plate, so the animator's scaling and the icon's active state act on all of them
// together. The cover is a child of the cell itself and stays out of both.
void DressCell(engine::RectTransform* cell, SpriteKeeper* keeper, MergeItemView* view, float side) {
    // The whole cell takes the touch (the click and drag layer binds it).
    engine::Image* hit = Fill(cell, Color::clear(), true);
    templateparts::ButtonOn(cell, hit);
    engine::RectTransform* slot = RectNode("Slot", cell, {side, side});
    view->parentTransform = slot;
    // The picture keeps a margin of 7 on each side: a cell of 130 gets an icon of 116.
    engine::RectTransform* icon = RectNode(MergeItemView::kIconName, slot, {side - 14, side - 14});
    engine::Image* picture = Fill(icon, Color::white());
    picture->SetPreserveAspect(true);
    auto* animator = icon->gameObject()->AddComponent<engine::Animator>();
    std::string error;
    // The JSON is parsed once, by the first cell, and the controller is shared by the cells after
    // it. If parsing fails it stays null: the icon keeps an animator without a controller and the
    // rest of the cell is still built.
    static std::shared_ptr<engine::AnimatorController> controller =
        engine::AnimatorController::FromJson(kItemAnimator, &error);
    if (controller) animator->SetController(controller);
    else LogUtility::LogWarning("merge item animator: " + error);
    // The high-state marker: a small gold star in the top-right corner.
    engine::RectTransform* high = RectNode(MergeItemView::kHighStateName, icon, {46, 46}, {side / 2 - 26, side / 2 - 26});
    Fill(high, Color::clear());
    high->gameObject()->SetActive(false);
    // The bubble over a timed item (its picture comes with the theme) and its countdown plate.
    auto& registry = engine::ComponentRegistry::Instance();
    // This runs for each cell, so the check keeps the type from being registered again.
    if (!registry.Find("MergeBubbleIcon")) registry.Register<MergeBubbleIcon>("MergeBubbleIcon");
    auto* bubble = icon->gameObject()->AddComponent<MergeBubbleIcon>();
    engine::RectTransform* pao = RectNode(MergeBubbleIcon::kName, icon, {side + 4, side + 4});
    // The bubble is larger than the cell and lies over it; as a raycast target it would take the
    // touches meant for the cell's button.
    Fill(pao, Color::clear())->SetRaycastTarget(false);
    bubble->pao = pao;
    // The group lets the bubble fade as a whole.
    bubble->paoGroup = pao->gameObject()->AddComponent<engine::CanvasGroup>();
    pao->gameObject()->SetActive(false);
    // The plate's lower edge ends 6 below the cell's, whatever `side` is: for 130, the centre is
    // at -51 and the edge at -71 against -65.
    engine::RectTransform* plate = RectNode("BubbleTime", icon, {112, 40}, {0, -side / 2 + 14});
    Fill(plate, {0.18f, 0.2f, 0.32f, 0.85f})->SetSprite(keeper->Keep(kPill));
    bubble->txtTime = templateparts::Plain(RectNode("Text", plate, {112, 40}), 28, Color::white());
    bubble->timeObj = plate->gameObject();
    plate->gameObject()->SetActive(false);
    // A cell starts empty, so the icon goes off together with all it carries; switching it on
    // later does not show the marker, bubble or plate, which are off in their own right.
    icon->gameObject()->SetActive(false);
    engine::RectTransform* cover = RectNode("Cover", cell, {side, side});
    view->_coverImage = Fill(cover, Color::white());
    cover->gameObject()->SetActive(false);
}

void Buttons(MergeBoardPanel* panel, engine::RectTransform* root, SpriteKeeper* keeper, int boxItemId) {
    panel->_closeBtn = RoundButton("CloseBtn", root, keeper, {90, -110}, {0, 1}, {0.86f, 0.3f, 0.3f, 1}, "\u2715");
    panel->_helpBtn = RoundButton("HelpBtn", root, keeper, {-90, -110}, {1, 1}, {0.3f, 0.62f, 0.9f, 1}, "?");
    panel->_bookBtn = RoundButton("BookBtn", root, keeper, {110, 200}, {0, 0}, {0.55f, 0.4f, 0.85f, 1}, "\u2630");
    panel->_giftBtn = RoundButton("GiftBtn", root, keeper, {-110, 200}, {1, 0}, {0.95f, 0.55f, 0.2f, 1}, "\u2605");
    // The box button with the theme's box item and the boxes left.
    engine::RectTransform* box = RectNode("BoxBtn", root, {230, 230}, {0, 220}, {0.5f, 0});
    engine::Image* plate = Fill(box, {1, 0.96f, 0.86f, 1}, true);
    plate->SetSprite(keeper->Keep(kDisc));
    panel->_boxIconImage = Fill(RectNode("Icon", box, {170, 170}, {0, 8}), Color::clear());
    panel->_boxIconImage->SetPreserveAspect(true);
    // The icon is still clear here; the id records which item's picture belongs in it.
    panel->_boxItemId = boxItemId;
    panel->_boxBtn = templateparts::ButtonOn(box, plate);
    engine::RectTransform* count = RectNode("BoxCount", box, {130, 64}, {70, -84});
    Fill(count, {0.85f, 0.25f, 0.2f, 1})->SetSprite(keeper->Keep(kPill));
    panel->_boxCountText = templateparts::Plain(RectNode("Text", count, {130, 64}), 40, Color::white());
    // This field holds the plate, not the text, so switching it off hides the number and its
    // background together.
    panel->_boxCountTrans = count->gameObject();
    // The root of the whole button: the icon, the count and the buy marker below follow it.
    panel->_boxBtnLockRoot = box;
    // Shown when nothing is left to hand out: the shop is a tap away.
    engine::RectTransform* buy = RectNode("BuyBoxIcon", box, {76, 76}, {78, 78});
    Fill(buy, {0.3f, 0.72f, 0.3f, 1})->SetSprite(keeper->Keep(kDisc));
    engine::Text* plus = templateparts::Plain(RectNode("Text", buy, {76, 76}), 48, Color::white());
    plus->SetText("+");
    buy->gameObject()->SetActive(false);
    panel->_buyBoxIcon = buy->gameObject();
    engine::RectTransform* timer = RectNode("Countdown", root, {420, 70}, {0, -330}, {0.5f, 1});
    Fill(timer, {1, 1, 1, 0.85f})->SetSprite(keeper->Keep(kPill));
    panel->_cutdownText = templateparts::Plain(RectNode("Text", timer, {400, 70}), 38, kInk);
}

// `side` must be the cells' own side, since the frame and the lights are sized from it. The
// selection frame and the gold light layer are children of the board and share its coordinates;
// the tip, the coins and the flying items hang on the root.
void Overlays(MergeBoardPanel* panel, engine::RectTransform* root, engine::RectTransform* board,
              SpriteKeeper* keeper, float side) {
    engine::RectTransform* coinRoot = RectNode("CoinBarRoot", root, {320, 90}, {0, -50}, {0.5f, 1});
    panel->_coinBarRoot = coinRoot;
    // Without the template the panel's coin bar pointer is left as it was. `CoinBarRoot` exists
    // either way, so the coin burst below still has its target.
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinRoot, false)) panel->_coinBarScript = go->GetComponent<CoinBar>();
    // The frame stands out 4 beyond the cell on each side.
    engine::RectTransform* frame = RectNode("Side", board, {side + 8, side + 8});
    panel->_sideImage = Fill(frame, Color::clear());
    frame->gameObject()->SetActive(false);
    panel->side = frame->gameObject();
    engine::RectTransform* glow = RectNode("BoxParticle", root, {side, 60});
    Fill(glow, {1, 0.9f, 0.4f, 0.55f})->SetSprite(keeper->Keep(kDisc));
    glow->gameObject()->SetActive(false);
    panel->BoxParticle = glow->gameObject();
    // Called before `GoldLightBg` is created, so whatever this adds to the board comes earlier
    // among its children than the gold lights.
    MoveEffects(panel, root, board, keeper, side);
    // The gold lights of self-collecting gold, over the cells.
    panel->_goldLightBg = StretchedRectNode("GoldLightBg", board);
    // For a cell of 130 the light is 182 across and reaches 26 past each edge. It stays switched
    // off as the original for copies.
    engine::RectTransform* light = RectNode("GoldLight", root, {side * 1.4f, side * 1.4f});
    Fill(RectNode("ani_putpiece", light, {side * 1.4f, side * 1.4f}), Color::clear())->SetRaycastTarget(false);
    light->gameObject()->SetActive(false);
    panel->_goldLightPrefab = light->gameObject();
    // The coin burst flies to the coin bar's icon.
    engine::RectTransform* coin = RectNode("CoinTemplate", root, {80, 80});
    Fill(coin, Color::white())->SetSprite(keeper->Keep(kCoinSprite));
    coin->gameObject()->SetActive(false);
    auto* burst = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    burst->mCoin = coin->gameObject();
    burst->TargetTransform = coinRoot;
    burst->EndScale = 0.8f;
    panel->_coinEffect = burst;
    // The bubble tip: the price to keep the item, a pop and a buy button.
    // Its pivot at the pointer's end, which stands over the item.
    engine::RectTransform* tip = RectNode("GetTip", root, {400, 190});
    // With the pivot at the middle of the lower edge, the tip's position is where it points, and
    // its 190 of height extends upwards from there.
    tip->SetPivot({0.5f, 0.0f});
    panel->getTip = tip->gameObject();
    panel->getTipCG = tip->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* timer = tip->gameObject()->AddComponent<MergeShowTime>();
    timer->showTIme = 4.0f;
    // The buttons hang on this background, so moving it shifts them along while the tip's own
    // position stays on the item.
    engine::RectTransform* tipBg = RectNode("Bg", tip, {400, 190}, {0, 0});
    panel->getTipBg = tipBg;
    Fill(tipBg, Color::clear(), true);
    // The pop button spans -172 to -12 and the buy button 2 to 182, which leaves a gap of 14
    // between them inside the tip's half width of 200.
    engine::RectTransform* pop = RectNode("PopBtn", tipBg, {160, 96}, {-92, 14});
    engine::Image* popFace = Fill(pop, {0.95f, 0.45f, 0.35f, 1}, true);
    popFace->SetSprite(keeper->Keep(kPill));
    templateparts::Plain(RectNode("Text", pop, {160, 96}), 50, Color::white())->SetText("\u2738");
    panel->_getTipPopBtn = templateparts::ButtonOn(pop, popFace);
    engine::RectTransform* buy = RectNode("BuyBtn", tipBg, {180, 96}, {92, 14});
    engine::Image* buyFace = Fill(buy, {0.35f, 0.72f, 0.32f, 1}, true);
    buyFace->SetSprite(keeper->Keep(kPill));
    Fill(RectNode("Coin", buy, {52, 52}, {-50, 0}), Color::white())->SetSprite(keeper->Keep(kCoinSprite));
    // The text is left empty here; the coin beside it is fixed, so only the number has to be set
    // for a price.
    panel->txtDiamondNum = templateparts::Plain(RectNode("Text", buy, {110, 80}, {26, 0}), 44, Color::white());
    panel->_getTipBuyBtn = templateparts::ButtonOn(buy, buyFace);
    // The right edge is at 206, so the button sticks out 6 past the tip's side.
    engine::RectTransform* close = RectNode("CloseBtn", tipBg, {56, 56}, {178, 62});
    engine::Image* closeFace = Fill(close, {0.55f, 0.55f, 0.6f, 1}, true);
    closeFace->SetSprite(keeper->Keep(kDisc));
    templateparts::Plain(RectNode("Text", close, {56, 56}), 32, Color::white())->SetText("\u2715");
    panel->_getTipCloseBtn = templateparts::ButtonOn(close, closeFace);
    tip->gameObject()->SetActive(false);
    // Items flying across the board (to the stash) and the spare waiting markers.
    panel->_flyItemRoot = StretchedRectNode("FlyItemRoot", root);
    engine::RectTransform* pool = RectNode("PoolRoot", root, {0, 0});
    // An inactive root keeps whatever is parked under it from showing, even if the parked object's
    // own flag is still on.
    pool->gameObject()->SetActive(false);
    panel->_poolRoot = pool;
}

}  // namespace tessavel::boardparts
