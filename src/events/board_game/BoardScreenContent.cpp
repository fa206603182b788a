// The board screen's templates built in code (see BoardScreenContent.h). Pictures come from
// "Sprites/ChristmasBoard/" (drawn by the content generator), skeletons from
// "Spines/ChristmasBoard/".
#include "events/board_game/BoardScreenContent.h"

#include <string>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/assets/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "events/board_game/BoardScreenPanels.h"
#include "events/board_game/ChristmasButtonRules.h"
#include "events/board_game/MonopolyAnimTpl.h"
#include "events/board_game/MonopolyMainUI.h"
#include "events/board_game/MonopolySlotView.h"
#include "framework/assets/SkeletonFromStore.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/TemplateParts.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"

namespace tessavel {

using namespace templateparts;
using engine::Color;
using engine::Vector2;

namespace {

// As a fill or tint, white leaves a sprite's own colours unchanged, so it is what pictures get
// unless a call asks for another colour.
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kNavy = christmas::Rgb(0x0f2350);
constexpr Color kGold = christmas::Rgb(0xffe27a);
constexpr Color kDeepRed = christmas::Rgb(0x7a0c10);

// Puts the board's picture root in front of a bare name: "Points" becomes
// "Sprites/ChristmasBoard/Points". Pictures under "Sprites/Christmas/" are passed by their full
// key instead.
std::string Pic(const char* name) {
    return std::string(boardscreenart::kRoot) + name;
}

// Fills the node with white and puts the kept sprite on it; when the keeper returns none, the
// white fill stays. Raycasts are off by default so that decoration laid over a button does not
// take its taps. The image is returned so that a caller can tint it or make it a button's target.
engine::Image* Picture(engine::RectTransform* rt, SpriteKeeper* keeper, const std::string& key, bool raycast = false) {
    engine::Image* image = Fill(rt, kWhite, raycast);
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    image->SetPreserveAspect(true);
    return image;
}

// Adds a skeleton that ignores touches, so a caller that wants taps needs a separate hit area or
// has to turn raycasts back on. The starting animation and its loop flag are set before the
// skeleton is fetched from the store; a null starting name skips both.
engine::SkeletonGraphic* Skeleton(engine::RectTransform* rt, const char* name, const char* starting, bool loop = false) {
    auto* skeleton = rt->gameObject()->AddComponent<engine::SkeletonGraphic>();
    skeleton->SetRaycastTarget(false);
    if (starting) {
        skeleton->SetStartingAnimation(starting);
        skeleton->SetStartingLoop(loop);
    }
    SetSkeletonFromStore(skeleton, std::string("Spines/ChristmasBoard/") + name);
    return skeleton;
}

// For text that code fills in later, with an outline of 3. Texts with a fixed localization key go
// through Localized and get their outline separately.
engine::Text* Label(engine::RectTransform* rt, int size, Color colour, Color outline) {
    engine::Text* text = Plain(rt, size, colour);
    Outlined(rt, outline, 3);
    return text;
}

// The picture doubles as the hit area, hence the raycast flag. The position counts from the
// anchor, which is the parent's centre by default: CloseBtn, with anchor {0, 1} and position {80,
// -80}, sits 80 in from the left edge and 80 down from the top.
engine::Button* PictureButton(engine::RectTransform* parent, SpriteKeeper* keeper, const char* name, Vector2 size,
                              Vector2 at, const std::string& key, Vector2 anchor = {0.5f, 0.5f}) {
    auto* rt = RectNode(name, parent, size, at, anchor);
    return ButtonOn(rt, Picture(rt, keeper, key, true));
}

// ---- Slot views ----------------------------------------------------------------------------------------

// A slot's tile, token point, flight start and the glow under the token.
template <class View>
View* SlotFrame(engine::Transform* parent, const char* tile, engine::RectTransform*& root) {
    // The root goes back through the reference because the return value is the view; builders need
    // both, one to hang nodes on and one to fill in.
    root = RectNode("Slot", parent, {200, 116});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* glow = RectNode("Idle", root, {180, 100}, {0, -2});
    // The tile is larger than the slot and set lower: it spans 62 to -88 in height against the
    // slot's 58 to -58, so it overhangs by 4 above, 30 below and 10 at each side.
    auto* tileRt = RectNode("Tile", root, {220, 150}, {0, -13});
    // View can be any component that has mCellIcon, mIdleSpine, mPlayerPos and RewardStartPos,
    // since those are the fields filled in here.
    auto* view = root->gameObject()->AddComponent<View>();
    view->mCellIcon = Picture(tileRt, keeper, Pic(tile));
    // The glow sits under the token: drawn below the tile's own picture until it moves to the token.
    glow->SetAsLastSibling();
    view->mIdleSpine = Skeleton(glow, "TokenGlow", "idle", true);
    glow->gameObject()->SetActive(false);
    // This node and the next draw nothing. They only mark points relative to the slot's centre,
    // the first 6 below it and the second 40 above.
    view->mPlayerPos = RectNode("PlayerPos", root, {10, 10}, {0, -6});
    view->RewardStartPos = RectNode("RewardStartPos", root, {10, 10}, {0, 40});
    return view;
}

// The one slot with a reward icon and a number. It keeps four pictures at hand on the view, so the
// icon can be changed without another lookup; Points is what it shows until then.
engine::GameObject* BuildNormalSlot(engine::Transform* parent) {
    engine::RectTransform* root = nullptr;
    auto* view = SlotFrame<MonopolyRewardSlot>(parent, "TileNormal", root);
    // SlotFrame has already put a keeper on the root. Reusing it leaves all of the slot's sprites
    // with one keeper.
    auto* keeper = root->gameObject()->GetComponent<SpriteKeeper>();
    auto* icon = RectNode("RewardIcon", root, {120, 120}, {0, 6});
    view->mRewardIcon = Picture(icon, keeper, Pic("Points"));
    // A child of the icon, so the number moves, scales and hides with it. At -62 it is centred
    // just under the icon's lower edge, which lies at -60.
    auto* num = RectNode("Num", icon, {200, 60}, {0, -62});
    view->mRewardNum = Label(num, 40, kWhite, kNavy);
    view->mMoney = keeper->Keep(Pic("Points"));
    view->mGold = keeper->Keep(Pic("Coins"));
    view->mDice = keeper->Keep(Pic("Die5"));
    view->mDoubleCard = keeper->Keep(Pic("DoubleCard"));
    return root->gameObject();
}

// Uses the same view type as the normal slot but leaves mRewardIcon, mRewardNum and the four
// reward pictures unset, so code working on a MonopolyRewardSlot can't count on them being there.
engine::GameObject* BuildStartSlot(engine::Transform* parent) {
    engine::RectTransform* root = nullptr;
    SlotFrame<MonopolyRewardSlot>(parent, "TileStart", root);
    return root->gameObject();
}

// Event and game slots use the plain MonopolySlot view and differ from each other only in their
// tile. The root is all that is needed from the frame, as it has set every field they use here.
engine::GameObject* BuildEventSlot(engine::Transform* parent) {
    engine::RectTransform* root = nullptr;
    SlotFrame<MonopolySlot>(parent, "TileEvent", root);
    return root->gameObject();
}

engine::GameObject* BuildGameSlot(engine::Transform* parent) {
    engine::RectTransform* root = nullptr;
    SlotFrame<MonopolySlot>(parent, "TileGame", root);
    return root->gameObject();
}

// A single picture with its own keeper and the component that animates it. The board holds this as
// a template, so each flight can be its own instance.
engine::GameObject* BuildFlyMoney(engine::Transform* parent) {
    auto* root = RectNode("FlyMoney", parent, {70, 70});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    Picture(root, keeper, Pic("Points"));
    root->gameObject()->AddComponent<MonoployMoneyAnimTpl>();
    return root->gameObject();
}

engine::GameObject* BuildFlyDice(engine::Transform* parent) {
    auto* root = RectNode("FlyDice", parent, {70, 70});
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    Picture(root, keeper, Pic("Die5"));
    root->gameObject()->AddComponent<MonoployDiceFlyAnim>();
    return root->gameObject();
}

// ---- The board ------------------------------------------------------------------------------------------

engine::GameObject* BuildBoard(engine::Transform* parent) {
    // Nodes made later under the same parent are drawn over earlier ones, so the order of the
    // blocks below is also the layering: the background comes first and the flights last. Moving a
    // block changes what it covers and whose taps it takes.
    engine::AssetStore& store = engine::AssetStore::Instance();
    auto* root = StretchedRectNode(MonopolyMainUI::kPanelName, parent);
    // Wired before the panel wakes.
    root->gameObject()->SetActive(false);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* ui = root->gameObject()->AddComponent<MonopolyMainUI>();
    ui->ShowUIStyle = UIStyle::Fade;
    ui->HideUIStyle = UIStyle::Fade;
    auto* bg = StretchedRectNode("Bg", root);
    // Takes raycasts so that taps which miss the buttons stop at the board instead of reaching
    // what lies behind it.
    engine::Image* night = Fill(bg, kWhite, true);
    // Set directly rather than through Picture, which would keep the aspect and could leave
    // uncovered bands on a screen of another shape.
    if (engine::Sprite* s = keeper->Keep(Pic("Night"))) night->SetSprite(s);

    // Title and countdown.
    auto* title = RectNode("TitleBg", root, {620, 170}, {0, -120}, {0.5f, 1});
    ui->_titleBgTransform = title;
    engine::Image* plate = Fill(title, kWhite);
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Christmas/Plate", {40, 40, 40, 40})) plate->SetSprite(s);
    plate->SetType(engine::Image::Type::Sliced);
    auto* titleText = RectNode("Title", title, {560, 80}, {0, 30});
    Localized(titleText, 56, kWhite, 4060031);
    Outlined(titleText, kDeepRed, 3);
    auto* clock = RectNode("Clock", title, {56, 56}, {-150, -40});
    Picture(clock, keeper, "Sprites/Christmas/ClockFace");
    // The hand has the same size and centre as the clock face, so turning this node turns the hand
    // about the middle of the face.
    auto* hand = RectNode("Hand", clock, {56, 56});
    Picture(hand, keeper, "Sprites/Christmas/ClockHand");
    ui->_timePointer = hand;
    auto* countdown = RectNode("Countdown", title, {300, 56}, {40, -40});
    ui->_cutdownText = Label(countdown, 38, christmas::Rgb(0xcd3516), kWhite);

    // The pass bar and its box.
    auto* bar = RectNode("PassBar", root, {640, 60}, {-30, 620});
    engine::Image* back = Fill(bar, kWhite);
    // The slice borders have to fit the node: two of 28 take 56 of the bar's 60 height, and the
    // fill's two of 22 take 44 of its 46. Making either node lower calls for smaller borders.
    if (engine::Sprite* s = keeper->KeepSliced(Pic("BarBack"), {28, 28, 28, 28})) back->SetSprite(s);
    back->SetType(engine::Image::Type::Sliced);
    auto* fill = RectNode("Fill", bar, {0, 46}, {10, 0}, {0, 0.5f});
    // Anchored and pivoted at its left end, the fill grows only to the right when its width is
    // raised from the 0 it starts with.
    fill->SetPivot({0, 0.5f});
    engine::Image* fillImage = Fill(fill, kWhite);
    if (engine::Sprite* s = keeper->KeepSliced(Pic("BarFill"), {22, 22, 22, 22})) fillImage->SetSprite(s);
    fillImage->SetType(engine::Image::Type::Sliced);
    ui->mSlider = fill;
    // The width of a full bar: 640 less the inset of 10 at each end. Half full is therefore 310.
    // Keep it in step with the bar's size and the fill's inset.
    ui->mSliderLength = 620;
    auto* exp = RectNode("Exp", bar, {400, 56});
    ui->mPassExp = Label(exp, 38, kWhite, kNavy);
    // At -320, half the bar's width, the medal is centred on the bar's left end.
    auto* medal = RectNode("Points", bar, {90, 90}, {-320, 0});
    Picture(medal, keeper, Pic("Points"));
    ui->mSliderMoney = medal;
    // The box's two faces: a gift for several rewards, coins for one.
    auto* giftBox = RectNode("GiftBox", root, {140, 140}, {340, 620});
    // The transparent fill on the parent takes the taps, so one button serves whichever face is
    // showing. The faces themselves ignore raycasts.
    ui->mGiftBoxBtn = ButtonOn(giftBox, Fill(giftBox, {1, 1, 1, 0}, true));
    auto* giftFace = RectNode("Gift", giftBox, {140, 140});
    Picture(giftFace, keeper, Pic("BoxGift"));
    ui->mGiftPassIcon = giftFace->gameObject();
    auto* goldFace = RectNode("Gold", giftBox, {120, 120});
    Picture(goldFace, keeper, Pic("BoxGold"));
    // Both faces start active on the same centre, with the gold drawn over the gift. They are
    // stored as game objects so that each can be switched as a whole.
    ui->mGiftPassGold = goldFace->gameObject();
    auto* tip = RectNode("RewardTip", root, {520, 110}, {200, 510});
    engine::Image* tipPlate = Fill(tip, kWhite);
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Christmas/Plate", {40, 40, 40, 40})) tipPlate->SetSprite(s);
    tipPlate->SetType(engine::Image::Type::Sliced);
    ui->_rewardTip = tip;
    ui->_rewardTipText = Label(RectNode("Text", tip, {480, 80}), 34, christmas::Rgb(0x692503), kWhite);
    tip->gameObject()->SetActive(false);
    ui->_passWndBtn = PictureButton(root, keeper, "PassWndBtn", {130, 130}, {-440, 480}, Pic("Ladder"));

    // The tree in the ring, its chest and the award box.
    auto* treeRoot = RectNode("BottomTreeRoot", root, {10, 10}, {0, 0});
    ui->_bottomTreeRoot = treeRoot;
    // The tree, its sparkle, the chest, the award box and the reward root all hang from this node,
    // so moving or scaling it carries them together.
    auto* treeContent = RectNode("TreeContent", treeRoot, {10, 10}, {0, -170});
    ui->mTreeContent = treeContent;
    auto* tree = RectNode("Tree", treeContent, {300, 366}, {0, 40});
    ui->_treeAnim = Skeleton(tree, "Tree", "idle");
    // The skeleton ignores raycasts, so a transparent child takes the taps for the button on the
    // tree. At 260 by 340 it is a little smaller than the tree's 300 by 366, which leaves the rim
    // free.
    ui->_treeBtn = ButtonOn(tree, Fill(RectNode("Hit", tree, {260, 340}), {1, 1, 1, 0}, true));
    auto* sparkle = RectNode("Sparkle", treeContent, {360, 360}, {0, 60});
    // The same light picture as behind the die, given a warm tint at 0.45 alpha.
    Picture(sparkle, keeper, Pic("DiceLight"))->SetColor({1, 0.95f, 0.7f, 0.45f});
    ui->_treeParticle = sparkle->gameObject();
    sparkle->gameObject()->SetActive(false);
    auto* chest = RectNode("Chest", treeContent, {130, 117}, {150, -110});
    ui->mBoxOpenSpine = Skeleton(chest, "Chest", "idle", true);
    // The mirror image of the chest across the tree, at -150 instead of 150, and hidden to begin
    // with.
    auto* award = RectNode("AwardBox", treeContent, {130, 117}, {-150, -110});
    ui->_awardBoxAnim = Skeleton(award, "AwardBox", "idle", true);
    award->gameObject()->SetActive(false);
    // Lies exactly on the chest's position and is made after it, so what is put here appears over
    // the chest.
    ui->_rewardBoxRoot = RectNode("RewardBoxRoot", treeContent, {10, 10}, {150, -110});

    // The ring, its reward icons and the token share one space.
    ui->mStartPos = {0, -560};
    // Repeats the size SlotFrame gives a slot's root. Change both together, or the board works
    // with a size its slot views don't have.
    ui->mSlotSize = {200, 116};
    ui->mMapContent = RectNode("MapContent", root, {10, 10});
    // With the same parent, size and centre, a local position in one of the three nodes is the
    // same spot in the other two. Made in this order, reward icons are drawn over the slots and
    // the token over both.
    ui->mRewardContent = RectNode("RewardContent", root, {10, 10});
    ui->mPlayerContent = RectNode("PlayerContent", root, {10, 10});
    auto* player = RectNode("Player", ui->mPlayerContent.get(), {120, 146});
    // Puts the pivot about 12 above the lower edge (0.08 of 146), so the token is placed by its
    // foot and any scaling holds the foot where it stands.
    player->SetPivot({0.5f, 0.08f});
    auto* icon = RectNode("Icon", player, {120, 146});
    Picture(icon, keeper, Pic("Token"));
    ui->mPlayer = player;
    ui->mPlayerJumpPower = 70;

    // The dice button and what surrounds it.
    auto* diceParent = RectNode("DiceBtnRootParent", root, {10, 10}, {0, -800});
    ui->_diceBtnRootParent = diceParent;
    auto* diceRoot = RectNode("DiceBtnRoot", diceParent, {280, 280});
    ui->_diceBtnRoot = diceRoot;
    // Starts with no size as well as inactive, so it has to be given a size and switched on before
    // anything shows.
    auto* grow = RectNode("AutoChange", diceRoot, {0, 0});
    Picture(grow, keeper, Pic("AutoGlow"));
    ui->_autoChangeTransform = grow;
    grow->gameObject()->SetActive(false);
    auto* glow = RectNode("AutoGlow", diceRoot, {340, 340});
    ui->_autoLightSkeletonGraphic = Skeleton(glow, "AutoGlow", "idle_long", true);
    glow->gameObject()->SetActive(false);
    auto* diceBtn = RectNode("DiceBtn", diceRoot, {260, 260});
    ui->_boxNormalBtn = diceBtn;
    ui->_autoSkeletonGraphic = Skeleton(diceBtn, "DiceButton", "Bounce");
    // Skeleton turned raycasts off. This button has no separate hit child, so without this line
    // the press would not land on it.
    ui->_autoSkeletonGraphic->SetRaycastTarget(true);
    // Presses go to this component instead of a Button, and it needs the board to pass them on to.
    // It sits inside the board's own tree.
    diceBtn->gameObject()->AddComponent<DiceButtonInput>()->board = ui;
    auto* count = RectNode("Count", diceRoot, {96, 64}, {110, 100});
    engine::Image* badge = Fill(count, kWhite);
    // The borders are 30 here against 40 on the title plate: two of 40 would need 80, while the
    // badge is only 64 high.
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Christmas/Plate", {30, 30, 30, 30})) badge->SetSprite(s);
    badge->SetType(engine::Image::Type::Sliced);
    ui->_diceCountText = Label(RectNode("Text", count, {90, 60}), 40, christmas::Rgb(0xad0a0d), kWhite);
    ui->boxCountAnim = count->gameObject();
    auto* light = RectNode("ChangeLight", count, {140, 140});
    Picture(light, keeper, Pic("DiceLight"));
    light->gameObject()->SetActive(false);
    ui->_diceTextChangeLight = light->gameObject();
    auto* autoLabel = RectNode("AutoLabel", diceRoot, {260, 60}, {0, 165});
    auto* autoText = Localized(autoLabel, 40, kGold, 4060004);
    (void)autoText;
    Outlined(autoLabel, kDeepRed, 3);
    // One alpha on the group fades the label together with its outline.
    ui->_autoCanvasGroup = autoLabel->gameObject()->AddComponent<engine::CanvasGroup>();
    // Hangs from the outer dice node, not from DiceBtnRoot, so moving or scaling the button's own
    // root leaves this line of text alone.
    auto* info = RectNode("LongPressInfo", diceParent, {560, 50}, {0, 160});
    Localized(info, 32, kWhite, 4060005);
    Outlined(info, kNavy, 2);
    ui->txtInfo1 = info->gameObject();
    info->gameObject()->SetActive(false);
    auto* hint = RectNode("Hint", diceRoot, {130, 130}, {90, -70});
    ui->_boxGuideSpine = Skeleton(hint, "Hint", "03");
    hint->gameObject()->SetActive(false);

    // The buttons around it.
    ui->_buyDiceBtn = PictureButton(root, keeper, "BuyDiceBtn", {140, 140}, {300, -800}, Pic("Die6"));
    // This is the button's own object, so hiding it takes the picture, the button and the change
    // skeleton away together.
    ui->_buyDiceBg = ui->_buyDiceBtn->gameObject();
    // Lies over the button's picture but ignores raycasts, so taps still reach the button beneath.
    ui->_buyDiceChangeSkeletonGraphic = Skeleton(RectNode("Change", ui->_buyDiceBtn->transform(), {140, 140}), "BuyDice", "Press1");
    ui->_giftBtn = PictureButton(root, keeper, "GiftBtn", {130, 130}, {-440, -800}, "Sprites/Christmas/GiftIcon");
    // The card's seat: a card won flies home to its centre, and one spent leaves from there.
    auto* seat = RectNode("DoubleCardSeat", root, {120, 152}, {-270, -780});
    // The card rests at {0, 0} in the seat. The seat stays active and in place while the card is
    // hidden or flying, so home can always be found from it.
    auto* card = RectNode("DoubleCard", seat, {120, 152}, {0, 0});
    ui->_doubleCardTrans = card;
    ui->_doubleCardSkeletonGraphic = Skeleton(card, "DoubleCard", "idle", true);
    ui->_doubleCardBtn = ButtonOn(card, Fill(RectNode("Hit", card, {120, 152}), {1, 1, 1, 0}, true));
    auto* trail = RectNode("Trail", card, {160, 160});
    Picture(trail, keeper, Pic("DiceLight"));
    ui->_doubleCardTuowei = trail->gameObject();
    trail->gameObject()->SetActive(false);
    card->gameObject()->SetActive(false);
    ui->_closeBtn = PictureButton(root, keeper, "CloseBtn", {104, 104}, {80, -80}, "Sprites/Christmas/CloseButton", {0, 1});
    ui->_helpBtn = PictureButton(root, keeper, "HelpBtn", {104, 104}, {-80, -80}, Pic("Help"), {1, 1});

    // The thrown die, shown large over a dimmed board.
    auto* mask = StretchedRectNode("DiceMask", root);
    // Raycasts are on although the fill begins at zero alpha: as soon as the mask is active it
    // holds back taps on the buttons made before it, even before any dimming shows.
    ui->mDiceMask = Fill(mask, {0, 0, 0, 0}, true);
    mask->gameObject()->SetActive(false);
    auto* camera = RectNode("DiceCamera", root, {360, 360}, {0, 60});
    // Whatever its name suggests, the node gets an ordinary light picture and no camera is made
    // here.
    Picture(camera, keeper, Pic("DiceLight"));
    ui->_cameraTargetImage = camera;
    camera->gameObject()->SetActive(false);
    auto* holder = RectNode("DiceHolder", root, {48, 48}, {0, 60});
    // At zero scale the holder hides its dice even when one is active. It is built small, so
    // showing a die takes a large scale: at 7.5 its 48 would equal the 360 of the light behind it.
    holder->SetLocalScale({0, 0, 0});
    // Pushed in order of face, so face n is mDices[n - 1]: a 1 is at index 0 and a 6 at index 5.
    // Each die starts inactive, leaving the one to show to be switched on.
    for (int face = 1; face <= 6; ++face) {
        auto* die = RectNode(("Dice" + std::to_string(face)).c_str(), holder, {44, 44});
        Picture(die, keeper, Pic(("Die" + std::to_string(face)).c_str()));
        die->gameObject()->SetActive(false);
        ui->mDices.push_back(die);
    }
    // Walks over the addresses of the two fields so that both are filled by the same code. The
    // lights are children of the camera node, so they can't be seen while that is hidden, and both
    // start at the same point below it.
    for (auto* slot : {&ui->_doubleCardDiceLight1, &ui->_doubleCardDiceLight2}) {
        auto* l = RectNode("DiceLight", camera, {160, 160}, {0, -248});
        Picture(l, keeper, Pic("DiceLight"));
        l->gameObject()->SetActive(false);
        *slot = l;
    }

    // The coin bar slides in from the top for the coins of a slot.
    auto* coinRoot = RectNode("CoinBarRoot", root, {1080, 120}, {0, 200}, {0.5f, 1});
    ui->coinBarRoot = coinRoot;
    auto* coinBar = RectNode("CoinBar", coinRoot, {300, 90});
    // The coin bar is an instance of a template made elsewhere. If the store doesn't have it, or
    // no instance comes back, _coinBar is not assigned and the rest of the board is still built.
    if (auto tpl = store.Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBar, false)) ui->_coinBar = go->GetComponent<CoinBar>();
    // Stays inactive and is handed to the coin effect below as its coin.
    auto* flyCoin = RectNode("FlyCoin", root, {80, 80});
    Picture(flyCoin, keeper, Pic("Coins"));
    flyCoin->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flyCoin->gameObject();
    // The target is the bar inside CoinBarRoot, so its position follows when the root slides.
    effect->TargetTransform = coinBar;
    ui->coinEffect = effect;

    // Flights over everything.
    ui->mMonopolyMoneyFlyContent = StretchedRectNode("FlyContent", root);
    // These keys have to be registered by the time the board is built.
    // RegisterBoardScreenTemplates registers them along with the board itself.
    ui->mNormalSlotPrefab = store.Load<engine::Template>(boardscreenart::kNormalSlot);
    ui->mStartSlotPrefab = store.Load<engine::Template>(boardscreenart::kStartSlot);
    ui->mEventSlotPrefab = store.Load<engine::Template>(boardscreenart::kEventSlot);
    ui->mGameSlotPrefab = store.Load<engine::Template>(boardscreenart::kGameSlot);
    ui->mFlyMoneyPrefab = store.Load<engine::Template>(boardscreenart::kFlyMoney);
    ui->mFlyDicePrefab = store.Load<engine::Template>(boardscreenart::kFlyDice);
    // Has to stay last: the panel can wake from here on, and a field assigned later would come too
    // late for it.
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- The help page -----------------------------------------------------------------------------------

engine::GameObject* BuildTipView(engine::Transform* parent) {
    auto* root = StretchedRectNode(ChristmasTipView::kPanelName, parent);
    root->gameObject()->SetActive(false);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* panel = root->gameObject()->AddComponent<ChristmasTipView>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Popup;
    Fill(StretchedRectNode("Dim", root), {0.03f, 0.05f, 0.1f, 0.78f}, true);
    auto* card = RectNode("Card", root, {960, 1500}, {0, 0});
    engine::Image* face = Fill(card, kWhite, true);
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Christmas/Card", {120, 120, 120, 120})) face->SetSprite(s);
    face->SetType(engine::Image::Type::Sliced);
    auto* title = RectNode("Title", card, {800, 100}, {0, 640});
    Localized(title, 60, kWhite, 4060032);
    Outlined(title, kDeepRed, 3);
    // One row of the page: a bare picture name for Pic, a localization key and the height from the
    // card's centre.
    struct Step {
        const char* picture;
        int text;
        float y;
    };
    const Step steps[] = {{"DiceButton", 4060110, 380}, {"TileNormal", 4060111, 0}, {"Tree5", 4060112, -380}};
    for (int i = 0; i < 3; ++i) {
        auto* step = RectNode(("Step" + std::to_string(i + 1)).c_str(), card, {820, 300}, {0, steps[i].y});
        auto* picture = RectNode("Picture", step, {260, 260}, {-250, 0});
        Picture(picture, keeper, Pic(steps[i].picture));
        // ChristmasTipView::Start picks steps, descriptions and arrows by index, so the order in
        // which they are pushed here decides when each one appears.
        panel->_steps.push_back(step);
        auto* text = RectNode("Text", step, {480, 260}, {150, 0});
        Localized(text, 40, christmas::Rgb(0x5a2a0a), steps[i].text);
        panel->_descriptions.push_back(text);
        // Arrows go only between rows, so three steps have two. Rows are 380 apart and an arrow
        // sits 190 below its step, halfway to the next: at 190 and -190.
        if (i < 2) {
            auto* arrow = RectNode(("Arrow" + std::to_string(i + 1)).c_str(), card, {70, 90}, {-250, steps[i].y - 190});
            Picture(arrow, keeper, "Sprites/ChristmasBoard/Hand")->SetColor({1, 1, 1, 0});
            engine::Image* down = Fill(RectNode("Down", arrow, {60, 80}), kWhite);
            // This sprite comes from the atlas manager rather than from the page's keeper. If it
            // isn't found, the arrow remains a plain white box.
            if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite("SpriteAtlas/BoardGame", "tip_arrow"))
                down->SetSprite(s);
            down->SetPreserveAspect(true);
            panel->_arrows.push_back(arrow);
        }
    }
    // The card reaches 480 to the side and 750 up from its centre, so the button's centre is 50 in
    // from both edges of the corner.
    auto* close = RectNode("CloseBtn", card, {104, 104}, {430, 700});
    panel->_closeBtn = ButtonOn(close, Picture(close, keeper, "Sprites/Christmas/CloseButton", true));
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- The forced guide --------------------------------------------------------------------------------

engine::GameObject* BuildForceGuide(engine::Transform* parent) {
    auto* root = StretchedRectNode(ChristmasForceGuideUIPanel::kPanelName, parent);
    root->gameObject()->SetActive(false);
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    auto* panel = root->gameObject()->AddComponent<ChristmasForceGuideUIPanel>();
    // The overlay dims the board; a glowing ring closes in on the spot. What the step asks for is
    // lifted above it (the dice button), or, at the ladder's step, the overlay lets taps through.
    auto* dim = StretchedRectNode("Dim", root);
    // Kept on the panel because OnNotifyChristmasPosition switches its raycasts off for step 2 and
    // on for the others.
    panel->_dim = Fill(dim, {0.02f, 0.04f, 0.1f, 0.6f}, true);
    auto* holes = StretchedRectNode("Masks", root);
    // Builds one hidden ring. Its aspect is freed so that the glow fills the node's size exactly,
    // and the panel switches the ring on when a step needs it.
    auto ring = [&](const char* name, Vector2 size) {
        auto* mask = RectNode(name, holes, size);
        Picture(mask, keeper, Pic("AutoGlow"))->SetPreserveAspect(false);
        mask->gameObject()->SetActive(false);
        return mask;
    };
    // Scaled 0.5 at the dice button, 1 at the ladder's button.
    panel->_circleMask = ring("CircleMask", {660, 660});
    // In the end the circle measures 330 (660 at 0.5) and this ring 230, or about 256 on a long
    // screen, where the panel scales it by 1.11.
    panel->_progressMask = ring("ProgressMask", {230, 230});
    // Made after the dim and the rings, so lifted widgets show above both, while the hand and the
    // text bubble still come over them.
    panel->_topShow = StretchedRectNode("TopShow", root);
    auto* hand = RectNode("Hand", root, {150, 150});
    panel->_handSkeletonGraphic = Skeleton(hand, "GuideHand", "01");
    panel->_handAnim = hand;
    hand->gameObject()->SetActive(false);
    auto* node = RectNode("GuideNode", root, {860, 220});
    engine::Image* bubble = Fill(node, kWhite);
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Christmas/Card", {120, 120, 120, 120})) bubble->SetSprite(s);
    bubble->SetType(engine::Image::Type::Sliced);
    auto* line = RectNode("Text", node, {780, 170});
    panel->_guideText = Plain(line, 42, christmas::Rgb(0x5a2a0a));
    panel->_guideNodeTransform = node;
    node->gameObject()->SetActive(false);
    // The last child, so while it is active its transparent fill takes the taps before anything
    // else on the panel, lifted widgets included. It is on while a ring closes in and off once the
    // ring has arrived.
    auto* forbid = StretchedRectNode("ForbidTouch", root);
    Fill(forbid, {0, 0, 0, 0}, true);
    panel->_forbidTouch = forbid->gameObject();
    forbid->gameObject()->SetActive(false);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

}  // namespace

// Ties each key to the function that builds it. The three panels carry the UI manager's prefix;
// slots and flights go under the bare keys that BuildBoard loads them by.
void RegisterBoardScreenTemplates(engine::AssetStore& store) {
    const std::string prefix(UIManager::kTemplatePrefix);
    store.RegisterTemplate(boardscreenart::kNormalSlot, BuildNormalSlot);
    store.RegisterTemplate(boardscreenart::kStartSlot, BuildStartSlot);
    store.RegisterTemplate(boardscreenart::kEventSlot, BuildEventSlot);
    store.RegisterTemplate(boardscreenart::kGameSlot, BuildGameSlot);
    store.RegisterTemplate(boardscreenart::kFlyMoney, BuildFlyMoney);
    store.RegisterTemplate(boardscreenart::kFlyDice, BuildFlyDice);
    store.RegisterTemplate(prefix + MonopolyMainUI::kPanelName, BuildBoard);
    store.RegisterTemplate(prefix + ChristmasTipView::kPanelName, BuildTipView);
    store.RegisterTemplate(prefix + ChristmasForceGuideUIPanel::kPanelName, BuildForceGuide);
}

}  // namespace tessavel
