/*
 * Drives one calendar card: binding it to a day, choosing its face, handling the start button, and
 * playing the reveal and the deck's slides. SetData stores the day, then UpdateState gathers facts
 * from GameDataManager, has calendar::StateOf turn them into one state, and shows or hides the
 * widgets to match. A click on the start button leads to the saved board, the difficulty panel, a
 * video, a gold payment or the shop. Video and gold both end in WaitSelectDifficulty, which
 * records the unlock and opens the difficulty panel. Panels and delays answer later, so their
 * callbacks copy the day or hold an engine::Ref that they test before use.
 */
#include "daily/calendar/DailyDayItem.h"

#include <any>
#include <utility>

#include "base/const/AppConst.h"
#include "board/core/LevelFlowServices.h"
#include "daily/calendar/DailyUIPanel.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Template.h"
#include "engine/core/Time.h"
#include "framework/ui/UiServices.h"
#include "gameui/guides/GuideTypes.h"
#include "level/finish/FinishEvents.h"
#include <algorithm>
#include <optional>
#include <vector>
#include "framework/DelayTaskManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/NetClock.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/widgets/GameToolsUi.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/game/Payment.h"
#include "gamedata/seams/AppServices.h"
#include "level/finish/FinishServices.h"
#include "level/session/LevelSession.h"
#include "persistence/FileConfig.h"
#include "persistence/FileUtility.h"
#include "platform/DeviceInfo.h"

namespace tessavel {

namespace {

constexpr const char* kIgnoreTouchPanel = "IgnoreTouchPanel";
constexpr const char* kSelectDifficultyPanel = "SelectDifficultyUIPanel";
constexpr const char* kSaveImagePanel = "SaveImageUIPanel";
constexpr const char* kShopPanel = "ShopUIPanel";
constexpr const char* kHandGuidePanel = "SingleHandGuideUIPanel";
// The name under which the repeating sweep is started and cancelled; InvokeRepeating and
// CancelInvoke must be given the same one.
constexpr const char* kShineInvoke = "PlayKingComboSaoGuang";
// The stamp pressed on a card at the end of its reveal: a plain press and a king-combo one.
constexpr const char* kStampKey = "Spines/LevelIconCompleteBg";
// These two are names of children inside the stamp template: PressStamp switches one on and the
// other off.
constexpr const char* kStampPlain = "ani_pieces_stamp";
constexpr const char* kStampCombo = "ani_pieces_stampCombo";
// Looked up below the chosen stamp child, not below the template's root.
constexpr const char* kStampTextPath = "Frame_Stamp/FinishBg/Root/GameObject/TotalCount";
constexpr float kStampScale = 0.8f;

constexpr int kNewRulesDayKey = 2040043;
constexpr int kTodayKey = 2040036;
constexpr int kMonthDateKey = 2040012;  // + month
constexpr int kFutureKey = 2040035;
constexpr int kGoldFaceKey = 2040040;
constexpr int kContinueKey = 1000005;
constexpr int kPlayKey = 1000016;
constexpr int kSolvedDateKey = 2040032;
constexpr int kDayOneGuideKey = 2040042;

GameDataManager& Data() { return GameDataManager::Instance(); }

// Null is skipped, so a card whose view lacks a widget can run the same code.
void Show(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}
// Switches the whole game object that carries the component, so siblings on the same object go
// with it.
void Show(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}
std::string Text(int key) { return LocalizationManager::Instance().GetLocalizationString(key); }

// Compares the three calendar fields, so the time of day plays no part.
bool IsToday(const LevelInfoDailyData& d) {
    const DateTime now = NetClock::Instance().Now();
    return now.Year() == d.Year && now.Month() == d.Month && now.Day() == d.Day;
}

// Removes every occurrence, searching from the start again after each cut. `part` must not be
// empty: an empty one is found at 0 each time, nothing is erased and the loop would not end.
std::string Without(std::string text, const std::string& part) {
    for (size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
    return text;
}

}  // namespace

void DailyDayItem::Awake() {
    // A borrowed pointer: GameDataManager owns the data. It may be null, which is why the readers
    // in this class test it first.
    _fragmentData = Data().FragmentData.get();
}

void DailyDayItem::Start() {
    if (_v.downloadBtn)
        AddButtonClick(_v.downloadBtn, [this] {
            // Read at the click, not when the button is wired, so a card that has since been bound
            // to another day saves the day it shows now. The copy then keeps that id while the
            // panel opens.
            const int id = _levelInfoDailyData.ID;
            UIManager::Instance().ShowPanelAsync(kSaveImagePanel, {}, true, {}, {}, [id](UIPanel*) {
                // Sent from the panel's callback because ShowPanelAsync may return before the
                // panel exists to hear it.
                EventManager::Instance().FireObjectEvent(EventName::NotifySaveImage, SaveImageData{id, nullptr});
            });
        });
    if (_v.startBtn) AddButtonClick(_v.startBtn, [this] { OnStartClick(); });
}

void DailyDayItem::OnEnable() {
    // Each registration here needs its twin in OnDisable, with the same event and the same
    // handler.
    auto& events = EventManager::Instance();
    events.RegisterEvent(EventName::LevelSaveDataProgress, this, &DailyDayItem::OnLevelSaveDataProgress);
    events.RegisterEvent(EventName::TextureLoadSuccess, this, &DailyDayItem::OnTextureLoadSuccess);
    events.RegisterEvent(EventName::UnlockDailyRVLoadSuccess, this, &DailyDayItem::OnUnlockRv);
    events.RegisterEvent(EventName::ChangeLanguage, this, &DailyDayItem::OnChangeLanguage);
    events.RegisterEvent(EventName::RefreshDailyStartState, this, &DailyDayItem::OnRefreshDailyStartState);
    events.RegisterEvent(EventName::ShowNewDailyGuide, this, &DailyDayItem::OnShowNewDailyGuide);
}

void DailyDayItem::OnDisable() {
    // A disabled card hears none of these events, so what changed meanwhile shows only after the
    // next SetData or UpdateState.
    auto& events = EventManager::Instance();
    events.UnRegisterEvent(EventName::LevelSaveDataProgress, this, &DailyDayItem::OnLevelSaveDataProgress);
    events.UnRegisterEvent(EventName::TextureLoadSuccess, this, &DailyDayItem::OnTextureLoadSuccess);
    events.UnRegisterEvent(EventName::UnlockDailyRVLoadSuccess, this, &DailyDayItem::OnUnlockRv);
    events.UnRegisterEvent(EventName::ChangeLanguage, this, &DailyDayItem::OnChangeLanguage);
    events.UnRegisterEvent(EventName::RefreshDailyStartState, this, &DailyDayItem::OnRefreshDailyStartState);
    events.UnRegisterEvent(EventName::ShowNewDailyGuide, this, &DailyDayItem::OnShowNewDailyGuide);
}

void DailyDayItem::OnDestroy() {
    // The same targets that UpdateImage hands to the slot.
    _picture.Release({_v.bg, _v.bgDark, nullptr});
    StopBubbleAnim();
    CancelInvoke(kShineInvoke);
    _shineTween.Kill();
    _progressFade.Kill();
    // The stamp made from the template is destroyed before the template's handle is released on
    // the next line.
    if (_stampInstance) engine::Destroy(_stampInstance.get());
    ReleaseStampAsset();
    // A card that goes while its reveal runs must not leave the screen blocked.
    RemoveRevealBlocker();
    BaseMonoBehaviour::OnDestroy();
}

void DailyDayItem::RemoveRevealBlocker() {
    // The flag lets the end of the reveal and OnDestroy both call this: the first call takes the
    // panel down, and a card that put none up leaves another's alone.
    if (!_blockerUp) return;
    _blockerUp = false;
    UIManager::Instance().RemovePanel(kIgnoreTouchPanel, {}, false);
}

// ---- Binding and drawing ---------------------------------------------------------------------------

void DailyDayItem::SetData(DailyUIPanel* uIPanel, int index, const LevelInfoDailyData& levelInfoDailyData,
                           bool useRv) {
    // The members are stored before anything is drawn, since UpdateTexts, UpdateImage and
    // UpdateState take the day, index and price mode from them.
    _uiPanel = uIPanel;
    _useRv = useRv;
    _index = index;
    _levelInfoDailyData = levelInfoDailyData;
    if (_v.tipText)
        _v.tipText->SetKey(calendar::TitleKey(levelInfoDailyData.Year, levelInfoDailyData.Month, levelInfoDailyData.Day));
    UpdateTexts();
    Show(_v.finishDayText, false);
    // The gold face: the caption around the price.
    const std::string face = Text(kGoldFaceKey);
    const std::string mark = "{0}";
    // The place of the mark picks the layout. "{0} Play" has it at 0, so only the text after the
    // price shows. "Play {0}" has it at 5, and 5 + 3 is the length 8, so only the text before
    // shows. "Pay {0} now" shows "Pay " and " now" on either side. With no mark the whole caption
    // stands before the price.
    const size_t at = face.find(mark);
    if (_v.startGoldPreText && _v.startGoldAfterText) {
        if (at == 0) {
            Show(_v.startGoldPreText, false);
            Show(_v.startGoldAfterText, true);
            _v.startGoldAfterText->SetText(Without(face, mark), false);
        } else if (at != std::string::npos && at + mark.size() == face.size()) {
            Show(_v.startGoldPreText, true);
            Show(_v.startGoldAfterText, false);
            _v.startGoldPreText->SetText(Without(face, mark), false);
        } else {
            Show(_v.startGoldPreText, true);
            Show(_v.startGoldAfterText, at != std::string::npos);
            _v.startGoldPreText->SetText(at == std::string::npos ? face : face.substr(0, at), false);
            // The tail still begins with the mark, which Without cuts off.
            if (at != std::string::npos) _v.startGoldAfterText->SetText(Without(face.substr(at), mark), false);
        }
    }
    if (_v.startGoldCostText) _v.startGoldCostText->SetText(std::to_string(GoldCost));
    // Ends the sweep left from the day the card showed before. It has to come before UpdateState,
    // which starts a new sweep when the new day is a solved king combo.
    CancelInvoke(kShineInvoke);
    _shineTween.Kill();
    UpdateImage(false);
    UpdateState();
}

void DailyDayItem::UpdateTexts() {
    const LevelInfoDailyData& d = _levelInfoDailyData;
    auto& loc = LocalizationManager::Instance();
    // The key is the base plus the month: for 14 March it is 2040012 + 3 = 2040015, formatted with
    // 14.
    const std::string date = LocalizationManager::FormatLocalized(loc.GetLocalizationString(kMonthDateKey + d.Month), d.Day);
    if (_v.dayText) {
        // Under the new rules the card carries its place in the list, counted from 1: index 0
        // reads as 1. This test comes first, so such a card does not get the "today" caption.
        if (GameDataManager::CheckNewDailyLogic(d.Year, d.Month))
            _v.dayText->SetText(LocalizationManager::FormatLocalized(loc.GetLocalizationString(kNewRulesDayKey), _index + 1), false);
        else if (IsToday(d))
            _v.dayText->SetKey(kTodayKey);
        else
            _v.dayText->SetText(date, false);
    }
    if (_v.futureDayText)
        _v.futureDayText->SetText(LocalizationManager::FormatLocalized(loc.GetLocalizationString(kFutureKey), date), false);
}

void DailyDayItem::SetBgImage(engine::Sprite* sprite) {
    // A null sprite leaves the present background in place.
    if (_v.bgImage && sprite) _v.bgImage->SetSprite(sprite);
}

void DailyDayItem::SetItemVisible(bool visible) {
    // Hides the same root that the deck slides move; RefreshAnimMoveToPositionOpen shows it again
    // once the card's wait is over.
    Show(_v.visibleRoot, visible);
}

void DailyDayItem::ResetFadeBg() {
    // Undoes PreHide at once, without tweens: the same three groups go back to alpha 1 and the
    // same transform to full scale.
    if (_v.fadeCanvasGroup) _v.fadeCanvasGroup->SetAlpha(1);
    if (_v.finishDayCanvasGroup) _v.finishDayCanvasGroup->SetAlpha(1);
    if (_v.comboCountCanvasGroup) _v.comboCountCanvasGroup->SetAlpha(1);
    if (_v.fadeTransform) _v.fadeTransform->SetLocalScale({1, 1, 1});
}

void DailyDayItem::SetOffset(float offsets) {
    // The look follows from the offset and from where the card stands in its parent. Only the
    // height is scaled, and on the card's own transform, while SetScale works on transRoot(). The
    // alpha is shared with SetAlpha and the deck slides, so the last writer wins.
    const calendar::DepthLook look = calendar::DepthOf(offsets, transform()->localPosition().x);
    if (_v.canvasGroup) _v.canvasGroup->SetAlpha(look.alpha);
    transform()->SetLocalScale({1, look.yScale, 1});
}

// This reads the card's own transform, whereas Scale and LocalPosition read the visible root's.
engine::Vector3 DailyDayItem::GetPosition() const { return transform()->position(); }
engine::Transform* DailyDayItem::transRoot() const { return _v.visibleRoot ? _v.visibleRoot->transform() : nullptr; }
// Without a visible root the getters answer with neutral values, scale 1 and position zero, and
// the setters do nothing.
engine::Vector3 DailyDayItem::Scale() const { return transRoot() ? transRoot()->localScale() : engine::Vector3{1, 1, 1}; }
void DailyDayItem::SetScale(engine::Vector3 scale) {
    if (transRoot()) transRoot()->SetLocalScale(scale);
}
float DailyDayItem::Alpha() const { return _v.canvasGroup ? _v.canvasGroup->alpha() : 1.0f; }
void DailyDayItem::SetAlpha(float alpha) {
    if (_v.canvasGroup) _v.canvasGroup->SetAlpha(alpha);
}
engine::Vector3 DailyDayItem::LocalPosition() const {
    return transRoot() ? transRoot()->localPosition() : engine::Vector3{};
}
void DailyDayItem::SetLocalPosition(engine::Vector3 position) {
    if (transRoot()) transRoot()->SetLocalPosition(position);
}

void DailyDayItem::UpdateImage(bool withFade) {
    // An unbound card has no level id to ask a picture for.
    if (!bound()) return;
    _picture.Update(_levelInfoDailyData.ID, withFade, {_v.bg, _v.bgDark, nullptr});
}

bool DailyDayItem::PulseDue() const {
    const LevelInfoDailyData& d = _levelInfoDailyData;
    // Under the new rules the day to play next pulses, whatever the date; under the old ones it is
    // the day that is today.
    if (GameDataManager::CheckNewDailyLogic(d.Year, d.Month)) return Data().IsFirstUnCompleteDay(d.Year, d.Month, d.Day);
    return IsToday(d);
}

void DailyDayItem::StartBubbleAnim() {
    if (!_v.startBtn) return;
    // Stopping first keeps a single sequence on the button and puts its scale back to 1, so the
    // new one does not start from a half-grown button.
    StopBubbleAnim();
    _bubble = GameTools::PlayBubbleAnim(_v.startBtn->transform(), 1.0f, -1, false, 1.0f).TotalSequence;
}

void DailyDayItem::StopBubbleAnim() {
    // With no pulse running the button's scale is left untouched.
    if (!_bubble.IsActive()) return;
    _bubble.Kill();
    // Kill leaves the button at whatever size the pulse had reached, so the scale is put back by
    // hand.
    if (_v.startBtn) _v.startBtn->transform()->SetLocalScale({1, 1, 1});
}

void DailyDayItem::UpdateState() {
    // A fade killed halfway would leave the progress bar half transparent, hence the alpha of 1
    // right after it.
    _progressFade.Kill();
    if (_v.progressCanvasGroup) _v.progressCanvasGroup->SetAlpha(1);
    StopBubbleAnim();
    // The resets above also run for an unbound card; the face below needs a day.
    if (!bound()) return;
    const LevelInfoDailyData& d = _levelInfoDailyData;
    GameDataManager& data = Data();
    // The facts are gathered without regard to each other, and several may hold at once. Which one
    // wins is decided in calendar::StateOf alone.
    calendar::CardFacts facts;
    facts.inProgress = data.CheckLevelInProgress(d.ID);
    facts.solved = data.GetLevelCompleteData(d.ID) != nullptr;
    facts.future = data.CheckDayIsFutureDate(d.Year, d.Month, d.Day);
    facts.expired = data.CheckDayIsExpiredDate(d.Year, d.Month, d.Day);
    // The unlock list is optional: while it is absent, or there is no fragment data, the day
    // counts as not unlocked.
    facts.unlocked = _fragmentData && _fragmentData->DailyLevelVideoUnlockList &&
                     std::find(_fragmentData->DailyLevelVideoUnlockList->begin(),
                               _fragmentData->DailyLevelVideoUnlockList->end(), d.ID) !=
                         _fragmentData->DailyLevelVideoUnlockList->end();
    _state = calendar::StateOf(facts);
    const bool pulse = PulseDue();
    // The common ground of the faces that are not solved: everything optional is hidden, then the
    // state's own case switches on what it needs. It must run before SetProgress, which may show
    // the progress bar that this hides.
    auto labels = [this](bool day, bool future) {
        Show(_v.dayText, day);
        Show(_v.tipText, false);
        Show(_v.finishDayText, false);
        Show(_v.futureDayText, future);
        Show(_v.comboProgressText, false);
        Show(_v.finishBg, false);
        Show(_v.progressBg, false);
        Show(_v.downloadBtn, false);
    };
    switch (_state) {
        case calendar::CardState::Started: {
            labels(true, false);
            if (_v.btnText) _v.btnText->SetKey(kContinueKey);
            Show(_v.adImage, false);
            Show(_v.startRvState, true);
            Show(_v.startGoldState, false);
            Show(_v.startBtn, true);
            Show(_v.futureCover, true);
            // The cache belongs to the panel, so it outlives a card's binding. On a hit the bar is
            // drawn at once without a fade; on a miss the progress is requested and
            // OnLevelSaveDataProgress draws it when the event comes.
            const auto* cache = _uiPanel ? &_uiPanel->dictLevelSaveDataProgress : nullptr;
            if (cache && cache->count(d.ID))
                SetProgress(cache->at(d.ID), false);
            else
                GameTools::GetLevelSaveDataProgress(d.ID);
            if (pulse) StartBubbleAnim();
            break;
        }
        case calendar::CardState::Solved:
            // The solved face does not go through `labels`; ShowSolved sets those widgets itself.
            ShowSolved();
            break;
        case calendar::CardState::Future:
            labels(false, true);
            Show(_v.futureCover, true);
            Show(_v.startBtn, false);
            break;
        case calendar::CardState::LockedPast:
        case calendar::CardState::Playable: {
            // Both states share one layout and differ in the price. A playable day shows the plain
            // button without the ad image, a locked one with _useRv the same button with the ad
            // image, and a locked one without _useRv the gold button.
            const bool locked = _state == calendar::CardState::LockedPast;
            labels(true, false);
            if (_v.btnText) _v.btnText->SetKey(kPlayKey);
            Show(_v.adImage, locked);
            Show(_v.startRvState, !locked || _useRv);
            Show(_v.startGoldState, locked && !_useRv);
            Show(_v.futureCover, true);
            Show(_v.startBtn, true);
            // While the guide is still to come, the pulse on day 1 is left to OnShowNewDailyGuide,
            // which starts it together with the guide.
            const bool guideWaits = _fragmentData && _fragmentData->NewWaitCheckCompleteDailyAllGuide && d.Day == 1;
            if (pulse && !guideWaits) StartBubbleAnim();
            break;
        }
    }
    UpdateBadges();
}

bool DailyDayItem::KingCombo() const {
    // The record reads as two numbers around a slash, compared as text: "64/64" is a king combo,
    // "60/64" is not, and neither is an empty record or one without a slash.
    const std::string combo = Data().GetLevelComboData(_levelInfoDailyData.ID);
    const size_t slash = combo.find('/');
    return !combo.empty() && slash != std::string::npos && combo.substr(0, slash) == combo.substr(slash + 1);
}

void DailyDayItem::ShowSolved() {
    const LevelInfoDailyData& d = _levelInfoDailyData;
    GameDataManager& data = Data();
    const auto& over = data.KeepGameData.DailyOverLevelData;
    // True for the level the player has just come back from. Its stamp and download button stay
    // hidden here, and PressStamp shows them at the end of the reveal.
    const bool justLeft = over && over->LevelId == d.ID;
    Show(_v.finishBg, !justLeft);
    Show(_v.downloadBtn, !justLeft);
    Show(_v.progressBg, false);
    Show(_v.startBtn, false);
    Show(_v.futureCover, false);
    // The dark picture would otherwise still lie over the finished one.
    if (_v.bgDark) _v.bgDark->SetAlpha(0);
    // The title is also held back when that level was completed, because the reveal types it out.
    Show(_v.tipText, !(justLeft && over->Complete));
    Show(_v.finishDayText, false);
    Show(_v.dayText, false);
    Show(_v.futureDayText, false);
    if (const LevelGameSimpleData* record = data.GetLevelCompleteData(d.ID)) {
        const LevelDifficultyData row = data.GetLevelDifficultyData(LevelDifficultyType(record->LevelDifficultyType));
        // The number on the stamp is the size of the board: 8 rows by 8 columns give 64. It goes
        // to both faces, and PressStamp later copies it from the normal one, so this has to run
        // before the reveal.
        const std::string total = std::to_string(row.RowCount * row.ColumnCount);
        if (_v.finishNormalTotalCount) _v.finishNormalTotalCount->SetText(total);
        if (_v.finishComboTotalCount) _v.finishComboTotalCount->SetText(total);
    }
    Show(_v.comboProgressText, true);
    if (_v.comboProgressText) {
        // New rules show the place in the month, so index 2 of 30 levels reads "3/30"; old rules
        // show the date.
        if (GameDataManager::CheckNewDailyLogic(d.Year, d.Month))
            _v.comboProgressText->SetText(std::to_string(_index + 1) + "/" +
                                              std::to_string(data.GetDailyTargetMonthLevelTotalCount(d.Year, d.Month)),
                                          false);
        else
            _v.comboProgressText->SetText(
                LocalizationManager::FormatLocalized(Text(kSolvedDateKey), d.Year, d.Month, d.Day), false);
    }
    const bool king = KingCombo();
    Show(_v.finishComboBg, king);
    Show(_v.finishNormalBg, !king);
    // The first sweep comes at once, the next ones every 5 seconds until CancelInvoke is called
    // with this name.
    if (king) InvokeRepeating(kShineInvoke, &DailyDayItem::PlayKingComboSaoGuang, 0.0f, 5.0f);
    // A solved card needs only the little picture.
    data.AddRemoveFile(FileConfig::GetLevelImagePersistentPath(d.ID, false));
}

void DailyDayItem::PlayKingComboSaoGuang() {
    if (!_v.shine || !_v.visibleRoot || !_v.finishComboBg) return;
    // The repeat goes on while the card or its stamp is hidden; such a tick is simply skipped.
    if (!_v.visibleRoot->activeInHierarchy() || !_v.finishComboBg->activeInHierarchy()) return;
    // The sweep crosses the stamp from its left edge to its right one.
    _shineTween.Kill();
    _v.shine->SetAnchoredPosition({-160, 0});
    // At 0.6 seconds a sweep is long over before the next tick, and the link ends it with the
    // card.
    _shineTween = engine::Tween::DOAnchorPos(_v.shine, engine::Vector2{160, 0}, 0.6f).SetLink(gameObject());
}

void DailyDayItem::UpdateBadges() {
    const LevelFlowServices& flow = LevelFlowServices::Instance();
    const LoopActvityId loop = flow.loopMerge().GetLoopActvityId();
    // Both loop events are tested against the one current id, so at most one of the two badges
    // shows. The Christmas badge does not depend on it and can stand beside either.
    const bool wabao = flow.dig().WaBaoIsOpen() && loop == LoopActvityId::Wabao;
    const bool merge = flow.loopMerge().NewMergeIsOpen() && loop == LoopActvityId::Merge;
    const bool christmas = flow.boardGame().ChristmasIsOpen();
    Show(_v.wabao, wabao);
    Show(_v.newMerge, merge);
    Show(_v.christmas, christmas);
    // The frame around the badges shows as soon as one of them does.
    Show(_v.activity, wabao || merge || christmas);
    if (wabao && _v.wabaoImage) {
        SetBadgeSprite(_v.wabaoImage, FinishServices::Instance().digLooks().WaBaoMagicSpriteKey());
        const int theme = FinishServices::Instance().loopMergeLooks().LoopEventThemeId();
        // Themes not named here leave the image's scale and position as they are.
        if (theme == 10001) _v.wabaoImage->transform()->SetLocalScale({0.27f, 0.27f, 0.27f});
        if (theme == 10002 || theme == 10003) {
            _v.wabaoImage->transform()->SetLocalScale({0.38f, 0.38f, 0.38f});
            _v.wabaoImage->transform()->SetLocalPosition({0, 4.7f, 0});
        }
    }
    if (merge && _v.newMergeImage)
        SetBadgeSprite(_v.newMergeImage, FinishServices::Instance().loopMergeLooks().MergeItemSpriteKey());
}

void DailyDayItem::SetBadgeSprite(engine::Image* image, const std::string& key) {
    if (!image || key.empty()) return;
    // The keeper is added at the first badge and then shared by all badges of this card.
    auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
    if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
    // The image is touched only once there is a sprite, so without one it keeps its present look
    // and colour.
    if (engine::Sprite* sprite = keeper->Keep(key)) {
        image->SetSprite(sprite);
        image->SetColor(engine::Color::white());  // the template's placeholder disc is tinted
    }
}

void DailyDayItem::SetProgress(const LevelSaveDataProgress& progressData, bool withAnim) {
    // A card with progress is not solved, so the stamp goes even when this is reached through the
    // event rather than UpdateState.
    Show(_v.finishBg, false);
    const calendar::ProgressLook look = calendar::ProgressOf(progressData.Current, progressData.Total);
    Show(_v.progressBg, look.shown);
    if (!look.shown) return;
    if (_v.progress) _v.progress->SetFillAmount(look.fill);
    if (_v.progressText) _v.progressText->SetText(look.text);
    if (!_v.progressCanvasGroup) return;
    // A fade still running would overwrite the alpha set below.
    _progressFade.Kill();
    // The event asks for the fade; a redraw from the cache does not, so a refreshed card does not
    // blink.
    if (withAnim) {
        _v.progressCanvasGroup->SetAlpha(0);
        _progressFade = engine::Tween::DOFade(_v.progressCanvasGroup, 1.0f, 0.2f).SetLink(gameObject());
    } else {
        _v.progressCanvasGroup->SetAlpha(1);
    }
}

// ---- Events ------------------------------------------------------------------------------------------

void DailyDayItem::OnLevelSaveDataProgress(const LevelSaveDataProgress& data) {
    // The event reaches every enabled card, and the id picks the one it is meant for.
    if (!bound() || data.LevelId != _levelInfoDailyData.ID) return;
    // Kept in the panel's cache so that the next UpdateState finds it and need not ask again.
    if (_uiPanel) _uiPanel->dictLevelSaveDataProgress[data.LevelId] = data;
    SetProgress(data, true);
}

void DailyDayItem::OnTextureLoadSuccess(const EventObject& data) {
    if (!bound()) return;
    // The pointer form of any_cast gives null for a payload of another type instead of throwing.
    const auto* path = std::any_cast<std::string>(&data);
    if (!path || !LevelPictureSlot::IsLittlePicture(_levelInfoDailyData.ID, *path)) return;
    // Fades in only when no picture is showing yet; one already there is replaced without a fade.
    UpdateImage(!_picture.shown());
}

void DailyDayItem::OnUnlockRv(const EventObject& data) {
    // Sent after a rewarded video, or by the developer switch in OnStartClick. The payload has to
    // be a LevelInfoDailyData exactly, since a std::any is matched by its exact type.
    const auto* day = std::any_cast<LevelInfoDailyData>(&data);
    if (!day || !bound() || day->ID != _levelInfoDailyData.ID) return;
    WaitSelectDifficulty(*day);
}

void DailyDayItem::OnChangeLanguage(const EventObject&) {
    if (!bound()) return;
    if (_v.tipText)
        _v.tipText->SetKey(calendar::TitleKey(_levelInfoDailyData.Year, _levelInfoDailyData.Month, _levelInfoDailyData.Day));
    UpdateTexts();
}

void DailyDayItem::OnRefreshDailyStartState(const bool& useRv) {
    // Reaches each enabled card, so the whole calendar changes between video and gold price
    // together.
    _useRv = useRv;
    UpdateState();
}

// ---- The start button ---------------------------------------------------------------------------------

void DailyDayItem::OnStartClick() {
    EventManager::Instance().FireNameEvent(EventName::HideDailyGuide);
    if (!bound()) return;
    // A copy, because the load and the panels below answer later, when the card may show another
    // day or be gone.
    const LevelInfoDailyData day = _levelInfoDailyData;
    GameDataManager& data = Data();
    // A begun level comes first: it is resumed whatever the card's state or the network.
    if (data.CheckLevelInProgress(day.ID)) {
        data.LoadLevelSaveData(day.ID, [day](std::unique_ptr<LevelGameSaveData> save) {
            if (save) {
                // Difficulty, rotation and mode come from the save, so the board reopens as it was
                // begun and the difficulty panel is not needed.
                LevelSession::Instance().WaitEnterGame(day.ID, LevelType(day.LevelType),
                                                       LevelDifficultyType(save->LevelDifficultyType), save->Rotate,
                                                       GameMode(save->GameMode), true, ActivityLevelType::Normal);
                return;
            }
            LogUtility::LogWarning("The board of daily level " + std::to_string(day.ID) + " could not be read");
            // Without a readable board there is nothing to resume, so the level's record goes
            // instead of sending every later click down this branch.
            GameDataManager::Instance().RemoveUnlockAndInProgressLevel(day.ID, true);
        });
        return;
    }
    if (data.GetLevelCompleteData(day.ID)) return;
    // Being offline matters only while the level's picture is not on disk; a stored one lets the
    // click go on.
    if (platform::Device::Current().InternetReachability() == platform::NetworkReachability::NotReachable &&
        !FileUtility::FileExisted(FileConfig::GetLevelImagePersistentPath(day.ID, false))) {
        GameDataServices::Instance().tips().ShowNetworkTipAtCentre();
        return;
    }
    // Uses the state from the last UpdateState. A future or solved card has its start button
    // hidden, so what gets past this line is a locked past day.
    if (_state != calendar::CardState::LockedPast) {
        UIManager::Instance().ShowPanelAsync(kSelectDifficultyPanel, {}, true, {}, {}, [day](UIPanel*) {
            // The cast drops the daily fields on purpose of type: the event carries a std::any,
            // which a listener can open only as the exact type put in.
            EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, static_cast<LevelInfoBaseData>(day));
        });
        return;
    }
    if (_useRv) {
        IRewardedVideos& videos = AppServices::Instance().rewardedVideos();
        if (videos.CheckRvAdReady(true)) {
            videos.ShowRvAd(day, "MergeView", "unlock_calendar", EventName::UnlockDailyRVLoadSuccess);
            return;
        }
        // The developer switch stands in for a video only in a developer run.
        const BaseData* base = data.BaseData.get();
        // Posts the same event that a watched video would, so the unlock takes the same way
        // through OnUnlockRv.
        if (HonourRvJumpOver(base && base->RvJumpOver, AppConst::DebugMode))
            EventManager::Instance().PostObjectEvent(EventName::UnlockDailyRVLoadSuccess, day);
        // In video mode the click ends here; it does not fall through to spending gold.
        return;
    }
    // The same as at least GoldCost: with a price of 100, 100 coins pass and 99 do not.
    if (data.UserData && data.UserData->GetItemCount(ItemType::Gold) > GoldCost - 1) {
        PayGold();
        return;
    }
    engine::Ref<DailyDayItem> self = this;
    UIManager::Instance().ShowPanelAsync(
        kShopPanel, {}, true, {},
        [self] {
            GameDataManager& d = GameDataManager::Instance();
            if (!self || !d.UserData) return;
            // Runs when the shop closes. A player still short of gold, with ShowAd off, is offered
            // the video instead. If the gold now suffices, the gold button stays and the next
            // click pays.
            if (d.UserData->GetItemCount(ItemType::Gold) < GoldCost && !d.UserData->ShowAd) {
                self->_useRv = true;
                self->UpdateState();
            }
        },
        [](UIPanel*) {
            if (GameDataManager::Instance().UserData && GameDataManager::Instance().UserData->ShowAd)
                EventManager::Instance().PostNameEvent(EventName::CheckDailyBonus);
        });
}

namespace {
// Adds the id to the list when absent; true when added.
bool AddOnce(std::optional<std::vector<std::int32_t>>& list, int id) {
    // The list may not exist until the first id is added.
    if (!list) list.emplace();
    if (std::find(list->begin(), list->end(), id) != list->end()) return false;
    list->push_back(id);
    return true;
}
}  // namespace

void DailyDayItem::PayGold() {
    const LevelInfoDailyData day = _levelInfoDailyData;
    // The gold and the unlock it bought are written as one: a kill leaves both or neither.
    Payment payment;
    payment.what = "daily unlock " + std::to_string(day.ID);
    // A negative amount, since the payment takes the gold away.
    payment.items = {{static_cast<int>(ItemType::Gold), -GoldCost}};
    payment.showItems = false;
    payment.tellCoinTasks = false;
    // Runs as part of the payment and captures just the day, not the card. paid.Flags() tells the
    // payment that the flags changed too.
    payment.mark = [day](PaidRecords& paid) {
        FragmentData* flags = GameDataManager::Instance().FragmentData.get();
        if (!flags) return;
        AddOnce(flags->DailyLevelVideoUnlockList, day.ID);
        AddOnce(flags->DonotPlayIntAdDailyIdList, day.ID);
        paid.Flags();
    };
    // A refused payment ends here: no coin bar, no difficulty panel, no analytics event.
    if (!Data().Pay(std::move(payment))) return;
    EventManager::Instance().FireNameEvent(EventName::ShowCoinBarAndRefresh);
    // Both ids were added by the payment's mark, so AddOnce returns false twice there and the
    // flags are not saved a second time.
    WaitSelectDifficulty(day);
    AppServices::Instance().analytics().LogEvent("get_calendar", {}, false);
}

void DailyDayItem::WaitSelectDifficulty(const LevelInfoDailyData& levelData) {
    GameDataManager& data = Data();
    if (FragmentData* flags = data.FragmentData.get()) {
        // Two separate variables so that both additions run: written as one `||` expression, a
        // true first call would skip the second.
        const bool a = AddOnce(flags->DailyLevelVideoUnlockList, levelData.ID);
        const bool b = AddOnce(flags->DonotPlayIntAdDailyIdList, levelData.ID);
        if (a || b) data.SaveFragmentData();
    }
    // Put off to the next frame, when the unlock is recorded and this handler has returned. The
    // refresh then redraws the unlocked card as playable and the other locked ones with the gold
    // price.
    DelayTaskManager::Instance().DoNextFrame(
        [] { EventManager::Instance().FireValueEvent<bool>(EventName::RefreshDailyStartState, false); });
    const LevelInfoDailyData day = levelData;
    UIManager::Instance().ShowPanelAsync(kSelectDifficultyPanel, {}, true, {}, {}, [day](UIPanel*) {
        EventManager::Instance().FireObjectEvent(EventName::SelectLevelId, static_cast<LevelInfoBaseData>(day));
    });
}

// ---- The reveal ---------------------------------------------------------------------------------------

void DailyDayItem::ShowPolariodAnim(std::function<void()> callback) {
    // The reveal is a chain, each step started by the end of the one before: the title is typed, a
    // count fades in, the stamp is loaded if needed, and PressStamp finishes. The callback is
    // moved along from step to step and runs at the very end. If the card goes on the way, the
    // chain stops without calling it.
    _revealing = true;
    if (_v.polaroid) {
        _v.polaroid->transform()->SetAsLastSibling();
        // The flash lasts 0.1 + 0.1 + 1.5 = 1.7 seconds and runs beside the chain, which does not
        // wait for it.
        auto flash = engine::Tween::Sequence();
        flash.AppendInterval(0.1f);
        flash.Append(engine::Tween::DOFade(_v.polaroid, 1.0f, 0.1f));
        flash.Append(engine::Tween::DOFade(_v.polaroid, 0.0f, 1.5f).SetEase(engine::Ease::Linear));
        flash.SetLink(gameObject());
    }
    UIManager::Instance().ShowPanel(kIgnoreTouchPanel, {}, false);
    // Remembers that this card put the panel up, so that RemoveRevealBlocker takes it down exactly
    // once.
    _blockerUp = true;
    UiServices::Instance().PlaySound("SoundCommon/Camera");
    // ShowSolved hid the title for the level just completed; it has to be visible again to be
    // typed.
    Show(_v.tipText, true);
    Show(_v.finishDayText, false);
    if (_v.finishDayCanvasGroup) _v.finishDayCanvasGroup->SetAlpha(0);
    if (_v.comboCountCanvasGroup) _v.comboCountCanvasGroup->SetAlpha(0);
    engine::Ref<DailyDayItem> self = this;
    auto afterTyping = [self, callback = std::move(callback)]() mutable {
        if (!self) return;
        const bool king = self->KingCombo();
        const bool emptyCombo = GameDataManager::Instance().GetLevelComboData(self->_levelInfoDailyData.ID).empty();
        // With a combo record its count fades in now and the finish-day group follows after the
        // stamp. Without one the finish-day group takes this place, and PressStamp leaves it
        // alone.
        engine::CanvasGroup* target = emptyCombo ? self->_v.finishDayCanvasGroup : self->_v.comboCountCanvasGroup;
        auto stamp = [self, king, emptyCombo, callback = std::move(callback)]() mutable {
            if (!self) return;
            auto press = [self, king, emptyCombo, callback = std::move(callback)]() mutable {
                if (self) self->PressStamp(king, emptyCombo, std::move(callback));
            };
            // A handle left from an earlier load is used again instead of loading the stamp twice.
            if (self->_loaderCompleteHande.IsValid()) {
                press();
                return;
            }
            // The handle is a member so that the template stays loaded until ReleaseStampAsset.
            self->_loaderCompleteHande = engine::AssetStore::Instance().LoadAsync<engine::Template>(kStampKey);
            self->_loaderCompleteHande.Completed(
                [press = std::move(press)](engine::AssetHandle<engine::Template>) mutable { press(); });
        };
        if (target)
            engine::Tween::DOFade(target, 1.0f, 0.5f).SetLink(self->gameObject()).OnComplete(std::move(stamp));
        else
            stamp();
    };
    if (_v.tipText) {
        // The text must be read before it is cleared, as the typing needs it whole.
        const std::string title = _v.tipText->GetText();
        _v.tipText->SetText("", false);
        _v.tipText->DoText(title, 1.4f, 1.0f, std::move(afterTyping));
    } else {
        // Without a title there is nothing to type, so the chain starts at the next step.
        afterTyping();
    }
}

void DailyDayItem::PressStamp(bool king, bool emptyCombo, std::function<void()> callback) {
    engine::GameObject* finishBg = _v.finishBg;
    const std::shared_ptr<engine::Template>& tpl = _loaderCompleteHande.Result();
    // Made beside the card's own stamp, under the same parent, which is what allows the local
    // position to be copied below.
    engine::GameObject* stamp = tpl && finishBg ? tpl->Instantiate(finishBg->transform()->parent(), false) : nullptr;
    if (stamp) {
        // Where the card's own stamp stands, a little smaller, pressed by its animation.
        engine::Transform* t = stamp->transform();
        t->SetPositionAndRotation(finishBg->transform()->position(), finishBg->transform()->rotation());
        t->SetLocalScale(engine::Vector3::one() * kStampScale);
        t->SetLocalPosition(finishBg->transform()->localPosition());
        engine::Transform* shown = t->Find(king ? kStampCombo : kStampPlain);
        engine::Transform* other = t->Find(king ? kStampPlain : kStampCombo);
        if (other) other->gameObject()->SetActive(false);
        if (shown) {
            shown->gameObject()->SetActive(true);
            if (engine::Transform* count = shown->Find(kStampTextPath)) {
                // The number ShowSolved wrote on the card, so the pressed stamp and the one that
                // stays agree.
                const std::string total = _v.finishNormalTotalCount ? _v.finishNormalTotalCount->text() : std::string();
                // A LocalizationText is preferred where there is one; a plain Text is the
                // fallback.
                if (auto* local = count->gameObject()->GetComponent<LocalizationText>())
                    local->SetText(total, false);
                else if (auto* text = count->gameObject()->GetComponent<engine::Text>())
                    text->SetText(total);
            }
        }
    } else {
        // The chain still goes on: the delay below shows the card's own stamp, lifts the blocker
        // and calls back.
        LogUtility::LogError(std::string("DailyDayItem: no ") + kStampKey + ", the card shows its stamp without it");
    }
    _stampInstance = stamp;
    // The sound falls about halfway through the 0.383 seconds that the pressed stamp stays.
    DelayTaskManager::Instance().DelayToDo(0.19f, [] { UiServices::Instance().PlaySound("SoundGame/CheckComplete"); });
    engine::Ref<DailyDayItem> self = this;
    DelayTaskManager::Instance().DelayToDo(0.383f, [self, king, emptyCombo, callback = std::move(callback)] {
        if (!self) return;
        // The animated stamp gives way to the card's own in the same step, so there is no gap
        // between them.
        if (self->_stampInstance) engine::Destroy(self->_stampInstance.get());
        self->_stampInstance = nullptr;
        Show(self->_v.finishComboBg, king);
        Show(self->_v.finishNormalBg, !king);
        Show(self->_v.finishBg, true);
        Show(self->_v.downloadBtn, true);
        if (self->_v.downloadCanvasGroup) {
            self->_v.downloadCanvasGroup->SetAlpha(0);
            engine::Tween::DOFade(self->_v.downloadCanvasGroup, 1.0f, 0.5f).SetLink(self->gameObject());
        }
        // With an empty combo this group already faded in before the stamp.
        if (!emptyCombo && self->_v.finishDayCanvasGroup)
            engine::Tween::DOFade(self->_v.finishDayCanvasGroup, 1.0f, 0.5f).SetLink(self->gameObject());
        if (king) self->InvokeRepeating(kShineInvoke, &DailyDayItem::PlayKingComboSaoGuang, 0.0f, 5.0f);
        self->ReleaseStampAsset();
        // The blocker and the flag are cleared before the callback, so the caller finds a card
        // whose reveal is over.
        self->RemoveRevealBlocker();
        self->_revealing = false;
        if (callback) callback();
    });
}

void DailyDayItem::ReleaseStampAsset() {
    if (_loaderCompleteHande.IsValid()) _loaderCompleteHande.Release();
    // The cleared handle reads as not valid, so a second call does nothing and the next reveal
    // loads the stamp again.
    _loaderCompleteHande = {};
}

// ---- The new rules' day-1 guide -----------------------------------------------------------------------

void DailyDayItem::OnShowNewDailyGuide(const EventObject&) {
    // Each enabled card hears the event, but the guide points at day 1 alone.
    if (!bound() || _levelInfoDailyData.Day != 1 || !_v.startBtn) return;
    engine::Ref<DailyDayItem> self = this;
    // The speech stands at the screen's centre (the calendar's own middle), the hand on the button.
    const engine::Vector3 point = _uiPanel ? _uiPanel->transform()->position() : _v.startBtn->transform()->position();
    // When the guide closes, its pulse is stopped and started again only if this day is still the
    // first one not completed.
    auto closed = [self] {
        if (!self) return;
        self->StopBubbleAnim();
        const LevelInfoDailyData& d = self->_levelInfoDailyData;
        if (GameDataManager::Instance().IsFirstUnCompleteDay(d.Year, d.Month, d.Day)) self->StartBubbleAnim();
    };
    UIManager::Instance().ShowPanelAsync(kHandGuidePanel, {}, true, {}, closed, [self, point](UIPanel*) {
        // One frame after the panel has opened. The card is tested again inside, since it may have
        // gone in that time.
        DelayTaskManager::Instance().DoNextFrame([self, point] {
            if (!self || !self->_v.startBtn) return;
            EventManager::Instance().FireValueEvent(EventName::RealShowDailyUnlockStep3,
                                                    OtherGuideData{point, Text(kDayOneGuideKey)});
            EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition,
                                                    self->_v.startBtn->transform()->position());
            self->StartBubbleAnim();
        });
    });
    EventManager::Instance().FireNameEvent(EventName::HideHandAnim);
    EventManager::Instance().FireNameEvent(EventName::HelpGameGuideAnimSync);
}

// ---- The deck animation's steps -----------------------------------------------------------------------

void DailyDayItem::PreHide(bool withAnim) {
    // A time of 0 means no tween: the values are set at once.
    const float t = withAnim ? 0.2f : 0.0f;
    auto fade = [this, t](engine::CanvasGroup* g) {
        if (!g) return;
        if (t > 0) engine::Tween::DOFade(g, 0.0f, t).SetLink(gameObject());
        else g->SetAlpha(0);
    };
    fade(_v.fadeCanvasGroup);
    fade(_v.finishDayCanvasGroup);
    fade(_v.comboCountCanvasGroup);
    // Shrunk along with the fade; EndShow brings both back over 0.2 seconds and ResetFadeBg does
    // so at once.
    if (_v.fadeTransform) {
        if (t > 0) engine::Tween::DOScale(_v.fadeTransform, 0.0f, t).SetLink(gameObject());
        else _v.fadeTransform->SetLocalScale({0, 0, 0});
    }
}

void DailyDayItem::EndShow() {
    // The reverse of PreHide, always animated, and with a sound.
    for (engine::CanvasGroup* g : {_v.fadeCanvasGroup, _v.finishDayCanvasGroup, _v.comboCountCanvasGroup})
        if (g) engine::Tween::DOFade(g, 1.0f, 0.2f).SetLink(gameObject());
    if (_v.fadeTransform) engine::Tween::DOScale(_v.fadeTransform, 1.0f, 0.2f).SetLink(gameObject());
    UiServices::Instance().PlaySound("SoundCommon/PopUp");
}

// Slides the card into the closed deck and returns the seconds this takes, so the caller can time
// what follows. The scale it is given is not used. The callback hangs on the fade, which lasts as
// long as the slide.
float DailyDayItem::RefreshAnimMoveToPositionClose(int index, engine::Vector3 localPosition, float alpha,
                                                    engine::Vector3, bool right, std::function<void()> callback) {
    const float d = calendar::CloseSlideSeconds(index, right);
    if (transRoot())
        engine::Tween::DOLocalMove(transRoot(), localPosition, d).SetEase(engine::Ease::OutCubic).SetLink(gameObject());
    if (_v.canvasGroup) {
        auto fade = engine::Tween::DOFade(_v.canvasGroup, alpha, d).SetLink(gameObject());
        if (callback) fade.OnComplete(std::move(callback));
    } else if (callback) {
        // With no group to fade there is no tween to wait for, so the callback runs at once,
        // before the slide is over.
        callback();
    }
    return d;
}

float DailyDayItem::RefreshAnimMoveToPositionOpen(int index, engine::Vector3 localPosition, float alpha,
                                                   engine::Vector3 scale, bool) {
    const float w = calendar::OpenWaitSeconds(index);
    engine::Ref<DailyDayItem> self = this;
    auto s = engine::Tween::Sequence();
    s.AppendInterval(w);
    // The card stays as it was through its wait and becomes visible only as it starts to move.
    s.AppendCallback([self] {
        if (self) self->SetItemVisible(true);
    });
    if (transRoot()) {
        s.Append(engine::Tween::DOLocalMove(transRoot(), localPosition, calendar::kOpenMoveSeconds)
                     .SetEase(engine::Ease::InOutQuad));
        // Joined rather than appended, so the move, the scaling and the fade run together and the
        // total stays one kOpenMoveSeconds after the wait.
        s.Join(engine::Tween::DOScale(transRoot(), scale, calendar::kOpenMoveSeconds));
    }
    if (_v.canvasGroup) s.Join(engine::Tween::DOFade(_v.canvasGroup, alpha, calendar::kOpenMoveSeconds));
    s.SetLink(gameObject());
    return w + calendar::kOpenMoveSeconds;
}

}  // namespace tessavel
