/*
 * Draws one milestone row from the manager's state and turns taps on it into a claim or a tip.
 * SetData redraws the row from LevelPromotionManager, so it can be called again after a change;
 * besides its widgets the row keeps just its index, the wired flag and the picture key. A claim
 * runs from OnClaimClick through GetAward, which fires an event with the index, leaves the payment
 * to the listener and then redraws the row. RemoveLock has to run before a redraw that sees the
 * purchase, since SetData hides the lock at once.
 */
#include "daily/pass/LevelPromotionItem.h"

#include <algorithm>
#include <string>

#include "daily/pass/LevelPassRules.h"
#include "daily/pass/LevelPromotionManager.h"
#include "engine/tween/Tween.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/assets/SpriteKeeper.h"
#include "framework/localization/LocalizationManager.h"
#include "gamedata/game/GameDataServices.h"
#include "gameui/TipsManager.h"
#include "gameui/shell/AppUiServices.h"
#include "level/finish/FinishServices.h"

namespace tessavel {

namespace {

using engine::Tween;

LevelPromotionManager& Pass() {
    return LevelPromotionManager::Instance();
}

void Shown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void ShowRowTip(int key) {
    TipsManager::Instance().ShowTip(key, TipShowTime::Middle);
}

}  // namespace

void LevelPromotionItem::Start() {
    BaseMonoBehaviour::Start();
    // A second Start would add the click handlers again, and one tap would then be handled twice.
    if (_wired) return;
    _wired = true;
    if (_claimBtn) AddButtonClick(_claimBtn.get(), [this] { OnClaimClick(); });
    if (_normalBtn) AddButtonClick(_normalBtn.get(), [this] { OnNormalClick(); });
}

void LevelPromotionItem::ShowEventItem() {
    if (!_eventItemImage) return;
    // The item a claim pays besides the coins: the merge event's box or the dig event's wand. With
    // neither event running a claim pays coins only, and the row shows no item.
    std::string key;
    const LoopActvityId loop = AppUiServices::Instance().loopActivities().GetLoopActvityId();
    if (loop == LoopActvityId::Merge)
        key = FinishServices::Instance().loopMergeLooks().MergeItemSpriteKey();
    else if (loop == LoopActvityId::Wabao)
        key = FinishServices::Instance().digLooks().WaBaoMagicSpriteKey();
    if (key != _eventItemKey) {
        // Kept once per picture: the rows are set again on every refresh.
        engine::Sprite* sprite = nullptr;
        if (!key.empty()) {
            auto* keeper = gameObject()->GetComponent<SpriteKeeper>();
            if (!keeper) keeper = gameObject()->AddComponent<SpriteKeeper>();
            sprite = keeper->Keep(key);
        }
        // A picture that could not be had leaves the key empty, so the image hides and the next
        // refresh tries again. A key that turns empty because the event ended hides it the same
        // way.
        _eventItemKey = sprite ? key : std::string();
        if (sprite) {
            _eventItemImage->SetSprite(sprite);
            _eventItemImage->SetPreserveAspect(true);
        }
    }
    _eventItemImage->gameObject()->SetActive(!_eventItemKey.empty());
}

void LevelPromotionItem::SetData(int index, bool canShowCompelteDark) {
    _index = index;
    LevelPromotionManager& pass = Pass();
    const auto& tasks = pass.GetTasks();
    if (index < 0 || index >= static_cast<int>(tasks.size())) return;
    const LevelPromotionItemData& m = tasks[size_t(index)];
    // Progress counts from where the earlier milestones end: with goals of 5 and 10 and 8 levels
    // done, row 1 stands at 3 of 10. A row whose turn has not come would go negative, hence the
    // floor of 0.
    const int p = std::max(0, pass.TotalCompleteLevelCount() - pass.LevelsBefore(index));
    const bool reached = p >= m.LevelCount;
    const bool bought = pass.HaveCharged();
    if (_inProgressContentText)
        _inProgressContentText->SetText(Format(
            LocalizationManager::Instance().GetLocalizationString(levelpass::kRowTextKey), m.LevelCount));
    Shown(_completeBg, reached);
    Shown(_normalBg, !reached);
    if (_goldImage)
        if (engine::Sprite* s = SpriteAtlasDataManager::Instance().GetSprite(
                levelpass::kCommonAtlas, "Icon" + std::to_string(index + 1)))
            _goldImage->SetSprite(s);
    ShowEventItem();
    if (_awardText) _awardText->SetText(std::to_string(m.Award));

    // GetAward passes false for the dark look, so that the cover and the mark start hidden and
    // come in by tween.
    if (pass.CheckHaveGetAward(index)) {
        Shown(_completeView, true);
        Shown(_inProgressView, false);
        Shown(_waitClaimView, false);
        Shown(_darkCover, canShowCompelteDark);
        if (_completeStateMark) _completeStateMark->gameObject()->SetActive(canShowCompelteDark);
        if (_star) _star->gameObject()->SetActive(false);
        if (_claimBtn) _claimBtn->SetInteractable(false);
        if (_normalBtn) _normalBtn->SetInteractable(false);
    } else {
        Shown(_darkCover, false);
        Shown(_completeView, false);
        if (_completeStateMark) _completeStateMark->gameObject()->SetActive(false);
        if (_star) {
            _star->gameObject()->SetActive(true);
            if (index >= 1)
                _star->SetLocalPosition({330, index == 1 ? 0.0f : (index == 4 ? -10.0f : -5.0f), 0});
        }
        Shown(_inProgressView, !reached);
        Shown(_waitClaimView, reached);
        // Progress is below the goal here, which keeps BarWidth under the full length. A reached
        // row hides this view and leaves its old bar and text alone.
        if (!reached) {
            if (_progressText) _progressText->SetText(std::to_string(p) + "/" + std::to_string(m.LevelCount));
            if (_progressBar && m.LevelCount > 0) {
                const engine::Vector2 size = _progressBar->sizeDelta();
                _progressBar->SetSizeDelta({static_cast<float>(levelpass::BarWidth(
                                                p, m.LevelCount, static_cast<int>(ProgressMaxLength))),
                                            size.y});
            }
        }
        if (_claimBtn) _claimBtn->SetInteractable(true);
        if (_normalBtn) _normalBtn->SetInteractable(true);
    }

    if (bought) {
        Shown(_lockRoot, false);
    } else {
        Shown(_lockRoot, true);
        // RemoveLock fades this group to 0, so a lock shown again for a new round needs its alpha
        // put back.
        if (_lockGroup) _lockGroup->SetAlpha(1);
        if (_lockBgImage)
            _lockBgImage->SetColor(reached ? engine::Color{1, 0.86f, 0.35f, 1}
                                           : engine::Color{0.8f, 0.8f, 0.84f, 1});
    }
    if (reached && bought && !pass.CheckHaveGetAward(index))
        PlayWaitClaimAnim();
    else
        StopWaitClaimAnim();
}

void LevelPromotionItem::PlayWaitClaimAnim() {
    Shown(_claimAnimRoot, true);
    if (!_claimAnimRoot) return;
    engine::Transform* t = _claimAnimRoot->transform();
    // SetData calls this on every refresh of a claimable row, so the endless loop already running
    // is ended and the scale put back to 1 first; otherwise loops would pile up or start from a
    // half-grown size.
    Tween::Kill(t);
    t->SetLocalScale({1, 1, 1});
    Tween::DOScale(t, 1.08f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).SetTarget(t);
}

void LevelPromotionItem::StopWaitClaimAnim() {
    if (!_claimAnimRoot) return;
    Tween::Kill(_claimAnimRoot->transform());
    _claimAnimRoot->transform()->SetLocalScale({1, 1, 1});
    _claimAnimRoot->SetActive(false);
}

void LevelPromotionItem::RemoveLock() {
    if (!_lockRoot || !_lockRoot->activeSelf()) return;
    // The callback holds its own reference, because it runs after the 0.2 s fade and must not
    // depend on this row's members.
    engine::Ref<engine::GameObject> lock = _lockRoot;
    if (!_lockGroup) {
        lock->SetActive(false);
        return;
    }
    Tween::Kill(_lockGroup.get());
    Tween::DOFade(_lockGroup.get(), 0.0f, 0.2f).SetTarget(_lockGroup.get()).OnComplete([lock] {
        if (lock) lock->SetActive(false);
    });
}

void LevelPromotionItem::OnClaimClick() {
    if (Pass().HaveCharged()) {
        GetAward();
        return;
    }
    ShowRowTip(levelpass::kTipReachedLockedKey);
    EventManager::Instance().PostNameEvent(EventName::ShowLevelPromotionChargeBtnAnim);
}

void LevelPromotionItem::OnNormalClick() {
    if (Pass().HaveCharged()) {
        ShowRowTip(levelpass::kTipBoughtNotReachedKey);
        return;
    }
    ShowRowTip(levelpass::kTipLockedKey);
    EventManager::Instance().PostNameEvent(EventName::ShowLevelPromotionChargeBtnAnim);
}

void LevelPromotionItem::GetAward() {
    // CheckCanGetAward refuses an unreached or already claimed milestone but does not look at the
    // purchase; OnClaimClick has tested that before.
    if (!Pass().CheckCanGetAward(_index)) return;
    StopWaitClaimAnim();
    // The claim is recorded by the payment that pays it (the panel's "CompleteLevelPromotionTask").
    EventManager::Instance().FireValueEvent(EventName::CompleteLevelPromotionTask, _index);
    // SetData asks the manager whether the index is claimed, so the listener must have recorded it
    // by now for the row to switch to its claimed view.
    SetData(_index, false);
    if (_completeStateMark) {
        engine::Transform* mark = _completeStateMark.get();
        // The mark grows from nothing while the cover darkens, both from 0.5 s to 0.9 s after the
        // claim.
        mark->gameObject()->SetActive(true);
        mark->SetLocalScale({0, 0, 0});
        Tween::DOScale(mark, 1.0f, 0.4f).SetDelay(0.5f).SetTarget(mark);
    }
    if (_darkCover && _darkCoverGroup) {
        _darkCover->SetActive(true);
        _darkCoverGroup->SetAlpha(0);
        Tween::DOFade(_darkCoverGroup.get(), 1.0f, 0.4f).SetDelay(0.5f).SetTarget(_darkCoverGroup.get());
    }
}

}  // namespace tessavel
