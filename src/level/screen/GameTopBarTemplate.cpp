// The top bar's widget tree on the 1080-wide canvas: the title plate under the safe area, the strip
// with the left row (pause, clear) and the right row (background toggle, hint, preview), each prop
// button with its icon, padlock place and badges, the developer multi-hint button, the coin bar
// above the screen and the preview window.
#include "engine/assets/Template.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "framework/assets/SpriteKeeper.h"
#include "board/view/GamePreviewWidget.h"
#include "gameui/rewards/CurrencyBars.h"
#include "gameui/rewards/RewardContent.h"
#include "level/screen/GameTopBar.h"
#include "level/screen/GameTopBarNodes.h"
#include "level/screen/GetPropItem.h"
#include "level/screen/ProgressOverUIPanel.h"
#include "level/screen/PropUnlockUIPanel.h"

namespace tessavel {

namespace {

using namespace barnodes;
using engine::Color;

constexpr float kBarHeight = 188.0f;
constexpr float kButtonSide = 150.0f;
constexpr float kBadgeSide = 64.0f;
const Color kButtonBack{1, 1, 1, 0.9f};
const Color kTitlePlate{0.98f, 0.92f, 0.8f, 1};
const Color kRed{0.9f, 0.25f, 0.2f, 1};
// The raised plate behind each of the bar's buttons, and the round back of a badge.
constexpr const char* kPlateSprite = "Sprites/HelpGame/Plate";
constexpr const char* kDiscSprite = "Sprites/HelpGame/Disc";
constexpr const char* kPillSprite = "Sprites/HelpGame/Pill";
// The plate's rounded corner with its rim and margin, in its pixels (left, bottom, right, top).
constexpr engine::Vector4 kPlateBorder{44, 44, 44, 44};

// A button's back on its plate.
void PlateButton(engine::RectTransform* rt) {
    engine::Button* button = ButtonNode(rt, kButtonBack);
    if (auto* keeper = rt->gameObject()->GetComponentInParent<SpriteKeeper>(true))
        static_cast<engine::Image*>(button->targetGraphic())->SetSprite(keeper->Keep(kPlateSprite));
}

engine::RectTransform* Row(const char* name, engine::RectTransform* bar, bool left,
                           engine::Ref<engine::HorizontalLayoutGroup>& group) {
    const float x = left ? 0.0f : 1.0f;
    auto* row = RectNode(name, bar, {540, kButtonSide}, {left ? 40.0f : -60.0f, 0}, {x, 0.5f});
    row->SetPivot({x, 0.5f});
    group = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetChildAlignment(left ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleRight);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    return row;
}

// A square button of a row with its icon (a sprite, or a short label when there is none).
CustomBtn* RowButton(const char* name, engine::RectTransform* row, const char* sprite, const char* label,
                     engine::RectTransform** iconOut = nullptr) {
    auto* rt = RectNode(name, row, {kButtonSide, kButtonSide});
    auto* layout = rt->gameObject()->AddComponent<engine::LayoutElement>();
    layout->SetPreferredWidth(kButtonSide);
    layout->SetPreferredHeight(kButtonSide);
    PlateButton(rt);
    auto* icon = RectNode("Icon", rt, {110, 110});
    if (sprite) {
        Icon(icon, sprite)->SetRaycastTarget(false);
    } else {
        Label(icon, 56)->SetText(label ? label : "");
    }
    if (iconOut) *iconOut = icon;
    return rt->gameObject()->AddComponent<CustomBtn>();
}

engine::RectTransform* Badge(const char* name, engine::RectTransform* button, Color colour, engine::Text** text,
                             const char* label = nullptr) {
    auto* badge = RectNode(name, button, {label ? 110.0f : kBadgeSide, kBadgeSide}, {50, 55});
    engine::Image* back = Fill(badge, colour);
    if (auto* keeper = button->gameObject()->GetComponentInParent<SpriteKeeper>(true))
        back->SetSprite(keeper->Keep(label ? kPillSprite : kDiscSprite));
    engine::Text* t = Label(StretchedRectNode("Text", badge), 36, Color::white());
    if (label) t->SetText(label);
    if (text) *text = t;
    badge->gameObject()->SetActive(false);
    return badge;
}

struct PropWidgets {
    engine::Ref<CustomBtn>* button;
    engine::Ref<engine::CanvasGroup>* icon;
    engine::Ref<engine::RectTransform>* normal;
    engine::Ref<engine::Text>* normalText;
    engine::Ref<engine::RectTransform>* charge;
    engine::Ref<engine::Text>* chargeText;
    engine::Ref<engine::RectTransform>* free;
    engine::Ref<engine::RectTransform>* ad;
    engine::Ref<engine::RectTransform>* unLimit;
    engine::Ref<engine::RectTransform>* lockRoot;
};

void PropButton(const char* name, engine::RectTransform* row, const char* sprite, const PropWidgets& w) {
    engine::RectTransform* icon = nullptr;
    CustomBtn* button = RowButton(name, row, sprite, nullptr, &icon);
    *w.button = button;
    *w.icon = Group(icon);
    auto* rt = static_cast<engine::RectTransform*>(button->transform());
    *w.lockRoot = RectNode("LockRoot", rt, {80, 80});
    engine::Text* text = nullptr;
    *w.normal = Badge("Normal", rt, kGreen, &text);
    *w.normalText = text;
    *w.charge = Badge("Charge", rt, kGold, &text);
    *w.chargeText = text;
    (*w.charge)->SetSizeDelta({110, kBadgeSide});
    *w.free = Badge("Free", rt, kRed, nullptr, "FREE");
    *w.ad = Badge("Ad", rt, kRed, nullptr, "AD");
    *w.unLimit = Badge("UnLimit", rt, kGreen, nullptr, "∞");
}

GameTopBar* BuildTopBar(engine::Transform* parent, engine::RectTransform* previewParent) {
    engine::RectTransform* root = StretchedRectNode("GameTopBar", parent);
    auto* bar = root->gameObject()->AddComponent<GameTopBar>();
    root->gameObject()->AddComponent<SpriteKeeper>();

    // The title plate of main-path levels.
    auto* title = RectNode("Title", root, {640, 150}, {0, 0}, {0.5f, 1});
    title->SetPivot({0.5f, 1});
    bar->_titleRoot = title;
    bar->_titleBgImage = Fill(title, kTitlePlate);
    // The raised plate cut at its rounded corners, so the wide title keeps corners of one size.
    if (engine::Sprite* plate =
            root->gameObject()->GetComponent<SpriteKeeper>()->KeepSliced(kPlateSprite, kPlateBorder)) {
        bar->_titleBgImage->SetSprite(plate);
        bar->_titleBgImage->SetType(engine::Image::Type::Sliced);
    }
    bar->_levelText = LocalLabel(RectNode("LevelText", title, {600, 60}, {0, 35}), 40);
    // The kind's name: a box a line of 52 fits in (a lower one drops its only line).
    bar->_titleText = LocalLabel(RectNode("TitleText", title, {600, 84}, {0, -28}), 52);

    // The strip under the title plate: its top edge is what ResetHegiht places.
    auto* strip = RectNode("Bar", root, {0, kBarHeight}, {0, -kBarHeight}, {0.5f, 1});
    strip->SetAnchorMin({0, 1});
    strip->SetAnchorMax({1, 1});
    strip->SetPivot({0.5f, 1});
    bar->_barRoot = strip;

    auto* left = Row("Left", strip, true, bar->_leftHorizontalLayoutGroup);
    bar->_pauseBtn = RowButton("PauseBtn", left, "IconPause", nullptr);
    bar->_clearBtn = RowButton("ClearBtn", left, "IconClear", nullptr);

    auto* right = Row("Right", strip, false, bar->_rightHorizontalLayoutGroup);
    {
        auto* rt = RectNode("ChangeBgBtn", right, {kButtonSide, kButtonSide});
        auto* layout = rt->gameObject()->AddComponent<engine::LayoutElement>();
        layout->SetPreferredWidth(kButtonSide);
        layout->SetPreferredHeight(kButtonSide);
        PlateButton(rt);
        engine::Image* icon = Icon(RectNode("Icon", rt, {110, 110}), "IconChangeBgUnSelected");
        auto* toggle = rt->gameObject()->AddComponent<ToggleBtn>();
        toggle->SetImage(icon);
        toggle->SetSprites(icon->sprite(), icon->sprite());
        bar->_changeBgBtn = toggle;
        bar->_changeBgRedPoint = RectNode("RedPoint", rt, {30, 30}, {55, 55});
        Fill(bar->_changeBgRedPoint.get(), kRed);
        bar->_changeBgRedPoint->gameObject()->SetActive(false);
    }
    PropButton("HintBtn", right, "PropIcon1",
               {&bar->_hintBtn, &bar->_hintIconCanvasGroup, &bar->_hintNormal, &bar->_hintNormalText,
                &bar->_hintCharge, &bar->_hintChargeText, &bar->_hintFree, &bar->_hintAd, &bar->_hintUnLimit,
                &bar->_hintLockRoot});
    PropButton("PreviewBtn", right, "PropIcon3",
               {&bar->_previewBtn, &bar->_previewIconCanvasGroup, &bar->_previewNormal, &bar->_previewNormalText,
                &bar->_previewCharge, &bar->_previewChargeText, &bar->_previewFree, &bar->_previewAd,
                &bar->_previewUnLimit, &bar->_previewLockRoot});

    // The developer multi-hint button, under the strip.
    {
        auto* rt = RectNode("HintManyTimeBtn", strip, {220, 70}, {-140, -60}, {1, 0});
        ButtonNode(rt, kGold);
        bar->_hintManyTimeText = Label(StretchedRectNode("Text", rt), 30, Color::white());
        bar->_hintManyTimeBtn = rt->gameObject()->AddComponent<CustomBtn>();
    }

    // The coin bar, above the screen until a coin change slides it in.
    auto* coinRoot = RectNode("CoinBarRoot", root, {300, 90}, {0, GameTopBar::kCoinHiddenY}, {0.5f, 1});
    coinRoot->SetPivot({0.5f, 1});
    bar->coinBarRoot = coinRoot;
    engine::AssetStore& store = engine::AssetStore::Instance();
    if (auto tpl = store.Load<engine::Template>(std::string(kCoinBarKey)))
        if (engine::GameObject* go = tpl->Instantiate(coinRoot, false)) bar->_coinBar = go->GetComponent<CoinBar>();

    RegisterGamePreviewTemplate(store);
    if (auto tpl = store.Load<engine::Template>(GamePreviewWidget::kTemplateKey))
        if (engine::GameObject* go = tpl->Instantiate(previewParent ? previewParent : root, false)) {
            bar->_gamePreviewWidget = go->GetComponent<GamePreviewWidget>();
            if (bar->_gamePreviewWidget) bar->_gamePreviewWidget->HidePreview();
        }
    return bar;
}

}  // namespace

GameTopBar* AddGameTopBar(engine::Transform* parent, engine::RectTransform* previewParent) {
    return parent ? BuildTopBar(parent, previewParent) : nullptr;
}

void RegisterGameTopBarContent(engine::AssetStore& store) {
    RegisterPropUnlockUIPanelTemplate(store);
    RegisterProgressOverUIPanelTemplate(store);
    RegisterGetPropItemTemplate(store);
}

}  // namespace tessavel
