/*
 * Runs the bar of buttons above the board in a level: the hint and preview props with their
 * padlocks, count badges and prices, the clear, background and pause buttons, and a coin bar that
 * slides in when coins change. Control comes in through the button callbacks set in Start and the
 * events registered in OnEnable, and many handlers answer by firing another event. LockButtonClick
 * and LeftHintTimes in the shared KeepGameData decide whether clicks are taken, and the level's
 * save record says whether the preview is paid for and open. ResetTopBar needs Awake to have run,
 * as it reads the level and user data taken there. It also sets the height and count baselines
 * that the later slides and badge updates start from.
 */
#include "level/screen/GameTopBar.h"

#include <algorithm>
#include <utility>

#include "base/const/AppConst.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "board/core/AreaData.h"
#include "board/core/LevelFlow.h"
#include "board/core/LockTouchData.h"
#include "board/core/ForceGuideData.h"
#include "board/tray/PieceBox.h"
#include "board/tray/TrayScreen.h"
#include "board/view/GamePreviewWidget.h"
#include "level/screen/GameTopBarEvents.h"
#include "level/screen/GetPropItem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Sprite.h"
#include "framework/EventName.h"
#include "framework/LogUtility.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/UiServices.h"
#include "framework/widgets/AnimWidgets.h"
#include "framework/widgets/GameToolsUi.h"
#include "framework/widgets/ScreenFitters.h"
#include "gameui/FunctionUnlcokManager.h"
#include "gameui/rewards/CurrencyBars.h"
#include "base/data/ConstData.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gamedata/records/RecordServices.h"

namespace tessavel {

namespace {

// Keys into _named, which holds one pending delay per name. "AreaRestore", used in
// OnCheckShowAreaSelect, shares the same map, so a new key must differ from that one too.
constexpr const char* kNamedFlash = "AreaFlash";
constexpr const char* kNamedUnlockTouch = "AreaUnlockTouch";
constexpr const char* kNamedCoinHide = "HideCoinBar";
constexpr const char* kNamedHintChain = "HintChain";

GameDataManager& Gdm() { return GameDataManager::Instance(); }
KeepGameData& Keep() { return Gdm().KeepGameData; }

bool Unlocked(FunctionType type) { return FunctionUnlcokManager::Instance().CheckCanUnlock(type); }

// An item missing from the cost map is priced 0, so a balance of 0 already passes the "gold <
// price" tests.
int Price(ItemType type) {
    auto it = ConstData::ItemBuyCostMap.find(type);
    return it == ConstData::ItemBuyCostMap.end() ? 0 : it->second;
}

// Null is ignored, so callers pass the result of get() without checking whether the widget was
// bound.
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject()->SetActive(shown);
}

// Splits 0xRRGGBB into channels of 0 to 1, fully opaque: 0xe94a28 gives 233/255, 74/255 and
// 40/255, about 0.91, 0.29 and 0.16.
engine::Color Hex(unsigned rgb) {
    return engine::Color(float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f,
                         float(rgb & 0xff) / 255.0f, 1.0f);
}

}  // namespace

// ---- Life cycle --------------------------------------------------------------------------------

void GameTopBar::Awake() {
    BaseMonoBehaviour::Awake();
    if (LevelGameData* level = CurrentLevelGameData()) {
        // The methods below ask this handle for the level on each call and cope with a null
        // answer, so the bar also works when Awake found no level.
        _levelHandle = level->Handle();
        _levelGameData = level;
    }
    // Looked up once, here. Without user data the counts fall back to 0, the badges stay hidden
    // and the preview click does nothing.
    _userData = Gdm().UserData.get();
}

// Each registration has its counterpart in OnDisable with the same name and method, so a handler
// added here must be added there too; otherwise it stays registered after the bar is disabled.
void GameTopBar::OnEnable() {
    EventManager& e = EventManager::Instance();
    e.RegisterEvent(EventName::UpdateItemCount, this, &GameTopBar::OnUpdateItemCount);
    e.RegisterEvent(EventName::CostRefreshGold, this, &GameTopBar::OnCostRefreshGold);
    e.RegisterEvent(EventName::HintOver, this, &GameTopBar::OnHintOver);
    e.RegisterEvent(EventName::UpdateBgCardVisible, this, &GameTopBar::OnUpdateBgCardVisible);
    e.RegisterEvent(EventName::ShowTouchMask, this, &GameTopBar::OnShowTouchMask);
    e.RegisterEvent(EventName::CheckShowPreview, this, &GameTopBar::OnCheckShowPreview);
    e.RegisterEvent(EventName::CheckShowAreaSelect, this, &GameTopBar::OnCheckShowAreaSelect);
    e.RegisterEvent(EventName::ForceLockArea, this, &GameTopBar::OnForceLockArea);
    e.RegisterEvent(EventName::ForceUnLockArea, this, &GameTopBar::OnForceUnLockArea);
    e.RegisterEvent(EventName::WaitShowAreaComplete, this, &GameTopBar::OnWaitShowAreaComplete);
    e.RegisterEvent(EventName::HideGameTopBar, this, &GameTopBar::OnHideGameTopBar);
    e.RegisterEvent(EventName::ShowGameTopBar, this, &GameTopBar::OnShowGameTopBar);
    e.RegisterEvent(EventName::ShowChangeGameBgGuide, this, &GameTopBar::OnShowChangeGameBgGuide);
    e.RegisterEvent(EventName::UpdateCueTimes, this, &GameTopBar::OnUpdateCueTimes);
    e.RegisterEvent(EventName::GameGetItemSuccess, this, &GameTopBar::OnGameGetItemSuccess);
    e.RegisterEvent(EventName::NotifyHintSendSelfPosition, this, &GameTopBar::OnNotifyHintSendSelfPosition);
    e.RegisterEvent(EventName::NotifyMonoTypeSendSelfPosition, this, &GameTopBar::OnNotifyMonoTypeSendSelfPosition);
    e.RegisterEvent(EventName::ShowTaskUnForceGuide, this, &GameTopBar::OnShowTaskUnForceGuide);
}

void GameTopBar::OnDisable() {
    EventManager& e = EventManager::Instance();
    e.UnRegisterEvent(EventName::UpdateItemCount, this, &GameTopBar::OnUpdateItemCount);
    e.UnRegisterEvent(EventName::CostRefreshGold, this, &GameTopBar::OnCostRefreshGold);
    e.UnRegisterEvent(EventName::HintOver, this, &GameTopBar::OnHintOver);
    e.UnRegisterEvent(EventName::UpdateBgCardVisible, this, &GameTopBar::OnUpdateBgCardVisible);
    e.UnRegisterEvent(EventName::ShowTouchMask, this, &GameTopBar::OnShowTouchMask);
    e.UnRegisterEvent(EventName::CheckShowPreview, this, &GameTopBar::OnCheckShowPreview);
    e.UnRegisterEvent(EventName::CheckShowAreaSelect, this, &GameTopBar::OnCheckShowAreaSelect);
    e.UnRegisterEvent(EventName::ForceLockArea, this, &GameTopBar::OnForceLockArea);
    e.UnRegisterEvent(EventName::ForceUnLockArea, this, &GameTopBar::OnForceUnLockArea);
    e.UnRegisterEvent(EventName::WaitShowAreaComplete, this, &GameTopBar::OnWaitShowAreaComplete);
    e.UnRegisterEvent(EventName::HideGameTopBar, this, &GameTopBar::OnHideGameTopBar);
    e.UnRegisterEvent(EventName::ShowGameTopBar, this, &GameTopBar::OnShowGameTopBar);
    e.UnRegisterEvent(EventName::ShowChangeGameBgGuide, this, &GameTopBar::OnShowChangeGameBgGuide);
    e.UnRegisterEvent(EventName::UpdateCueTimes, this, &GameTopBar::OnUpdateCueTimes);
    e.UnRegisterEvent(EventName::GameGetItemSuccess, this, &GameTopBar::OnGameGetItemSuccess);
    e.UnRegisterEvent(EventName::NotifyHintSendSelfPosition, this, &GameTopBar::OnNotifyHintSendSelfPosition);
    e.UnRegisterEvent(EventName::NotifyMonoTypeSendSelfPosition, this,
                      &GameTopBar::OnNotifyMonoTypeSendSelfPosition);
    e.UnRegisterEvent(EventName::ShowTaskUnForceGuide, this, &GameTopBar::OnShowTaskUnForceGuide);
}

void GameTopBar::Start() {
    if (_coinBar) _coinBar->UpdateAddIconShow(false);
    if (_pauseBtn) _pauseBtn->SetCallback([this] { OnClickPause(); });
    if (_clearBtn) _clearBtn->SetCallback([this] { OnClickClear(); });
    if (_hintBtn) _hintBtn->SetCallback([this] { OnClickHint(); });
    if (_previewBtn) _previewBtn->SetCallback([this] { OnClickPreview(); });
    // The window's own close button goes through the same toggle as the preview button, so the
    // record's InPreview flag and the badges change along with the window.
    if (_gamePreviewWidget) _gamePreviewWidget->SetCloseCallback([this] { CheckTogglePreview(); });
    if (_changeBgBtn)
        _changeBgBtn->SetCallback([this](bool state, const std::any&) { OnChangeBg(state); }, {}, {});
    UIRoot* root = UIRoot::Instance();
    // The spacing grows with the root's scale but never drops below kRowSpacing: a ScaleX of 1.2
    // widens it by a fifth, while 0.8 or a missing root leaves it as it is.
    const float spacing = kRowSpacing * std::max(1.0f, root ? root->ScaleX : 1.0f);
    if (_leftHorizontalLayoutGroup) _leftHorizontalLayoutGroup->SetSpacing(spacing);
    if (_rightHorizontalLayoutGroup) _rightHorizontalLayoutGroup->SetSpacing(spacing);
    if (_hintManyTimeBtn) {
        if (AppConst::DebugMode) {
            _hintManyTimeBtn->SetCallback([this] { OnClickHintManyTime(); });
            _hintManyTimeBtn->gameObject()->SetActive(false);
        } else {
            // Outside debug mode the button is removed altogether. Both references are cleared
            // with it, because the null checks in ResetTopBar and UpdateCueTimesText rely on them.
            engine::Destroy(_hintManyTimeBtn->gameObject());
            _hintManyTimeBtn = nullptr;
            _hintManyTimeText = nullptr;
        }
    }
    UpdateCueTimesText();
}

void GameTopBar::OnDestroy() {
    // Pending delays are stopped first: the coin bar's hide callback captures a plain this and
    // must not run once the bar is gone.
    for (auto& [name, handle] : _named) StopCoroutine(handle);
    _named.clear();
    _loaderGetPropAnimHandle.reset();
    // Padlocks are obtained through GameTools::GetLockAnim and handed back here. One that was
    // already opened has been handed back by PlayUnlock, which nulls the reference so that it is
    // not returned twice.
    if (_hintLockAnim) GameTools::RecycleLockAnim(_hintLockAnim.get());
    if (_previewLockAnim) GameTools::RecycleLockAnim(_previewLockAnim.get());
    _hintLockAnim = nullptr;
    _previewLockAnim = nullptr;
    _hintBump.Kill();
    _previewBump.Kill();
    _levelHandle.reset();
    _levelGameData = nullptr;
    _userData = nullptr;
    BaseMonoBehaviour::OnDestroy();
}

// ---- Layout ------------------------------------------------------------------------------------

float GameTopBar::SafeTop() const { return GameTools::GetSafeAreaTopHeight(); }

// Stores the combo strip's height, which ShownY, HiddenY and the preview window all use, then
// places the title and the bar without animation.
void GameTopBar::ResetHegiht(float height) {
    _fitHeight = height;
    // The baselines start at the owned counts, so the badge update that follows a reset writes the
    // number at once instead of counting up to it. MonoType is the item that pays for a preview.
    _preHintCount = _userData ? _userData->GetItemCount(ItemType::Hint) : 0;
    _prePreviewCount = _userData ? _userData->GetItemCount(ItemType::MonoType) : 0;
    if (_titleRoot) _titleRoot->SetAnchoredPosition({0, -SafeTop()});
    if (engine::RectTransform* bar = _barRoot.get()) {
        // A slide still running would go on moving the bar after it is placed here.
        engine::Tween::Kill(bar);
        bar->SetAnchoredPosition({0, ShownY()});
    }
}

// Padlock and dimmed icon stay until two things hold: the unlock rule is met and the unlock
// animation has been shown. A prop that is unlocked but not yet animated therefore keeps its
// padlock, which PlayUnlock needs in order to open it.
void GameTopBar::SetPropLock(bool canShow, bool unlocked, bool animShown, CustomBtn* button,
                             engine::RectTransform* lockRoot, engine::CanvasGroup* icon, engine::Ref<LockAnim>& lock) {
    SetShown(button, canShow);
    if (!unlocked || !animShown) {
        LockAnim* anim = GameTools::GetLockAnim(lock.get(), lockRoot);
        lock = anim;
        if (anim) {
            anim->Init();
            anim->transform()->SetLocalScale(engine::Vector3::one() * kLockScale);
        }
        if (icon) icon->SetAlpha(kLockedAlpha);
    } else if (icon) {
        icon->SetAlpha(1.0f);
    }
}

void GameTopBar::ResetTopBar(float height) {
    // Comes first because the badge updates below compare the owned counts with the baselines it
    // sets.
    ResetHegiht(height);
    if (_changeBgBtn) _changeBgBtn->SetSelected(false, false);
    FunctionUnlcokManager& rules = FunctionUnlcokManager::Instance();
    const FragmentData* fragment = Gdm().FragmentData.get();
    // Without fragment data the animation counts as not shown, so the padlock stays on. The same
    // test in UpdateHintShow keeps the badges hidden under it.
    SetPropLock(rules.CheckCanShow(FunctionType::PropHint), Unlocked(FunctionType::PropHint),
                fragment && fragment->HaveShowPropHintUnlockAnim, _hintBtn.get(), _hintLockRoot.get(),
                _hintIconCanvasGroup.get(), _hintLockAnim);
    UpdateHintShow();
    SetPropLock(rules.CheckCanShow(FunctionType::PropPreview), Unlocked(FunctionType::PropPreview),
                fragment && fragment->HaveShowPropPreviewUnlockAnim, _previewBtn.get(), _previewLockRoot.get(),
                _previewIconCanvasGroup.get(), _previewLockAnim);
    UpdatePreviewShow();

    LevelGameData* level = _levelHandle.get();
    // A missing level is treated as Normal and so leaves at the early return below; the code after
    // that return relies on this when it dereferences level without a check.
    const ActivityLevelType type = level ? level->ActivityLevelType : ActivityLevelType::Normal;
    if (type == ActivityLevelType::Normal || type == ActivityLevelType::CompAllLevelGamePlayBlank ||
        type == ActivityLevelType::CompAllLevelGamePlayRing) {
        // List levels have no title: the plate goes with its texts.
        SetShown(_titleText.get(), false);
        SetShown(_levelText.get(), false);
        if (_titleBgImage) _titleBgImage->SetEnabled(false);
        return;
    }
    if (_titleBgImage) _titleBgImage->SetEnabled(true);
    SetShown(_clearBtn.get(), false);
    SetShown(_hintManyTimeBtn.get(), false);
    // ActivityLevelIndex counts from 0, so the background button is absent on the first level and
    // appears from the second. The level text adds 1 for the same reason: index 4 reads as level
    // 5.
    SetShown(_changeBgBtn.get(), level->ActivityLevelIndex > 0);
    if (_levelText) {
        SetShown(_levelText.get(), true);
        _levelText->SetText(LocalizationManager::FormatLocalized(
                                LocalizationManager::Instance().GetLocalizationString(kLevelTextKey),
                                level->ActivityLevelIndex + 1),
                            false);
    }
    if (_titleText) {
        SetShown(_titleText.get(), true);
        // A kind without a title key gives 0 here, and the text already in the label is kept.
        if (int key = TitleKey(type)) _titleText->SetKey(key);
    }
    // The path's badge of the level: 2 super hard, 1 hard, 0 normal; -1 without a descriptor.
    const int difficulty = GameDataServices::Instance().mainLevelPath().GetLevelDifficulty(level->ActivityLevelIndex);
    // Only grades 2 and 1 recolour the title, the level number and the plate; with 0 or -1 they
    // keep the colours they already have.
    if (difficulty == 2) {
        const engine::Color ink = Hex(0xe94a28);
        if (_titleText) _titleText->SetColor(engine::Color(ink.r, ink.g, ink.b, 0.6f));
        if (_levelText) _levelText->SetColor(ink);
        if (_titleBgImage) _titleBgImage->SetColor(Hex(0xf2ab97));
    } else if (difficulty == 1) {
        const engine::Color ink = Hex(0x8c38e4);
        if (_titleText) _titleText->SetColor(ink);
        if (_levelText) _levelText->SetColor(ink);
        if (_titleBgImage) _titleBgImage->SetColor(Hex(0xe0cff1));
    }
}

// Gives the localization key of the title for a level kind, or 0 when the kind has none. Block and
// CanjuBlock share one title.
int GameTopBar::TitleKey(ActivityLevelType type) {
    switch (type) {
        case ActivityLevelType::Canju:
            return 2000019;
        case ActivityLevelType::Tukuai:
            return 2000023;
        case ActivityLevelType::Block:
        case ActivityLevelType::CanjuBlock:
            return 2000021;
        case ActivityLevelType::Blank:
            return 2000025;
        case ActivityLevelType::Ring:
            return 2000036;
        default:
            return 0;
    }
}

// The strip's top edge hangs safe top + 188 + the combo strip's height below the screen's top, under
// the title plate; hidden, it is raised by that whole hang twice over, out of view (the combo
// strip's height counts too: without it a player with the strip kept the bar on screen).
float GameTopBar::ShownY() const { return -(SafeTop() + kBarOffset + _fitHeight); }
// With a safe top of 40 and a strip height of 60 the hang is 40 + 188 + 60 = 288: the bar rests at
// -288 and hides at -288 + 576 = 288.
float GameTopBar::HiddenY() const { return ShownY() + 2 * (SafeTop() + kBarOffset + _fitHeight); }

void GameTopBar::OnHideGameTopBar(const EventObject&) {
    if (engine::RectTransform* bar = _barRoot.get()) {
        // Ends a slide in the other direction, so that two tweens do not pull the bar's position
        // at once; the new slide starts from wherever the bar is now.
        engine::Tween::Kill(bar);
        // SetTarget ties the tween to the bar, which is how the later Kill(bar) calls find it.
        engine::Tween::DOAnchorPosY(bar, HiddenY(), kSlideSeconds).SetTarget(bar);
    }
}

void GameTopBar::OnShowGameTopBar(const EventObject&) {
    if (engine::RectTransform* bar = _barRoot.get()) {
        engine::Tween::Kill(bar);
        engine::Tween::DOAnchorPosY(bar, ShownY(), kSlideSeconds).SetTarget(bar);
    }
}

// ---- Input state -------------------------------------------------------------------------------

bool GameTopBar::InputLocked() const { return Keep().LockButtonClick || Keep().LeftHintTimes >= 1; }

// The flag is kept besides the buttons' interactable state because the click handlers test it too.
// The pause button is left out on purpose of neither list: it is not disabled here, and
// OnClickPause does not look at the mask.
void GameTopBar::OnShowTouchMask(const bool& mask) {
    _touchMasked = mask;
    if (_clearBtn) _clearBtn->SetInteractable(!mask);
    if (_previewBtn) _previewBtn->SetInteractable(!mask);
    if (_hintBtn) _hintBtn->SetInteractable(!mask);
    if (_changeBgBtn) _changeBgBtn->SetInteractable(!mask);
}

// Runs the callback after the delay, with at most one pending per name. Asking again under the
// same name drops the earlier wait, so two requests in quick succession give one callback, timed
// from the second.
void GameTopBar::Named(const std::string& name, float delay, std::function<void()> callback) {
    auto it = _named.find(name);
    // A finished delay leaves its handle in the map until the name is used again, so this may also
    // stop a handle that has already run out.
    if (it != _named.end()) StopCoroutine(it->second);
    _named[name] = DelayToDo(delay, std::move(callback));
}

// ---- Hint --------------------------------------------------------------------------------------

void GameTopBar::ShowLockedTip(LockAnim* lock, int function) {
    if (lock) lock->PlayClickAnim();
    const int level = FunctionUnlcokManager::Instance().GetUnlockLevel(FunctionType(function));
    GameDataServices::Instance().tips().ShowTextTip(
        LocalizationManager::FormatLocalized(LocalizationManager::Instance().GetLocalizationString(kLockedTipKey),
                                             level),
        TipShowTime::Middle);
}

// Starts one hint but charges nothing itself: the HintPiece event carries in UseItem or UseGold
// how the hint is to be paid. The padlock test comes before the busy tests, so a locked button
// still answers with its tip while an animation plays.
void GameTopBar::OnClickHint() {
    if (_touchMasked) return;
    if (!Unlocked(FunctionType::PropHint)) {
        ShowLockedTip(_hintLockAnim.get(), int(FunctionType::PropHint));
        return;
    }
    LevelGameData* level = _levelHandle.get();
    if (!level || level->IsPlayAnim || Keep().LockButtonClick || Keep().LeftHintTimes > 0) return;
    HintData hint;
    // A free or owned hint is preferred; coins are considered only when both counts are below 1.
    if (_userData && (_userData->GetItemCount(ItemType::HintFree) >= 1 || _userData->GetItemCount(ItemType::Hint) >= 1)) {
        hint.UseItem = true;
    } else {
        const int gold = _userData ? _userData->GetItemCount(ItemType::Gold) : 0;
        // A balance equal to the price is enough: at a price of 100, 100 coins buy the hint and 99
        // open the shop.
        if (gold < Price(ItemType::Hint)) {
            OpenShop();
            return;
        }
        hint.UseGold = true;
    }
    level->CanRecordTime = true;
    // Set before the event is fired, because OnHintOver counts it down. If a hint ended inside the
    // call, setting it afterwards would leave the count at 1 and InputLocked true with no hint
    // running.
    Keep().LeftHintTimes = 1;
    EventManager::Instance().FireValueEvent(EventName::HintPiece, hint);
}

// Ends one hint of a series. When no hint was given the rest of the series is dropped, which
// releases the buttons. Otherwise the count goes down by one and the next hint follows after a
// pause: a series of 3 goes 3, 2, 1, 0 and chains twice.
void GameTopBar::OnHintOver(const bool& given) {
    if (!given) {
        Keep().LeftHintTimes = 0;
        return;
    }
    Keep().LeftHintTimes -= 1;
    // The count stays at 1 or more during the pause, so InputLocked keeps the other buttons
    // blocked between two hints. The chained HintData sets neither UseItem nor UseGold.
    if (Keep().LeftHintTimes >= 1)
        Named(kNamedHintChain, kHintChainSeconds,
              [] { EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{}); });
}

// Debug series of CueTimes hints. It skips the unlock, touch mask and price checks of OnClickHint,
// and OnHintOver drives it from the second hint on.
void GameTopBar::OnClickHintManyTime() {
    LevelGameData* level = _levelHandle.get();
    if (!level || level->IsPlayAnim || Keep().LockButtonClick || Keep().LeftHintTimes > 0) return;
    Keep().LeftHintTimes = Keep().CueTimes;
    EventManager::Instance().FireValueEvent(EventName::HintPiece, HintData{});
}

void GameTopBar::UpdateCueTimesText() {
    // The label reads "hint N times". Start has cleared this reference when debug mode is off.
    if (_hintManyTimeText) _hintManyTimeText->SetText("提示" + std::to_string(Keep().CueTimes) + "次");
}

void GameTopBar::OnUpdateCueTimes(const EventObject&) { UpdateCueTimesText(); }

void GameTopBar::OpenShop() {
    // CheckDailyBonus is posted from the panel's callback, not as soon as the request is made.
    UIManager::Instance().ShowPanelAsync(kShopPanel, {}, true, {}, {}, [](UIPanel*) {
        EventManager::Instance().PostNameEvent(EventName::CheckDailyBonus);
    });
}

// ---- Preview -----------------------------------------------------------------------------------

void GameTopBar::OnClickPreview() {
    if (_touchMasked) return;
    if (!Unlocked(FunctionType::PropPreview)) {
        ShowLockedTip(_previewLockAnim.get(), int(FunctionType::PropPreview));
        return;
    }
    if (InputLocked()) return;
    LevelGameData* level = _levelHandle.get();
    LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
    if (!record || !_userData) return;
    // The paid mark in the record decides here, not the item counts, so a player who has run out
    // of previews can still reopen this one.
    if (record->UseItemPreview) {
        CheckTogglePreview();
        return;
    }
    // The preview is paid for (an owned preview, else coins) together with the mark that it is
    // paid, in one payment with the board: after a kill it reopens free, and is never charged again.
    auto pay = [record](ItemType type, int count, bool tell) {
        Payment payment;
        payment.what = "preview";
        payment.items = {{int(type), count}};
        payment.mark = [record](PaidRecords& paid) {
            record->UseItemPreview = true;
            paid.Board();
        };
        payment.showItems = tell;
        // The coin purchase passes false: it fires CostRefreshGold below, and OnCostRefreshGold
        // tells the coin tasks itself, so telling them here as well would count the spend twice.
        payment.tellCoinTasks = tell;
        return GameDataManager::Instance().Pay(std::move(payment));
    };
    // The order of this list is the order of use: a free preview goes before an owned one.
    for (ItemType owned : {ItemType::MonoTypeFree, ItemType::MonoType}) {
        if (_userData->GetItemCount(owned) >= 1) {
            // When the payment is refused the window stays closed and no use is reported.
            if (!pay(owned, -1, true)) return;
            ReportPreviewUse(false);
            CheckTogglePreview();
            return;
        }
    }
    const int price = Price(ItemType::MonoType);
    if (_userData->GetItemCount(ItemType::Gold) < price) {
        Gdm().SaveLevelData(true);
        OpenShop();
        return;
    }
    if (!pay(ItemType::Gold, -price, false)) return;
    ReportPreviewUse(true);
    // The sign tells OnCostRefreshGold that coins were spent: a price of 100 arrives as -100, is
    // reported to the tasks as 100 used, and brings the coin bar in.
    DoNextFrame([price] { EventManager::Instance().FireValueEvent<int>(EventName::CostRefreshGold, -price); });
    CheckTogglePreview();
}

// Flips the open state in the save record and makes the window follow. It takes no payment, so
// OnClickPreview pays before calling it.
void GameTopBar::CheckTogglePreview() {
    LevelGameData* level = _levelHandle.get();
    LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
    if (!record) return;
    if (record->InPreview) {
        record->InPreview = false;
        if (_gamePreviewWidget) _gamePreviewWidget->HidePreview();
    } else {
        // Paid before it opens: a save the opening makes never holds an open preview unpaid. A
        // window opened before has its place (and side) kept in the board.
        const bool openedBefore = record->UseItemPreview && record->PreviewPiectureData.z > 0;
        // Must stay below openedBefore, which reads this mark. After a payment the mark is already
        // set, so it is the z of PreviewPiectureData that tells a first opening from a return.
        record->UseItemPreview = true;
        record->InPreview = true;
        if (_gamePreviewWidget) _gamePreviewWidget->ShowPreview(openedBefore, _fitHeight);
    }
    UpdatePreviewShow();
}

// Hides the window without touching InPreview, so OnCheckShowPreview can bring it back later.
void GameTopBar::ForceHidePreview() {
    if (_gamePreviewWidget) _gamePreviewWidget->HidePreview();
}

// Brings the window in line with the record. It passes true for "opened before", so a preview that
// was open returns to the place kept for it; a locked prop or a missing record hides it.
void GameTopBar::OnCheckShowPreview(const EventObject&) {
    LevelGameData* level = _levelHandle.get();
    const LevelGameSaveData* record = level ? level->LevelGameSaveData.get() : nullptr;
    if (!_gamePreviewWidget) return;
    if (Unlocked(FunctionType::PropPreview) && record && record->InPreview)
        _gamePreviewWidget->ShowPreview(true, _fitHeight);
    else
        _gamePreviewWidget->HidePreview();
}

void GameTopBar::ReportPreviewUse(bool withCoins) {
    LevelGameData* level = _levelHandle.get();
    if (!level) return;
    // A level without a save record counts as type 0 and is reported with the puzzle event.
    const int type = level->LevelGameSaveData ? level->LevelGameSaveData->ActivityLevelType : 0;
    const bool stage = type == 20 || type == 21;
    if (withCoins && !stage) GameTools::LogNameEvent("get_pic", false);
    const int abTest = Keep().ABTestValue;
    // The "way" parameter is "1" for a preview bought with coins and "0" for one taken from the
    // player's items.
    const std::string way = withCoins ? "1" : "0";
    const int maxCombo = level->LevelGameSaveData ? level->LevelGameSaveData->MaxComboCount : 0;
    // The callback captures locals by reference, so it has to run before this method returns.
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        // The "test" parameter is added only for the groups 0 and 1, and the puzzle event does not
        // carry it at all.
        const bool test = abTest == 0 || abTest == 1;
        if (stage) {
            GameTools::AddLevelReportParams(params, *level);
            params["max_combo"] = std::to_string(maxCombo);
            params["way"] = way;
            if (test) params["test"] = std::to_string(abTest);
            GameTools::LogNameValueEvent("stagelevel_use_pic", params, false);
        } else if (type == 0) {
            GameTools::AddPuzzleParams(params, *level);
            params["way"] = way;
            GameTools::LogNameValueEvent("puzzle_use_pic", params, false);
        } else {
            // The index counts from 0, the reported level number from 1.
            params["level_num"] = std::to_string(level->ActivityLevelIndex + 1);
            params["max_combo"] = std::to_string(maxCombo);
            params["way"] = way;
            if (test) params["test"] = std::to_string(abTest);
            GameTools::LogNameValueEvent("level_use_pic", params, false);
        }
    });
}

// ---- Badges and padlocks -------------------------------------------------------------------------

void GameTopBar::OnUpdateItemCount(const ItemType& type) {
    // The free and the owned form of a prop share one set of badges, so either refreshes the same
    // method; other item types change nothing on the bar.
    switch (type) {
        case ItemType::Gold:
            UpdateHintShow();
            UpdatePreviewShow();
            break;
        case ItemType::Hint:
        case ItemType::HintFree:
            UpdateHintShow();
            break;
        case ItemType::MonoType:
        case ItemType::MonoTypeFree:
            UpdatePreviewShow();
            break;
        default:
            break;
    }
}

// Picks at most one badge: a free hint comes first, then the owned count, then the coin price.
// While the prop still has its padlock none is shown, and the unlimited and ad badges are switched
// off in every case.
void GameTopBar::UpdateHintShow() {
    const FragmentData* fragment = Gdm().FragmentData.get();
    const bool open = Unlocked(FunctionType::PropHint) && fragment && fragment->HaveShowPropHintUnlockAnim;
    SetShown(_hintUnLimit.get(), false);
    SetShown(_hintAd.get(), false);
    if (!open || !_userData) {
        SetShown(_hintNormal.get(), false);
        SetShown(_hintCharge.get(), false);
        SetShown(_hintFree.get(), false);
        return;
    }
    if (_userData->GetItemCount(ItemType::HintFree) >= 1) {
        SetShown(_hintFree.get(), true);
        SetShown(_hintNormal.get(), false);
        SetShown(_hintCharge.get(), false);
        return;
    }
    SetShown(_hintFree.get(), false);
    const int n = _userData->GetItemCount(ItemType::Hint);
    if (n < 1) {
        // A count-up still running would go on writing its old numbers and raise _preHintCount
        // again after it is set here.
        StopCoroutine(_hintCountUp);
        _preHintCount = n;
        SetShown(_hintNormal.get(), false);
        SetShown(_hintCharge.get(), true);
        if (_hintChargeText) _hintChargeText->SetText(std::to_string(Price(ItemType::Hint)));
        return;
    }
    // Only a gain is animated, starting from the value last shown; a loss or an unchanged count is
    // written at once. If another update arrives while the badge is rolling from 2 to 12 and shows
    // 6, the count starts again from 6, not from 2.
    if (_preHintCount < n) {
        AddItemCount(ItemType::Hint, _preHintCount, n, _hintNormalText.get());
    } else {
        StopCoroutine(_hintCountUp);
        _preHintCount = n;
        if (_hintNormalText) _hintNormalText->SetText(std::to_string(n));
    }
    SetShown(_hintNormal.get(), true);
    SetShown(_hintCharge.get(), false);
}

// Follows the same order of badges as UpdateHintShow, with one more rule at the end for a preview
// already paid for on this board.
void GameTopBar::UpdatePreviewShow() {
    const FragmentData* fragment = Gdm().FragmentData.get();
    const bool open = Unlocked(FunctionType::PropPreview) && fragment && fragment->HaveShowPropPreviewUnlockAnim;
    SetShown(_previewUnLimit.get(), false);
    SetShown(_previewAd.get(), false);
    if (!open || !_userData) {
        SetShown(_previewNormal.get(), false);
        SetShown(_previewCharge.get(), false);
        SetShown(_previewFree.get(), false);
        return;
    }
    if (_userData->GetItemCount(ItemType::MonoTypeFree) >= 1) {
        SetShown(_previewFree.get(), true);
        SetShown(_previewNormal.get(), false);
        SetShown(_previewCharge.get(), false);
        return;
    }
    SetShown(_previewFree.get(), false);
    const int n = _userData->GetItemCount(ItemType::MonoType);
    if (n < 1) {
        StopCoroutine(_previewCountUp);
        _prePreviewCount = n;
        SetShown(_previewNormal.get(), false);
        SetShown(_previewCharge.get(), true);
        if (_previewChargeText) _previewChargeText->SetText(std::to_string(Price(ItemType::MonoType)));
    } else {
        if (_prePreviewCount < n) {
            AddItemCount(ItemType::MonoType, _prePreviewCount, n, _previewNormalText.get());
        } else {
            StopCoroutine(_previewCountUp);
            _prePreviewCount = n;
            if (_previewNormalText) _previewNormalText->SetText(std::to_string(n));
        }
        SetShown(_previewNormal.get(), true);
        SetShown(_previewCharge.get(), false);
    }
    LevelGameData* level = _levelHandle.get();
    // Once paid for, the preview opens without further cost, so neither the count nor the price is
    // shown. This has to come after the branches above, which would turn one of them on again.
    if (level && level->LevelGameSaveData && level->LevelGameSaveData->UseItemPreview) {
        SetShown(_previewNormal.get(), false);
        SetShown(_previewCharge.get(), false);
    }
}

// Lists the numbers a badge shows while rolling from one count to a higher one, excluding the
// start. The step is a fifth of the gain but at least 1: 0 to 3 gives 1, 2, 3, and 0 to 14 steps
// by 2 and takes seven. No gain needs more than nine steps.
std::vector<int> GameTopBar::CountUpSteps(int from, int to) {
    std::vector<int> steps;
    const int step = std::max(1, (to - from) / 5);
    for (int value = from; value < to;) {
        // The cap makes the last value land exactly on the target: 0 to 11 steps by 2 and ends 8,
        // 10, 11. When from is not below to, the list stays empty.
        value = std::min(to, value + step);
        steps.push_back(value);
    }
    return steps;
}

void GameTopBar::AddItemCount(ItemType itemType, int preCount, int totalCount, engine::Text* text) {
    // Each prop has its own handle, so a hint roll and a preview roll can run side by side, while
    // a new roll of the same prop replaces the old one.
    engine::RoutineHandle& running = itemType == ItemType::Hint ? _hintCountUp : _previewCountUp;
    StopCoroutine(running);
    running = StartCoroutine(CountUp(itemType, preCount, totalCount, engine::Ref<engine::Text>(text)));
}

engine::Routine GameTopBar::CountUp(ItemType itemType, int preCount, int totalCount, engine::Ref<engine::Text> text) {
    const bool hint = itemType == ItemType::Hint;
    // The baseline moves along with the number on screen, so a roll stopped halfway resumes from
    // what the player last saw.
    for (int value : CountUpSteps(preCount, totalCount)) {
        if (text) text->SetText(std::to_string(value));
        (hint ? _preHintCount : _prePreviewCount) = value;
        co_await engine::Wait::Seconds(kCountStepSeconds);
    }
    // The bump scales the text's parent, so the whole badge pulses and not only its number.
    // Without a parent the roll simply ends.
    engine::Transform* parent = text ? text->transform()->parent() : nullptr;
    if (!parent) co_return;
    engine::Sequence& bump = hint ? _hintBump : _previewBump;
    // The previous bump ends first so that two do not scale the same badge. The new one finishes
    // at 1, so a bump cut short leaves no lasting change of size.
    bump.Kill();
    bump = engine::Tween::Sequence();
    bump.Append(engine::Tween::DOScale(parent, kCountBump, kCountStepSeconds));
    bump.Append(engine::Tween::DOScale(parent, 1.0f, kCountStepSeconds));
    bump.SetLink(gameObject());
}

// Opens a held padlock, then shows the badges and points the hand guide at the button. It does not
// set the "unlock animation shown" flag in the fragment data; that must be set by the time the
// animation ends, or the badge update in the callback keeps everything hidden.
void GameTopBar::PlayUnlock(engine::Ref<LockAnim>& lock, engine::CanvasGroup* icon, CustomBtn* button, bool hint) {
    LockAnim* anim = lock.get();
    if (!anim) return;
    UiServices::Instance().PlaySound(kUnlockSound);
    if (icon) icon->SetAlpha(1.0f);
    // The animation may outlast the bar and the button, so the callback holds checked references
    // instead of plain pointers.
    engine::Ref<GameTopBar> self(this);
    engine::Ref<CustomBtn> target(button);
    anim->PlayUnlockAnim([self, target, hint] {
        if (!self) return;
        // The padlock is looked up again through self: the lock parameter refers to a member of
        // the bar and must not be used once the bar is gone.
        engine::Ref<LockAnim>& held = hint ? self->_hintLockAnim : self->_previewLockAnim;
        GameTools::RecycleLockAnim(held.get());
        held = nullptr;
        if (hint)
            self->UpdateHintShow();
        else
            self->UpdatePreviewShow();
        self->OpenHandGuide(target.get());
        EventManager::Instance().PostNameEvent(EventName::ShowFlipHand);
    });
}

void GameTopBar::PlayHintSpineUnlockAnim() { PlayUnlock(_hintLockAnim, _hintIconCanvasGroup.get(), _hintBtn.get(), true); }

void GameTopBar::PlayPreviewSpineUnlockAnim() {
    PlayUnlock(_previewLockAnim, _previewIconCanvasGroup.get(), _previewBtn.get(), false);
}

// ---- Guides ------------------------------------------------------------------------------------

void GameTopBar::OpenHandGuide(CustomBtn* button) {
    engine::Ref<CustomBtn> target(button);
    engine::Ref<GameTopBar> self(this);
    UIManager::Instance().ShowPanelAsync(kHandGuidePanel, {}, true, {}, {}, [self, target](UIPanel*) {
        if (!self) return;
        self->DoNextFrame([target] {
            if (target)
                EventManager::Instance().FireValueEvent(EventName::SingleHandGuidePosition,
                                                        target->transform()->position());
        });
    });
}

void GameTopBar::NotifyForceGuide(CustomBtn* button) {
    if (!button) return;
    // Opened before the position is sent, as the event below is meant for a panel that is already
    // there.
    UIManager::Instance().ShowPanel(kForceGuidePanel);
    auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
    GameForceGuideData data;
    data.ScreenPosition = tray::ScreenOf(button->transform());
    // Position is in screen coordinates, while the size is that of the button's own rect. Without
    // a RectTransform the size keeps its default.
    if (rt) data.Size = rt->rect().size();
    data.Scale = 0;
    EventManager::Instance().FireValueEvent(EventName::NotifyGuidePositionAndSize, data);
}

void GameTopBar::OnNotifyHintSendSelfPosition(const EventObject&) { NotifyForceGuide(_hintBtn.get()); }
void GameTopBar::OnNotifyMonoTypeSendSelfPosition(const EventObject&) { NotifyForceGuide(_previewBtn.get()); }

void GameTopBar::OnShowTaskUnForceGuide(const EventObject&) {
    if (!Keep().ShowPreviewUnForceGuide) return;
    // Cleared before the guide opens, so a repeated event does not open it a second time.
    Keep().ShowPreviewUnForceGuide = false;
    OpenHandGuide(_previewBtn.get());
}

// The red point stays until OnChangeBg accepts a toggle.
void GameTopBar::OnShowChangeGameBgGuide(const EventObject&) { SetShown(_changeBgRedPoint.get(), true); }

// ---- Other buttons -----------------------------------------------------------------------------

void GameTopBar::OnClickPause() {
    LevelGameData* level = _levelHandle.get();
    if (InputLocked() || (level && level->GameEnd)) return;
    UIManager::Instance().ShowPanelAsync(kPausePanel);
}

void GameTopBar::OnClickClear() {
    if (_touchMasked || InputLocked()) return;
    EventManager::Instance().FireNameEvent(EventName::ClearPiece);
}

void GameTopBar::OnChangeBg(bool selected) {
    if (_touchMasked || Keep().LockButtonClick || Keep().LeftHintTimes > 0) {
        // The button has already switched to its new state when this callback runs, so a refused
        // click has to switch it back.
        if (_changeBgBtn) _changeBgBtn->SetSelected(!selected, false);
        return;
    }
    // This event also comes back to the bar's own OnUpdateBgCardVisible, which keeps the button
    // right when something else changes the background.
    EventManager::Instance().FireValueEvent(EventName::UpdateBgCardVisible, selected);
    SetShown(_changeBgRedPoint.get(), false);
    // The first accepted toggle retires the guide for good; the test avoids saving the user data
    // again on later toggles.
    if (_userData && _userData->CanShowChangeGameBgGuide) {
        _userData->CanShowChangeGameBgGuide = false;
        Gdm().SaveUserData(false);
    }
}

void GameTopBar::OnUpdateBgCardVisible(const bool& visible) {
    if (_changeBgBtn) _changeBgBtn->SetSelected(visible, false);
}

// ---- Coin bar ----------------------------------------------------------------------------------

void GameTopBar::OnCostRefreshGold(const int& coins) {
    ICoinTasks& tasks = RecordServices::Instance().coinTasks();
    if (coins < 1)
        tasks.CheckUseCoinCountTask(-coins);
    else
        tasks.CheckGetCoinCountTask(coins);
    // A hide left over from an earlier change is stopped now, not when the slide ends, or it could
    // pull the bar away while it is coming in.
    auto it = _named.find(kNamedCoinHide);
    if (it != _named.end()) StopCoroutine(it->second);
    ShowCoinBar([this] {
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
        Named(kNamedCoinHide, kCoinHideDelay, [this] { HideCoinBar(); });
    });
}

void GameTopBar::ShowCoinBar(std::function<void()> callback) {
    engine::RectTransform* root = coinBarRoot.get();
    if (!root) {
        // Without a coin bar the callback still runs at once, so the gold refresh it carries is
        // not lost.
        if (callback) callback();
        return;
    }
    engine::Tween::Kill(root);
    // The callback from OnCostRefreshGold captures a plain this; the check on self keeps it from
    // running after the bar is destroyed.
    engine::Ref<GameTopBar> self(this);
    engine::Tween::DOAnchorPosY(root, kCoinShownY - SafeTop(), kCoinSlideSeconds)
        .SetTarget(root)
        .OnComplete([self, callback = std::move(callback)] {
            if (self && callback) callback();
        });
}

void GameTopBar::HideCoinBar() {
    engine::RectTransform* root = coinBarRoot.get();
    if (!root) return;
    engine::Tween::Kill(root);
    // The safe area is added here and subtracted when showing, so a taller safe area moves the
    // hidden place further up and the shown place further down.
    engine::Tween::DOAnchorPosY(root, SafeTop() + kCoinHiddenY, kCoinSlideSeconds).SetTarget(root);
}

// ---- Area relays -------------------------------------------------------------------------------

void GameTopBar::OnWaitShowAreaComplete(const EventObject&) {
    // Going through Named, repeated requests within the delay lead to a single flash.
    Named(kNamedFlash, kAreaRelayDelay,
          [] { EventManager::Instance().PostNameEvent(EventName::PlayAreaCompleteAllScreenFlash); });
}

void GameTopBar::OnForceUnLockArea(const EventObject&) {
    Named(kNamedUnlockTouch, kAreaRelayDelay, [] {
        LockTouchData data;
        data.LoadWithAnim = true;
        EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, data);
    });
}

void GameTopBar::OnForceLockArea(const EventObject&) {
    LevelGameData* level = _levelHandle.get();
    if (!level || !level->AreaData) return;
    const int index = level->AreaData->GetUnCompleteAreaIndex();
    // Index 0 and negative results lock nothing.
    if (index > 0) level->AreaData->SetLockAreaIndex(index, true, true, false, false);
}

void GameTopBar::OnCheckShowAreaSelect(const EventObject&) {
    LevelGameData* level = _levelHandle.get();
    // Restores the area selection only when the record says an area was locked.
    if (!level || !level->AreaData || !level->LevelGameSaveData || !level->LevelGameSaveData->LockArea) return;
    level->AreaData->SetLockAreaIndex(level->LevelGameSaveData->PreSelctAreaIndex, false, true, false, true);
    // The touch state is updated first, without animation, and ForceLockArea is posted after it;
    // that event comes back to OnForceLockArea in this class.
    Named("AreaRestore", kAreaRestoreDelay, [] {
        LockTouchData data;
        data.ForceLockNoAnim = true;
        EventManager::Instance().FireValueEvent(EventName::UpdateLockTouchState, data);
        EventManager::Instance().PostNameEvent(EventName::ForceLockArea);
    });
}

// ---- Get-item pop-up ---------------------------------------------------------------------------

void GameTopBar::OnGameGetItemSuccess(const EventObject& data) {
    // The event carries its value untyped; anything other than an ItemType is ignored.
    const ItemType* boxed = std::any_cast<ItemType>(&data);
    if (!boxed) return;
    const ItemType type = *boxed;
    auto it = ConstData::ItemAdCountMap.find(type);
    const int count = it == ConstData::ItemAdCountMap.end() ? 0 : it->second;
    // The template is loaded on the first pop-up and held until OnDestroy, so later ones reuse it.
    if (!_loaderGetPropAnimHandle)
        _loaderGetPropAnimHandle = engine::AssetStore::Instance().Load<engine::Template>(GetPropItem::kTemplateKey);
    ShowGetItemAnim(type, count);
}

void GameTopBar::ShowGetItemAnim(ItemType itemType, int count) {
    engine::Template* tpl = _loaderGetPropAnimHandle.get();
    if (!tpl) {
        LogUtility::LogError("GameTopBar: the get-item pop-up template did not load");
        return;
    }
    engine::GameObject* go = tpl->Instantiate(transform(), false);
    if (!go) return;
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    LevelGameData* level = _levelHandle.get();
    auto* self = dynamic_cast<engine::RectTransform*>(transform());
    // Centres the pop-up on the game view by converting that view's screen position into this
    // bar's local space. When any of these is missing it stays where the template puts it.
    if (rt && self && level && level->GameViewTransform) {
        engine::Vector2 local;
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            self, tray::ScreenOf(level->GameViewTransform.get()), tray::UiCamera(), local);
        rt->SetLocalPosition({local.x, local.y, 0});
    }
    if (auto* item = go->GetComponent<GetPropItem>()) item->SetScaleMode();
    // Children are found by name, and a missing one skips only its own part of the pop-up.
    if (engine::Transform* icon = go->transform()->Find(GetPropItem::kIconName)) {
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>()) {
            image->SetSprite(SpriteAtlasDataManager::Instance().GetSprite(
                kItemAtlas, kItemIconPrefix + std::to_string(int(itemType))));
            // Has to follow SetSprite, as the native size is taken from the sprite.
            image->SetNativeSize();
        }
        if (engine::Transform* unLimit = icon->Find(GetPropItem::kUnLimitName)) unLimit->gameObject()->SetActive(false);
    }
    if (engine::Transform* text = go->transform()->Find(GetPropItem::kCountName))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>()) label->SetText("+ " + std::to_string(count));
    engine::Ref<GameTopBar> bar(this);
    // Everything above only displays the gain; the item itself is added to the user data here,
    // once the delay is over.
    DelayToDo(kGetItemAddDelay, [bar, itemType, count] {
        if (bar && bar->_userData) bar->_userData->UpdateItemCount(itemType, count, true, true);
    });
}

}  // namespace tessavel
