// "Main/DailyBonusUIPanel": the dimmed screen with the coin bar above a cream card under its title
// ribbon; in the card the hourly block (the coin, "+5", the collect button with its countdown) and
// the video ladder (the bar with its four points over four gift slots and the cycle's countdown);
// under the card the notification offer, and the banner's place at the bottom. "Home/FunctionBtn/2":
// the shared button base with the drawn gift icon and the video marker.
#include "daily/bonus/DailyBonusContent.h"

#include <memory>
#include <string>
#include <vector>

#include "daily/bonus/DailyBonusRules.h"
#include "daily/bonus/DailyBonusRvItem.h"
#include "daily/bonus/DailyBonusUIPanel.h"
#include "daily/bonus/FunctionBtnDailyBonus.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/text/Text.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/RectNodes.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/CircleOutline.h"
#include "gameui/HomeFeatureButtons.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/ComboCenterShow.h"

namespace tessavel {

namespace {

using engine::Color;

constexpr Color kInk{0.36f, 0.22f, 0.12f, 1};
constexpr Color kCard{0.99f, 0.95f, 0.86f, 1};
constexpr Color kInner{1.0f, 0.985f, 0.94f, 1};
constexpr Color kBottom{0.98f, 0.88f, 0.72f, 1};
constexpr Color kSlot{1.0f, 0.97f, 0.9f, 1};
constexpr Color kGold{0.98f, 0.76f, 0.2f, 1};
// Colours written as bytes are divided by 255 to reach the 0 to 1 range: 0x99 is 153, which gives
// 0.6.
constexpr Color kAmount{0x99 / 255.0f, 0x32 / 255.0f, 0, 1};
constexpr Color kWhiteText{0xFF / 255.0f, 0xFE / 255.0f, 0xE0 / 255.0f, 1};
constexpr Color kClaimedOutline{0.55f, 0.36f, 0.1f, 1};

constexpr int kTitleKey = 4000001;
constexpr int kHourlyCaptionKey = 4000003;
constexpr int kCollectKey = 4000004;
constexpr int kLadderCaptionKey = 4000005;
constexpr int kNotificationKey = 4000006;
constexpr int kClaimedKey = 4000007;

// Where the ladder's points sit along the bar: just short of the fill each claim reaches.
constexpr float kPointAt[dailybonus::kSlotCount] = {0.27f, 0.565f, 0.86f, 0.965f};

// The rounded plate cut at its corners, so a card of any size keeps round corners of one size.
constexpr float kPlateBorder = 190.0f;
// The 190 border divided by 3.6 makes corners of about 53 units, so a plate needs roughly 106 in
// each direction. The lowest one here, the 110 high notification offer, just fits.
constexpr float kPlateCornerScale = 3.6f;  // the corners drawn at 1/3.6 of the picture's

// Adds a new Image to the node, so call it once per node. Taps pass through unless raycast is
// true, which keeps pictures and plates from covering the buttons under them.
engine::Image* Fill(engine::RectTransform* rt, Color colour, bool raycast = false) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* Kept(engine::RectTransform* rt, SpriteKeeper* keeper, const char* key, Color colour,
                    bool raycast = false) {
    engine::Image* image = Fill(rt, colour, raycast);
    // A sprite that cannot be had leaves a plain rectangle in the given colour. The keeper is used
    // without a test and must exist.
    if (engine::Sprite* s = keeper->Keep(key)) image->SetSprite(s);
    return image;
}

engine::Image* Plate(engine::RectTransform* rt, SpriteKeeper* keeper, Color colour, bool raycast = false) {
    engine::Image* image = Fill(rt, colour, raycast);
    const engine::Vector4 border{kPlateBorder, kPlateBorder, kPlateBorder, kPlateBorder};
    if (engine::Sprite* s = keeper->KeepSliced("Sprites/Common/Panel_Bg", border)) {
        image->SetSprite(s);
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(kPlateCornerScale);
    }
    return image;
}

engine::Image* AtlasImage(engine::RectTransform* rt, const char* atlas, const char* sprite,
                          bool aspect = true) {
    engine::Image* image = Fill(rt, Color::white());
    // The atlas is asked at once, so it should be loaded before this call, as BuildDailyBonusPanel
    // does with kAtlas. A sprite not found leaves a white rectangle.
    if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(atlas, sprite)) image->SetSprite(s);
    image->SetPreserveAspect(aspect);
    return image;
}

engine::Text* Label(engine::RectTransform* rt, int size, Color colour) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(size);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    text->SetRaycastTarget(false);
    return text;
}

LocalizationText* Keyed(engine::RectTransform* rt, int size, Color colour, int key) {
    // Label puts the Text on the same node first. The return value is the LocalizationText, so a
    // caller that needs the Text itself fetches it from the node, as BuildSlot does for OverText.
    Label(rt, size, colour);
    auto* text = rt->gameObject()->AddComponent<LocalizationText>();
    text->SetKey(key);
    return text;
}

CircleOutline* Outlined(engine::RectTransform* rt, Color colour, float distance = 3) {
    auto* outline = rt->gameObject()->AddComponent<CircleOutline>();
    outline->SetEffectColor(colour);
    outline->SetEffectDistance({distance, -distance});
    return outline;
}

engine::Button* AtlasButton(engine::RectTransform* rt, const char* sprite) {
    // Aspect is off so that the sliced picture can take the button's whole size, and raycast is
    // switched back on because Fill turned it off; without it the button gets no taps.
    engine::Image* image = AtlasImage(rt, dailybonus::kCommonAtlas, sprite, false);
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(true);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// Gold sparks that keep rising behind the title while it shows.
engine::GameObject* TitleSparkles(engine::RectTransform* parent) {
    engine::UIParticleSystem* ui =
        MakeComboBurst("TitleParticles", parent, {1, 0.92f, 0.45f, 1}, 18, 160, 12);
    // These settings turn the burst into an endless emitter. Ten sparks a second that live 1.4 s
    // keep about 14 in the air.
    if (auto* emitter = ui->gameObject()->GetComponent<engine::ParticleSystem>()) {
        engine::ParticleSettings& s = emitter->settings();
        s.playOnAwake = true;
        s.loop = true;
        s.duration = 1.0f;
        s.rate = 10;
        s.lifetime = 1.4f;
        s.speed = 90;
    }
    ui->gameObject()->SetActive(true);
    return ui->gameObject();
}

// Builds one gift slot with all its states at once and hands the nodes to the item, so that a
// change of state needs no new nodes. Parts placed under bg follow _bgCanvasGroup; the gold plate
// and the claimed mark hang on root and keep their own strength when that group is dimmed.
DailyBonusRvItem* BuildSlot(engine::Transform* parent, SpriteKeeper* keeper, int index, float x) {
    const std::string name = "Slot" + std::to_string(index);
    auto* root = RectNode(name.c_str(), parent, {196, 330}, {x, -40});
    auto* item = root->gameObject()->AddComponent<DailyBonusRvItem>();
    item->_index = index;

    // Made before Bg, so it lies behind it. At 216 by 350 against 196 by 330 it shows as a gold
    // rim 10 wide on every side.
    auto* next = RectNode("NextPoint", root, {216, 350});
    item->_progressNextPointImage = Plate(next, keeper, kGold);
    auto* bg = StretchedRectNode("Bg", root);
    item->_bgImage = Plate(bg, keeper, kSlot);
    item->_bgCanvasGroup = bg->gameObject()->AddComponent<engine::CanvasGroup>();

    auto* bonus = RectNode("Bonus", bg, {120, 120}, {0, 80});
    item->_bonusImage =
        AtlasImage(bonus, dailybonus::kCommonAtlas, dailybonus::SlotPaysHint(index) ? "IconProp_1" : "Coin");
    auto* count = RectNode("Count", bg, {180, 64}, {0, -6});
    item->_rvCointText = Label(count, 46, kAmount);

    auto* get = RectNode("GetBtn", bg, {164, 84}, {0, -102});
    item->_getButton = AtlasButton(get, "cm_btn_yellow");
    // The three marks share the centre of the button and all start switched on, so they overlap
    // until some are turned off through the item's fields.
    auto* video = RectNode("AdNormal", get, {64, 64});
    AtlasImage(video, dailybonus::kAtlas, "bonus_video");
    item->_adNormal = video->gameObject();
    auto* lock = RectNode("AdLock", get, {58, 58});
    AtlasImage(lock, dailybonus::kAtlas, "bonus_lock");
    item->_adLock = lock->gameObject();
    auto* wait = RectNode("AdLoading", get, {56, 56});
    AtlasImage(wait, dailybonus::kAtlas, "bonus_wait");
    item->_adLoading = wait->gameObject();

    // Sits at the same (0, -102) as the button, so only one of the two should show at a time; this
    // one starts switched off.
    auto* over = RectNode("OverText", bg, {190, 64}, {0, -102});
    Keyed(over, 38, kWhiteText, kClaimedKey);
    item->_overText = over->gameObject()->GetComponent<engine::Text>();
    Outlined(over, kClaimedOutline)->SetEnabled(false);
    over->gameObject()->SetActive(false);
    auto* done = RectNode("Claimed", root, {76, 76}, {66, 136});
    item->_pregressComplateImage = AtlasImage(done, dailybonus::kAtlas, "bonus_done");
    done->gameObject()->SetActive(false);
    return item;
}

// Builds the whole panel tree and stores the nodes the panel works with in its fields. Nodes made
// later under the same parent draw over earlier ones, so the order of the blocks is the layering:
// the dim first, the flying coin near the end. The single keeper on the root serves every Kept and
// Plate call.
engine::GameObject* BuildDailyBonusPanel(engine::Transform* parent) {
    auto* root = StretchedRectNode(DailyBonusUIPanel::kPanelName, parent);
    auto* panel = root->gameObject()->AddComponent<DailyBonusUIPanel>();
    auto* keeper = root->gameObject()->AddComponent<SpriteKeeper>();
    panel->ShowUIStyle = UIStyle::Popup;
    panel->HideUIStyle = UIStyle::Fade;
    SpriteAtlasDataManager::Instance().LoadSpriteAtlas(dailybonus::kAtlas);

    // Raycast is on so that taps outside the card stop here and do not reach the screen behind.
    Fill(StretchedRectNode("Dim", root), {0.05f, 0.04f, 0.12f, 0.78f}, true);

    // The coin bar above the card.
    auto* top = RectNode("TopBar", root, {1080, 220}, {0, -110}, {0.5f, 1});
    panel->_topBar = top->gameObject()->AddComponent<engine::CanvasGroup>();
    // This node exists even when the coin bar template fails to load. _coinBarScript is then left
    // unset, but the coin flight at the end still has its target.
    auto* coinBarRoot = RectNode("CoinBar", top, {300, 90}, {0, -10});
    if (auto tpl = engine::AssetStore::Instance().Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinBarRoot, false))
            panel->_coinBarScript = go->GetComponent<CoinBar>();

    // The card and its title.
    auto* card = RectNode("Card", root, {940, 1300}, {0, -10});
    panel->_bgImage = Plate(StretchedRectNode("Bg", card), keeper, kCard, true);
    // A skin's title picture: a banner behind the ribbon.
    auto* titleBottom = RectNode("TitleBottom", card, {760, 150}, {0, 640});
    // No sprite yet, only a white fill, so it stays off until a skin supplies a picture. TitleSkin
    // below works the same way and shares its place with TitleDefault.
    panel->_titleBgBottomImage = Fill(titleBottom, Color::white());
    titleBottom->gameObject()->SetActive(false);
    auto* title = RectNode("Title", card, {640, 170}, {0, 650});
    // Made before the ribbons, so the sparks are drawn behind them.
    panel->_titleBgCenterPatticle = TitleSparkles(title);
    auto* ribbonDefault = StretchedRectNode("TitleDefault", title);
    Kept(ribbonDefault, keeper, "Sprites/Game/Ribbon", Color::white());
    panel->_titleBgDefault = ribbonDefault->gameObject();
    auto* ribbonSkin = StretchedRectNode("TitleSkin", title);
    panel->_titleBgImage = Fill(ribbonSkin, Color::white());
    ribbonSkin->gameObject()->SetActive(false);
    auto* titleText = RectNode("TitleText", title, {560, 100}, {0, 10});
    Keyed(titleText, 60, Color::white(), kTitleKey);
    Outlined(titleText, {0.55f, 0.28f, 0.05f, 1});

    auto* close = RectNode("CloseBtn", card, {110, 110}, {420, 600});
    panel->_closeBtn = close->gameObject()->AddComponent<engine::Button>();
    panel->_closeBtn->SetTargetGraphic(Kept(close, keeper, "Sprites/Common/Close", Color::white(), true));
    panel->_closeBtnCanvasGroup = close->gameObject()->AddComponent<engine::CanvasGroup>();

    // The hourly coins.
    auto* hourly = RectNode("Hourly", card, {860, 360}, {0, 360});
    panel->_defaultImage = Plate(hourly, keeper, kInner);
    auto* coin = RectNode("BaseCoin", hourly, {180, 180}, {-270, 30});
    AtlasImage(coin, dailybonus::kCommonAtlas, "Coin");
    panel->_baseCoinImage = coin;
    auto* amount = RectNode("BaseCoinText", hourly, {220, 90}, {-270, -110});
    panel->_baseCoinText = Label(amount, 64, kGold);
    Outlined(amount, {0.5f, 0.28f, 0.03f, 1});
    Keyed(RectNode("Caption", hourly, {480, 70}, {120, 100}), 42, kInk, kHourlyCaptionKey);
    auto* collect = RectNode("CollectBtn", hourly, {400, 136}, {120, -50});
    panel->_baseCoinCollectBtn = AtlasButton(collect, "cm_btn_green");
    auto* normal = StretchedRectNode("NormalText", collect);
    Keyed(normal, 54, Color::white(), kCollectKey);
    Outlined(normal, {0.12f, 0.42f, 0.14f, 1});
    panel->_baseCoinCollectionNormalText = normal->gameObject();
    auto* cd = StretchedRectNode("CDText", collect);
    panel->_baseCoinCollectionCDText = Label(cd, 56, Color::white());
    Outlined(cd, {0.3f, 0.3f, 0.34f, 1});
    cd->gameObject()->SetActive(false);

    // The video ladder.
    auto* ladder = RectNode("Ladder", card, {860, 760}, {0, -210});
    panel->_bottomBgImage = Plate(ladder, keeper, kBottom);
    Keyed(RectNode("Caption", ladder, {800, 64}, {0, 320}), 42, kInk, kLadderCaptionKey);
    auto* barBg = RectNode("ProgressBg", ladder, {740, 40}, {0, 240});
    panel->_progressBgImage = Kept(barBg, keeper, "Sprites/Common/Progress_Bg", Color::white());
    auto* bar = StretchedRectNode("Progress", barBg);
    engine::Image* fill = Kept(bar, keeper, "Sprites/Common/Progress_Fill", Color::white());
    // The bar keeps its full 740 width and only its filled share changes, from 0 here, so points
    // placed along that width stay in line with it.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    panel->_pregressImage = fill;
    for (int i = 0; i < dailybonus::kSlotCount; ++i) {
        const std::string name = "Point" + std::to_string(i);
        // The bar is centred, so its left end is at -370. Point 0 lands at -370 + 740 * 0.27 =
        // -170.2 and the last at -370 + 740 * 0.965 = 344.1.
        auto* point = RectNode(name.c_str(), barBg, {64, 64}, {-370.0f + 740.0f * kPointAt[i], 0});
        auto* image = RectNode("ImagePoint", point, {64, 64});
        Kept(image, keeper, "Sprites/Common/Star", kGold);
        // Pushed in index order, as the slots are below, so entry i of both lists belongs to the
        // same step.
        panel->_progressItems.push_back(point);
    }
    // A child of the bar like the points, so a point's position can be given to it directly; made
    // after them, so it draws on top.
    engine::UIParticleSystem* burst = MakeComboBurst("Particle", barBg, {1, 0.9f, 0.4f, 1}, 16, 220, 14);
    panel->_particle = static_cast<engine::RectTransform*>(burst->transform());
    // Centres are 212 apart and slots 196 wide, which leaves gaps of 16. The 216 wide highlight
    // takes 10 of that and still clears the next slot by 6.
    const float slotX[dailybonus::kSlotCount] = {-318, -106, 106, 318};
    for (int i = 0; i < dailybonus::kSlotCount; ++i)
        panel->_dailyBonusRvItems.push_back(BuildSlot(ladder, keeper, i, slotX[i]));
    auto* tip = RectNode("RvTip", ladder, {800, 60}, {0, -300});
    panel->_rvTipText = Label(tip, 40, kInk);

    // The notification offer under the card.
    auto* offer = RectNode("NotificationRoot", root, {780, 110}, {0, -720});
    panel->_openNotificationRoot = offer->gameObject()->AddComponent<engine::CanvasGroup>();
    panel->_openNotificationBtn = offer->gameObject()->AddComponent<engine::Button>();
    // The plate is the offer's only tap target; the box, tick and text let taps through, so a
    // touch anywhere on the strip works the one button.
    panel->_openNotificationBtn->SetTargetGraphic(Plate(offer, keeper, {1, 1, 1, 0.92f}, true));
    auto* box = RectNode("CheckBox", offer, {66, 66}, {-320, 0});
    Kept(box, keeper, "Sprites/Common/Panel_Bg", {0.86f, 0.8f, 0.7f, 1});
    auto* tick = RectNode("Tick", box, {60, 60});
    AtlasImage(tick, dailybonus::kAtlas, "bonus_done");
    panel->_openNotificationCheckState = tick->gameObject();
    Keyed(RectNode("Text", offer, {620, 80}, {40, 0}), 36, kInk, kNotificationKey);

    // Where the banner goes; the offer keeps clear of it on long screens.
    auto* banner = RectNode("AdBanner", root, {1080, 150}, {0, 75}, {0.5f, 0});
    // With a centred pivot, 75 up is half of the height of 150, so the strip rests on the bottom
    // edge.
    panel->_adBanner = banner;

    // The coins fly from where each reward is shown to the coin bar.
    auto* flying = RectNode("FlyCoin", root, {96, 96});
    AtlasImage(flying, dailybonus::kCommonAtlas, "Coin");
    flying->gameObject()->SetActive(false);
    auto* effect = RectNode("CoinEffect", root, {0, 0})->gameObject()->AddComponent<CoinEffect>();
    effect->mCoin = flying->gameObject();
    effect->StartTransform = coin;
    effect->TargetTransform = coinBarRoot;
    effect->EndScale = 0.8f;
    panel->_coinEffect = effect;
    return root->gameObject();
}

engine::GameObject* BuildDailyBonusButton(engine::Transform* parent) {
    engine::RectTransform* root = BuildFunctionBtnFrame(parent, "FunctionBtnDailyBonus");
    // The keeper that comes back also holds the marker's picture, so the button needs no second
    // one.
    auto* keeper = DressFunctionBtnFrame(root, "Sprites/Home/DailyBonusIcon");
    auto* marker = RectNode("VideoPoint", root, {56, 56}, {-16, -16}, {1, 1});
    engine::Image* markerImage = Kept(marker, keeper, "Sprites/Home/VideoMarker", Color::white());
    markerImage->SetPreserveAspect(true);
    marker->gameObject()->SetActive(false);
    auto* button = root->gameObject()->AddComponent<FunctionBtnDailyBonus>();
    button->_redPointImage = markerImage;
    return root->gameObject();
}

}  // namespace

// Only hands over the builder functions; nothing is built here. The panel's key joins UIManager's
// prefix to the same name the builder gives its root node.
void RegisterDailyBonusTemplates(engine::AssetStore& store) {
    store.RegisterTemplate(std::string(UIManager::kTemplatePrefix) + DailyBonusUIPanel::kPanelName,
                           BuildDailyBonusPanel);
    RegisterHomeFeatureButton(store, FunctionType::DailyBonus, BuildDailyBonusButton);
}

}  // namespace tessavel
