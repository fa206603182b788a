/*
 * Fills the dialogs' texts, runs their countdowns and answers the opener when they go. The three
 * dated dialogs share one path: Start wires the buttons and sets the texts, StartTick runs a first
 * tick at once and then one per second, and the tick that finds the time over calls TimeUp, which
 * ends in ClosePanel. The end dialog has no countdown; its texts and background come with the
 * ChristmasEndShowState event. In both families ClosePanel only asks UIManager for the removal,
 * and the opener's callback runs in OnDestroy.
 */
#include "events/board_game/ChristmasPanels.h"

#include <optional>
#include <utility>

#include "base/const/AppConst.h"
#include "engine/ui/Sprite.h"
#include "events/board_game/ChristmasManager.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/seams/AppServices.h"
#include "gameui/FunctionUnlcokManager.h"
#include "progression/ActivityManager.h"

namespace tessavel {

namespace {

constexpr const char* kPopUpSound = "SoundCommon/PopUp";
constexpr int kLockedTipKey = 4040005;
constexpr int kUnlockedTipKey = 4040003;
constexpr int kOkKey = 1000017;
constexpr int kLevelCaptionKey = 2000000;
constexpr int kLastChanceStartKey = 4040025;
constexpr int kLastChanceTipKey = 4060028;
constexpr int kRealEndTipKey1 = 4060029;
constexpr int kRealEndTipKey2 = 4060030;
constexpr const char* kTipGrey = "#6A6A6A";
constexpr float kCloseFadeSeconds = 0.5f;
constexpr float kShineFirst = 0.5f;
constexpr float kShineEvery = 5.0f;

void PlayPopUp() {
    UiServices::Instance().PlaySound(kPopUpSound);
}

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

// Null when the handle has no result or its asset holds something other than a Sprite, so callers
// must test before use.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// "+" and the pack's count of an item, "" when the pack has none.
std::string PackText(int pack, ItemType item) {
    // Both lookups use find, so an unknown pack or item yields an empty text and adds no entry to
    // the map; a count of 30 yields "+30".
    const auto p = AppConst::ChristmasGiftMap.find(pack);
    if (p == AppConst::ChristmasGiftMap.end()) return {};
    const auto i = p->second.find(item);
    return i == p->second.end() ? std::string() : "+" + std::to_string(i->second);
}

// With no price or an empty one the label keeps what it shows, and a later RefreshIapData event
// brings another try.
void SetPrice(engine::Text* text, const char* product) {
    if (!text) return;
    const std::optional<std::string> price = AppServices::Instance().purchases().Price(product);
    if (price && !price->empty()) text->SetText(*price);
}

}  // namespace

// ---- Shared: the countdown --------------------------------------------------------------------------

void ChristmasTimedPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_cutdownText", _cutdownText);
    v.Field("_timePointer", _timePointer);
}

// Does not start the countdown: each derived Start calls StartTick itself, after its texts are
// set, because the first tick may already close the panel.
void ChristmasTimedPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(); });
}

void ChristmasTimedPanel::StartTick() {
    // Set before the first tick because UpdateTime clears it when the time is already up. A panel
    // opened after its target therefore closes at once and never schedules the repeating call.
    _ticking = true;
    UpdateTime();
    if (_ticking) InvokeRepeating(kTickInvoke, &ChristmasTimedPanel::UpdateTime, 1.0f, 1.0f);
}

void ChristmasTimedPanel::UpdateTime() {
    // The time left is worked out anew from the clock on each tick, not counted down, so a late or
    // skipped tick does not make the display drift.
    const std::int64_t left = Target() - ChristmasManager::NowMs();
    const christmas::Dialog kind = Kind();
    const christmas::Countdown c = christmas::DialogTick(kind, left);
    if (c.over) {
        _ticking = false;
        // Stops the repeating call before TimeUp, so no further tick handles the end again.
        CancelInvoke(kTickInvoke);
        if (_timePointer) {
            // A turn still running would go on moving the hand after the reset, so it is killed
            // first.
            engine::Tween::Kill(_timePointer.get());
            _timePointer->SetLocalEulerAngles({0, 0, 0});
        }
        // The notice is left out here: its text is not replaced by the over key, and its colour is
        // never set from the countdown.
        if (kind != christmas::Dialog::Notice && _cutdownText) {
            _cutdownText->SetKey(christmas::kOverKey);
            _cutdownText->SetColor(c.color);
        }
        TimeUp();
        return;
    }
    if (_cutdownText) {
        _cutdownText->SetText(christmas::CountdownText(c), true);
        if (kind != christmas::Dialog::Notice) _cutdownText->SetColor(c.color);
    }
    // Each tick adds a quarter turn to the hand's current angle, so four ticks make a full circle;
    // a turn of 0.2 seconds ends well before the next tick.
    if (_timePointer)
        engine::Tween::DOLocalRotate(_timePointer.get(), {0, 0, -90}, kHandTurnSeconds, engine::RotateMode::LocalAxisAdd)
            .SetLink(gameObject());
}

void ChristmasTimedPanel::ClosePanel() {
    // A button, the back key and TimeUp can all arrive here; only the first asks for the removal.
    if (_closing) return;
    _closing = true;
    CancelInvoke(kTickInvoke);
    UIManager::Instance().RemovePanel(panelName().empty() ? gameObject()->name() : panelName());
}

void ChristmasTimedPanel::OnDestroy() {
    if (_timePointer) engine::Tween::Kill(_timePointer.get());
    if (auto close = std::move(CloseCallback)) close();
    UIPanel::OnDestroy();
}

// ---- Notice and open --------------------------------------------------------------------------------

void ChristmasStartPanel::VisitFields(engine::FieldVisitor& v) {
    ChristmasTimedPanel::VisitFields(v);
    v.Field("_startBtn", _startBtn);
    v.Field("_startText", _startText);
    v.Field("_tipText", _tipText);
}

void ChristmasStartPanel::Start() {
    ChristmasTimedPanel::Start();
    // The lambda calls the virtual method, so a click on the notice reaches its own override.
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStartBtnClick(); });
    PlayPopUp();
}

void ChristmasStartPanel::ShowLockedTexts() {
    const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType::Christmas);
    if (_tipText)
        _tipText->SetText(LocalizationManager::FormatLocalized(Text(kLockedTipKey), level, std::string(kTipGrey)),
                          true);
    // The play index counts from 0 and the caption from 1: index 11 shows level 12.
    if (_startText)
        _startText->SetText(
            GameTools::GetFormatStr(kLevelCaptionKey, ActivityManager::Instance().GetCurrentCanPlayIndex() + 1), true);
}

void ChristmasStartPanel::OnStartBtnClick() {
    if (GameTools::CheckCanEnterNextLevel()) ActivityManager::Instance().EnterNextLevel();
    ClosePanel();
}

void ChristmasNoticeUIPanel::Start() {
    ChristmasStartPanel::Start();
    if (FunctionUnlcokManager::Instance().CheckCanUnlock(FunctionType::Christmas)) {
        if (_tipText) _tipText->SetKey(kUnlockedTipKey);
        if (_startText) _startText->SetKey(kOkKey);
    } else {
        ShowLockedTexts();
    }
    StartTick();
}

std::int64_t ChristmasNoticeUIPanel::Target() const {
    return AppConst::ChristmasStartTime;
}

// Also runs from TimeUp, so when the countdown ends, a player who is still locked goes into the
// next level without a click, if it can be entered.
void ChristmasNoticeUIPanel::OnStartBtnClick() {
    // An unlocked player only closes the notice.
    if (!FunctionUnlcokManager::Instance().CheckCanUnlock(FunctionType::Christmas) &&
        GameTools::CheckCanEnterNextLevel())
        ActivityManager::Instance().EnterNextLevel();
    ClosePanel();
}

void ChristmasOpenUIPanel::Start() {
    ChristmasStartPanel::Start();
    ShowLockedTexts();
    StartTick();
}

std::int64_t ChristmasOpenUIPanel::Target() const {
    return AppConst::ChristmasEndTime;
}

// ---- Gift -------------------------------------------------------------------------------------------

void ChristmasGiftUIPanel::VisitFields(engine::FieldVisitor& v) {
    ChristmasTimedPanel::VisitFields(v);
    v.Field("_closeBtnCanvasGroup", _closeBtnCanvasGroup);
    v.Field("_item1Btn", _item1Btn);
    v.Field("_item1ChristmasDiceText", _item1ChristmasDiceText);
    v.Field("_item1GoldText", _item1GoldText);
    v.Field("_item1CostText", _item1CostText);
    v.Field("_item2Btn", _item2Btn);
    v.Field("_item2ChristmasDiceText", _item2ChristmasDiceText);
    v.Field("_item2GoldText", _item2GoldText);
    v.Field("_item2CostText", _item2CostText);
    v.Field("_item2PreCostText", _item2PreCostText);
    v.Field("_shinyEffectForUgui", _shinyEffectForUgui);
}

void ChristmasGiftUIPanel::Start() {
    ChristmasTimedPanel::Start();
    if (_item1Btn) AddButtonClick(_item1Btn.get(), [] { AppServices::Instance().Buy(kPack1Product, {}); });
    if (_item2Btn) AddButtonClick(_item2Btn.get(), [] { AppServices::Instance().Buy(kPack2Product, {}); });
    // The gift map numbers the packs from 0, so the first button's pack is 0 and the second's is
    // 1.
    if (_item1ChristmasDiceText) _item1ChristmasDiceText->SetText(PackText(0, ItemType::ChristmasDice));
    if (_item1GoldText) _item1GoldText->SetText(PackText(0, ItemType::Gold));
    if (_item2ChristmasDiceText) _item2ChristmasDiceText->SetText(PackText(1, ItemType::ChristmasDice));
    if (_item2GoldText) _item2GoldText->SetText(PackText(1, ItemType::Gold));
    RefreshPrices();
    PlayPopUp();
    if (_closeBtnCanvasGroup) {
        _closeBtnCanvasGroup->SetAlpha(0);
        engine::Tween::DOFade(_closeBtnCanvasGroup.get(), 1.0f, kCloseFadeSeconds).SetLink(gameObject());
    }
    StartTick();
    if (_shinyEffectForUgui) {
        _shinyEffectForUgui->SetLocation(1);
        CancelInvoke(kShineInvoke);
        InvokeRepeating(kShineInvoke, &ChristmasGiftUIPanel::PlaySaoguangAnim, kShineFirst, kShineEvery);
    }
}

void ChristmasGiftUIPanel::OnEnable() {
    UIPanel::OnEnable();
    EventManager& events = EventManager::Instance();
    events.RegisterEvent(EventName::RefreshIapData, this, &ChristmasGiftUIPanel::OnRefreshIapData);
    events.RegisterEvent(EventName::CloseChristmasGiftUIPanel, this, &ChristmasGiftUIPanel::OnCloseGift);
}

void ChristmasGiftUIPanel::OnDisable() {
    EventManager& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::RefreshIapData, this, &ChristmasGiftUIPanel::OnRefreshIapData);
    events.UnRegisterEvent(EventName::CloseChristmasGiftUIPanel, this, &ChristmasGiftUIPanel::OnCloseGift);
    UIPanel::OnDisable();
}

std::int64_t ChristmasGiftUIPanel::Target() const {
    return AppConst::ChristmasEndTime;
}

void ChristmasGiftUIPanel::RefreshPrices() {
    SetPrice(_item1CostText.get(), kPack1Product);
    SetPrice(_item2CostText.get(), kPack2Product);
    SetPrice(_item2PreCostText.get(), kReferenceProduct);
}

void ChristmasGiftUIPanel::PlaySaoguangAnim() {
    if (_shinyEffectForUgui) _shinyEffectForUgui->Play();
}

void ChristmasGiftUIPanel::OnRefreshIapData(const EventObject&) {
    RefreshPrices();
}

void ChristmasGiftUIPanel::OnCloseGift(const EventObject&) {
    // This way out does not go through ClosePanel, so it has to stop the tick itself.
    CancelInvoke(kTickInvoke);
    UIManager::Instance().RemovePanel(kPanelName, {}, false);
}

// ---- End --------------------------------------------------------------------------------------------

void ChristmasEndUIPanel::VisitFields(engine::FieldVisitor& v) {
    UIPanel::VisitFields(v);
    v.Field("_bgImage", _bgImage);
    v.Field("_closeBtn", _closeBtn);
    v.Field("_startBtn", _startBtn);
    v.Field("_startText", _startText);
    v.Field("_lastChanceTip", _lastChanceTip);
}

void ChristmasEndUIPanel::Start() {
    UIPanel::Start();
    if (_closeBtn) AddButtonClick(_closeBtn.get(), [this] { ClosePanel(false); });
    if (_startBtn) AddButtonClick(_startBtn.get(), [this] { OnStartBtnClick(); });
    PlayPopUp();
}

void ChristmasEndUIPanel::OnEnable() {
    UIPanel::OnEnable();
    // Texts and background are set only in this handler, so until the event arrives the panel
    // shows what it was built with.
    EventManager::Instance().RegisterEvent(EventName::ChristmasEndShowState, this,
                                           &ChristmasEndUIPanel::OnChristmasEndShowState);
}

void ChristmasEndUIPanel::OnDisable() {
    EventManager::Instance().UnRegisterEvent(EventName::ChristmasEndShowState, this,
                                             &ChristmasEndUIPanel::OnChristmasEndShowState);
    UIPanel::OnDisable();
}

void ChristmasEndUIPanel::OnChristmasEndShowState(const bool& lastChance) {
    _lastChance = lastChance;
    if (_startText) _startText->SetKey(lastChance ? kLastChanceStartKey : kOkKey);
    // The last-chance tip is one localized string, set by key; the real end joins two strings with
    // a line break, which a single key cannot give, so it is set as text.
    if (_lastChanceTip) {
        if (lastChance)
            _lastChanceTip->SetKey(kLastChanceTipKey);
        else
            _lastChanceTip->SetText(Text(kRealEndTipKey1) + "\n" + Text(kRealEndTipKey2), true);
    }
    // The old handle is given back before it is overwritten, which keeps one sprite held however
    // often the state changes. The new one stays held until OnDestroy, as the image goes on using
    // it.
    GameTools::ReleaseSprite(_spriteHandle);
    _spriteHandle = GameTools::GetSprite(lastChance ? kLastChanceBg : kRealEndBg);
    if (_bgImage)
        if (engine::Sprite* bg = SpriteOf(_spriteHandle)) _bgImage->SetSprite(bg);
}

void ChristmasEndUIPanel::ClosePanel(bool confirm) {
    if (_closing) return;
    _closing = true;
    // Keeps the answer for OnDestroy, where the opener gets it. The first call wins and a later
    // one cannot change it. The start button gives true, the close button and the back key false.
    _confirm = confirm;
    UIManager::Instance().RemovePanel(kPanelName);
}

void ChristmasEndUIPanel::OnDestroy() {
    GameTools::ReleaseSprite(_spriteHandle);
    // A panel destroyed without ClosePanel answers false, the default of `_confirm`.
    if (auto answer = std::move(BoolCloseCallback)) answer(_confirm);
    UIPanel::OnDestroy();
}

}  // namespace tessavel
