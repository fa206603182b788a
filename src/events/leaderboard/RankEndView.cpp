/*
 * Shows the result of an ended run and plays its payout. LoadData fills the view and arms the
 * claim button; ReceiveAward then pays through ClaimRunEnd before any animation starts. The first
 * slot's coins go through the coin bar while FlyNext sends the other slots to the claim button,
 * and _pending counts the flights still under way. When it is back at zero, the view shows the
 * frame panel if a frame was paid, then fires the event that leaves the leaderboard. Callbacks
 * that run later hold a Ref and test it, since the view may be gone by then.
 */
#include "events/leaderboard/RankEndView.h"
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "events/leaderboard/RankEnd.h"
#include "events/leaderboard/RankManager.h"
#include "events/leaderboard/RankRules.h"
#include "framework/DateTime.h"
#include "framework/EventManager.h"
#include "framework/EventName.h"
#include "framework/StringFormat.h"
#include "framework/assets/SpriteAtlasDataManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/UIManager.h"
#include "gamedata/seams/GameToolsEvents.h"
#include "framework/widgets/ScreenFitters.h"
#include "gamedata/game/GameDataManager.h"
#include "gameui/giftbox/FlyRewardGiftBoxAndOpen.h"
#include "gameui/rewards/CoinEffect.h"
#include "gameui/rewards/CurrencyBars.h"

namespace tessavel {

namespace {

// These names tie InvokeRepeating to CancelInvoke; a repeat started under one name can only be
// stopped under the same one.
constexpr const char* kBadgeFlashInvoke = "PlaySaoguang";
constexpr const char* kShineInvoke = "PlaySaoguangAnim";

std::string Text(int key) {
    return LocalizationManager::Instance().GetLocalizationString(key);
}

engine::Sprite* AtlasSprite(const char* atlas, const std::string& name) {
    return SpriteAtlasDataManager::Instance().GetSprite(atlas, name);
}

// Gives null when the handle has no result yet or when its object is not a sprite, so callers pass
// the result straight on.
engine::Sprite* SpriteOf(const engine::AssetHandle<engine::Asset>& handle) {
    const auto& asset = handle.Result();
    return asset ? dynamic_cast<engine::Sprite*>(asset->object()) : nullptr;
}

// Parts that are not wired up are skipped, which lets the callers leave out their own null checks.
template <class T>
void Show(const engine::Ref<T>& part, bool show) {
    if (part) part->gameObject()->SetActive(show);
}

// The leading 0 is fixed text, so this fits one-digit numbers; EndTipFor gives 1 to 4 for the
// trophies that are shown.
std::string Trophy(int n) {
    return "ranking_icon_trophy_0" + std::to_string(n);
}

// The end view's plates by tier.
constexpr std::uint32_t kTierTint[4] = {0xffede7, 0xebf6fb, 0xfff2de, 0xfcf1fc};

}  // namespace

// ---- A reward slot ---------------------------------------------------------------------------------

void RankEndRewardItem::SetData(const ItemStableData& data) {
    // Kept because FlyingPart and GetItemId choose by it later, during the flight and on
    // destruction.
    _data = data;
    // Both handles are let go first, so filling a slot a second time does not hold on to the
    // sprites of the first.
    GameTools::ReleaseSprite(_spriteHandle);
    GameTools::ReleaseSprite(_headFrameBgHandle);
    const bool head = data.Id == ItemType::Head || data.Id == ItemType::HeadFrame;
    Show(_rewardIconImage, !head);
    Show(_headBg, head);
    if (head) {
        // For a frame, the avatar image carries the plain background and the frame lies over it;
        // Count picks the frame's sprite, so 7 loads "Head/headFrame_7".
        if (data.Id == ItemType::HeadFrame) {
            _headFrameBgHandle = GameTools::GetSprite("Head/head_frame_bg");
            _spriteHandle = GameTools::GetSprite("Head/headFrame_" + std::to_string(data.Count));
            if (_headImage) {
                _headImage->SetColor({1, 1, 1, 1});
                _headImage->SetSprite(SpriteOf(_headFrameBgHandle));
            }
            if (_headFrameImage) _headFrameImage->SetSprite(SpriteOf(_spriteHandle));
            Show(_headFrameImage, true);
            if (countText) countText->SetText(Format(Text(rank::kDaysLeftKey), rank::kPodiumFrameDays));
        } else {
            _spriteHandle = GameTools::GetSprite("Head/head_" + std::to_string(data.Count));
            if (_headImage) {
                _headImage->SetColor({1, 1, 1, 1});
                _headImage->SetSprite(SpriteOf(_spriteHandle));
            }
            // A slot that showed a frame before would otherwise keep it drawn around the head.
            Show(_headFrameImage, false);
            if (countText) countText->SetText(Text(rank::kHeadKeyForEver));
        }
        return;
    }
    if (_rewardIconImage) {
        const bool coins = data.Id == ItemType::Gold;
        // Items other than coins are named by their numeric id: id 3 uses "GamePropIconLittle3".
        const std::string name = coins ? "Icon1" : "GamePropIconLittle" + std::to_string(int(data.Id));
        _rewardIconImage->SetSprite(AtlasSprite(rank::kCommonAtlas, name));
        _rewardIconImage->SetNativeSize();
        // The coin sprite is drawn at 0.48 of its native size. The scale is written for the other
        // items too, so a slot that held coins before goes back to 1.
        const float scale = coins ? 0.48f : 1.0f;
        _rewardIconImage->transform()->SetLocalScale({scale, scale, 1});
    }
    if (countText) countText->SetText("+" + std::to_string(data.Count));
}

engine::RectTransform* RankEndRewardItem::GetIconTransform() const {
    return _rewardIconImage ? static_cast<engine::RectTransform*>(_rewardIconImage->transform()) : nullptr;
}

// Heads and frames move as a whole holder, because their picture is made of two images under it.
engine::RectTransform* RankEndRewardItem::FlyingPart() const {
    const bool head = _data.Id == ItemType::Head || _data.Id == ItemType::HeadFrame;
    return head ? _headBg.get() : GetIconTransform();
}

// The callback is not called for the zero vector, so a caller that passes it must settle its own
// count. With no part to fly, the callback runs at once.
void RankEndRewardItem::StartFly(engine::Vector3 end, std::function<void()> callback) {
    Show(countText, false);
    if (end.x == 0 && end.y == 0 && end.z == 0) {
        Show(_rewardIconImage, false);
        Show(_headBg, false);
        return;
    }
    engine::RectTransform* flying = FlyingPart();
    if (!flying) {
        if (callback) callback();
        return;
    }
    // The Ref lets the completion check that the part still exists before hiding it.
    engine::Ref<engine::RectTransform> part = flying;
    engine::Tween::Kill(flying);
    // The move and the scale below share the part as their target, so one Kill on it stops both.
    engine::Tween::DOMove(flying, end, kFlightSeconds)
        .SetEase(engine::Ease::InCirc)
        .SetTarget(flying)
        .OnComplete([part, callback = std::move(callback)] {
            if (part) part->gameObject()->SetActive(false);
            if (callback) callback();
        });
    engine::Tween::DOScale(flying, 0.2f, kFlightSeconds).SetEase(engine::Ease::InCirc).SetTarget(flying);
}

void RankEndRewardItem::OnDestroy() {
    // The tweens are stopped by hand because the part may by now hang under the claim button
    // instead of this slot.
    if (engine::RectTransform* part = FlyingPart()) engine::Tween::Kill(part);
    GameTools::ReleaseSprite(_spriteHandle);
    GameTools::ReleaseSprite(_headFrameBgHandle);
    BaseMonoBehaviour::OnDestroy();
}

// ---- The view --------------------------------------------------------------------------------------

void RankEndView::LoadData(int rankIndex) {
    RankManager& rank = RankManager::Instance();
    // The clamp matters because the tier indexes kTierTint and numbers the sprites; the -1 of a
    // record without a run becomes 0.
    const int tier = std::clamp(rank.RankType(), 0, rank::kTopTier);
    _rankIndex = rankIndex;
    if (_rankEndBgImage)
        _rankEndBgImage->SetSprite(
            AtlasSprite(rank::kAtlas, "ranking_frame_second_0" + std::to_string(tier + 1)));

    // The preview uses the same reward function as the claim, so the slots match what is paid
    // later.
    _shown = rank::EndRewards(rankIndex, tier);
    _awardCount = int(_shown.size());
    const bool rewarded = rankIndex >= 1 && rankIndex <= rank::kPromotionPlace;
    if (_claimText) _claimText->SetKey(rewarded ? rank::kClaimKey : rank::kOkKey);
    // Without rewards the place block takes the reward block's room.
    Show(_rankEndAwardBg, rewarded);
    // Slots beyond the rewards are switched off: a single reward leaves slot 0 on and hides the
    // rest.
    for (std::size_t i = 0; i < _rankEndAwardItems.size(); ++i) {
        RankEndRewardItem* slot = _rankEndAwardItems[i].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(i < _shown.size());
        if (i < _shown.size()) slot->SetData(_shown[i]);
    }

    const bool podium = rankIndex >= 1 && rankIndex <= 3;
    // Places 1 to 3 have their own badge. Every other place uses badge 4 with its number written
    // on it, so place 17 shows badge 4 and "17".
    if (_rankEndRankImage)
        _rankEndRankImage->SetSprite(
            AtlasSprite(rank::kAtlas, "ranking_badge_0" + std::to_string(podium ? rankIndex : 4)));
    Show(_rankEndRankText, !podium);
    if (_rankEndRankText) _rankEndRankText->SetText(std::to_string(rankIndex));
    Show(_rankEndRankSaoguang, podium);
    if (podium) InvokeRepeating(kBadgeFlashInvoke, &RankEndView::PlaySaoguang, 0.0f, kBadgeFlashSeconds);

    const engine::Color tint = rank::Hex(kTierTint[tier]);
    if (_rankEndRankBgImage) _rankEndRankBgImage->SetColor(tint);
    if (_rankEndAwardBgImage) _rankEndAwardBgImage->SetColor(tint);

    const rank::EndTip tip = rank::EndTipFor(rankIndex, tier);
    if (_rankEndTipText) _rankEndTipText->SetText(Text(tip.firstKey) + "\n" + Text(tip.secondKey));
    if (_leftRankImage) _leftRankImage->SetSprite(AtlasSprite(rank::kAtlas, Trophy(tip.leftTrophy)));
    // A right trophy of 0 means the tier is kept, so the arrow and the right side disappear and
    // only the left trophy stays.
    const bool change = tip.rightTrophy != 0;
    Show(_arrowImage, change);
    Show(_rightRankRoot, change);
    if (change && _rightRankImage)
        _rightRankImage->SetSprite(AtlasSprite(rank::kAtlas, Trophy(tip.rightTrophy)));
    // The tier given up is drawn smaller and without its sparkle.
    if (tip.up && _leftRankRoot) {
        _leftRankRoot->SetLocalScale({0.84f, 0.84f, 1});
        Show(_leftRankParticle, false);
    }
    if (tip.down && _rightRankRoot) {
        _rightRankRoot->SetLocalScale({0.84f, 0.84f, 1});
        Show(_rightRankParticle, false);
    }
    // A fall has its own arrow.
    if (_arrowImage && tip.down)
        if (engine::Sprite* down = AtlasSprite(rank::kAtlas, "ranking_arrow_downgrade")) _arrowImage->SetSprite(down);

    if (_claimBtn) {
        // Removing first keeps a second LoadData from attaching the claim twice.
        RemoveButtonClick(_claimBtn.get());
        AddButtonClick(_claimBtn.get(), [this] { ReceiveAward(); });
    }
    if (coinBarRoot) coinBarRoot->gameObject()->SetActive(false);
    if (_coinBarScript) _coinBarScript->UpdateAddIconShow(false);
    // Opens the claim; until this is set, ReceiveAward and RankEnd return without doing anything.
    _canReceiveAward = true;
    if (_shinyEffectForUgui) _shinyEffectForUgui->Park(1);
    if (rewarded) InvokeRepeating(kShineInvoke, &RankEndView::PlaySaoguangAnim, 0.3f, kShineSeconds);

    // These are read while the run is still open, before a claim can move the tier or close it.
    const std::int64_t startTime = rank.StartTime();
    const int count = rank.TotalComboCount();
    const int place = rank.NowRankIndex();
    const int levels = rank.GetTotalCompleteCount();
    GameTools::PreSendEvent([&](EventParameters& params, StringBuilder&) {
        const DateTime start = DateTime::FromMilliseconds(startTime);
        // Eight digits and the terminator fit here; the padding writes month 3 as 03, which keeps
        // the date sortable as text.
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", start.Year(), start.Month(), start.Day());
        params["date"] = date;
        // Tiers count from 0 but are logged from 1, so tier 3 is sent as stage 4.
        params["stage"] = std::to_string(tier + 1);
        params["count"] = std::to_string(count);
        params["rank"] = std::to_string(place);
        params["puzzle_num"] = std::to_string(levels);
        GameTools::LogNameValueEvent("combo_end", params, false);
    });
}

void RankEndView::PlaySaoguang() {
    if (_rankEndRankSaoguang) _rankEndRankSaoguang->Play();
}

void RankEndView::PlaySaoguangAnim() {
    if (_shinyEffectForUgui) _shinyEffectForUgui->Play();
}

void RankEndView::ReceiveAward() {
    // A second press during the payout stops here, since _inReceiveAward is not cleared again.
    if (_inReceiveAward || !_canReceiveAward) return;
    _inReceiveAward = true;
    CancelInvoke(kShineInvoke);
    // Everything the place earns is paid and saved here, before anything flies: a stop during the
    // flights leaves the player paid once, with the run already closed.
    _paid = rank::ClaimRunEnd(_rankIndex);
    // Empty covers a place without rewards, a run that has not ended and a payment that did not go
    // through; with nothing to fly, the view goes straight to leaving.
    if (_paid.empty()) {
        RankEnd();
        return;
    }
    // Relies on the reward order, in which a frame comes last. The list is not empty here, so
    // back() is valid.
    const bool frame = _paid.back().Id == ItemType::HeadFrame;
    engine::Ref<RankEndView> self = this;
    ReceiveRewards([self, frame] {
        if (!self) return;
        if (frame)
            self->OpenFramePanel();
        else
            self->RankEnd();
    });
}

void RankEndView::ReceiveRewards(std::function<void()> after) {
    // Stays up during the payout and is taken down by the callback given to FlyNext, before the
    // next panel or the exit.
    UIManager::Instance().ShowPanel(rank::kIgnoreTouchPanel, {}, false);
    // The first slot's coins go into the coin bar; the podium's further slots fly to the claim
    // button.
    _pending = 1;
    // _pending already stands at 1 for the coin slot, because ShowCoinBar may count it down before
    // it returns.
    ShowCoinBar();
    engine::Ref<RankEndView> self = this;
    // The half second lets the bar, which slides for 0.2 s, arrive before the other slots start at
    // index 1.
    DelayToDo(0.5f, [self, after = std::move(after)]() mutable {
        if (!self) return;
        self->FlyNext(1, [self, after = std::move(after)] {
            UIManager::Instance().RemovePanel(rank::kIgnoreTouchPanel, {}, false);
            if (self && after) after();
        });
    });
}

void RankEndView::ShowCoinBar() {
    RankEndRewardItem* coins = _rankEndAwardItems[0].get();
    engine::Ref<RankEndView> self = this;
    auto landed = [self] {
        if (self) --self->_pending;
    };
    // Without a bar there is nothing to fly into: the slot is just hidden and its flight counted
    // as landed, or WaitLanded would never finish.
    if (!coinBarRoot || !coins || _shown.empty()) {
        if (coins) coins->StartFly({0, 0, 0}, {});
        landed();
        return;
    }
    // The coins are the player's already: the bar (which reads the balance as it wakes) starts
    // from the balance before them and counts up when they land.
    coinBarRoot->gameObject()->SetActive(true);
    if (_coinBarScript)
        if (const UserData* user = GameDataManager::Instance().UserData.get())
            _coinBarScript->UpdateInitShow(user->GetItemCount(ItemType::Gold) - _shown[0].Count);
    engine::Tween::Kill(coinBarRoot.get());
    engine::Ref<RankEndRewardItem> slot = coins;
    // The safe area's height is added to the offset, so the bar comes to rest below a notch.
    engine::Tween::DOAnchorPosY(coinBarRoot.get(), -94 - GameTools::GetSafeAreaTopHeight(), 0.2f)
        .SetTarget(coinBarRoot.get())
        .OnComplete([self, slot, landed] {
            if (!self) return;
            // The burst gets the icon as its start before the slot is hidden on the next step. Its
            // end slides the bar out, and only then is the coin flight counted as landed.
            self->FlayCoin(slot ? slot->GetIconTransform() : nullptr, [self, landed] {
                if (self) self->HideCoinBar(landed);
            });
            if (slot) slot->StartFly({0, 0, 0}, {});
        });
}

void RankEndView::FlayCoin(engine::RectTransform* start, std::function<void()> done) {
    // Without the effect, the count event still has to be sent here, as it is what the effect's
    // first callback would have sent.
    if (!_coinEffect) {
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold);
        if (done) done();
        return;
    }
    if (start) _coinEffect->SetStartTransform(start);
    _coinEffect->CoinEffectShow(
        [] { EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, ItemType::Gold); },
        std::move(done), 1.2f, 1.0f);
}

// The callback runs once the bar has left the screen, or at once when there is no bar, so the
// payout's count goes down either way.
void RankEndView::HideCoinBar(std::function<void()> callback) {
    if (!coinBarRoot) {
        if (callback) callback();
        return;
    }
    engine::Tween::Kill(coinBarRoot.get());
    engine::Ref<engine::RectTransform> bar = coinBarRoot;
    engine::Tween::DOAnchorPosY(coinBarRoot.get(), GameTools::GetSafeAreaTopHeight() + 100, 0.2f)
        .SetTarget(coinBarRoot.get())
        .OnComplete([bar, callback = std::move(callback)] {
            if (bar) bar->gameObject()->SetActive(false);
            if (callback) callback();
        });
}

// Each call handles one slot and queues the next. With three rewards, slots 1 and 2 fly and the
// call for slot 3 ends the chain; with one reward, the first call already does.
void RankEndView::FlyNext(std::size_t slot, std::function<void()> done) {
    // The slots fly one after the other to the claim button, 0.2 s apart; the last arrival ends it.
    if (slot >= _shown.size() || slot >= _rankEndAwardItems.size() || !_rankEndAwardItems[slot]) {
        // The button shrinks and fades as the chain ends; the last parts may still be in the air,
        // which is why WaitLanded follows.
        if (_claimBtn) {
            engine::Tween::DOScale(_claimBtn->transform(), 0.2f, 0.2f).SetTarget(_claimBtn->transform());
        }
        if (_claimCanvasGroup)
            engine::Tween::DOFade(_claimCanvasGroup.get(), 0.0f, 0.2f).SetTarget(_claimCanvasGroup.get());
        engine::Ref<RankEndView> self = this;
        DelayToDo(0.5f, [self, done = std::move(done)]() mutable {
            if (self) self->WaitLanded(std::move(done));
        });
        return;
    }
    RankEndRewardItem* item = _rankEndAwardItems[slot].get();
    // Without a button this is the zero vector, which makes StartFly hide the slot instead of
    // flying it.
    const engine::Vector3 end = _claimBtn ? _claimBtn->transform()->position() : engine::Vector3{0, 0, 0};
    // Counted before StartFly, which calls landed at once when the slot has no part to fly.
    ++_pending;
    engine::Ref<RankEndView> self = this;
    auto landed = [self] {
        if (!self) return;
        --self->_pending;
        if (self->_claimBtn) {
            // The running bubble is stopped before a new one starts, so quick arrivals do not
            // stack animations on the button.
            GameTools::StopBubbleAnim(self->_claimBtn->transform(), self->_bubbleAnimData, 1.0f);
            self->_bubbleAnimData = GameTools::PlayBubbleAnim(self->_claimBtn->transform(), 0, 1, true, 1);
        }
    };
    // Heads and frames have no item count to refresh, and the coins send their own event from
    // FlayCoin.
    if (item->GetItemId() != int(ItemType::Head) && item->GetItemId() != int(ItemType::HeadFrame))
        EventManager::Instance().FireValueEvent(EventName::UpdateItemCount, static_cast<ItemType>(item->GetItemId()));
    // Over the claim button while it flies there.
    if (engine::RectTransform* part = item->FlyingPart(); part && _claimBtn)
        part->SetParent(_claimBtn->transform(), true);
    item->StartFly(end, landed);
    // StartFly drops its callback for the zero vector, so the flight is counted as landed here to
    // keep _pending balanced.
    if (end.x == 0 && end.y == 0 && end.z == 0) landed();
    DelayToDo(0.2f, [self, slot, done = std::move(done)]() mutable {
        if (self) self->FlyNext(slot + 1, std::move(done));
    });
}

void RankEndView::WaitLanded(std::function<void()> done) {
    // Polled once a frame by a routine: a delayed task queued from a delayed task runs in the same
    // step, so a task that queued itself again would never let the frame end.
    StartCoroutine(WaitLandedRoutine(std::move(done)));
}

// The callback is taken by value so that it lives in the routine's own frame across the wait.
engine::Routine RankEndView::WaitLandedRoutine(std::function<void()> done) {
    const int* pending = &_pending;
    // Reads the live counter at each check. Three rewards make it 1 for the coins plus 2 flights,
    // and the wait ends when the third has landed.
    co_await engine::Wait::Until([pending] { return *pending <= 0; });
    if (done) done();
}

// Needs a paid list whose last entry is the frame, as ReceiveAward checks; that entry's Count is
// passed on as the frame's id.
void RankEndView::OpenFramePanel() {
    GetHeadAndFrameData data;
    data.itemType = _paid.back().Id;
    data.Id = _paid.back().Count;
    engine::Ref<RankEndView> self = this;
    auto end = [self] {
        if (self) self->RankEnd();
    };
    // The frame is already the player's: the panel only shows it (and a failed open goes on).
    UIManager::Instance().ShowPanelAsync(
        giftbox::kHeadAndFramePanel, {}, true, {}, end,
        [data](UIPanel*) {
            // The data is sent from the panel's own callback, because an event fired before the
            // panel exists would not reach it.
            EventManager::Instance().FireValueEvent(EventName::UpdateGetHeadAndFrameData, data);
        },
        {}, end);
}

void RankEndView::RankEnd() {
    // Clearing the flag lets the exit event go out once, even if the panel's callbacks both lead
    // here.
    if (!_canReceiveAward) return;
    _canReceiveAward = false;
    EventManager::Instance().FireNameEvent(EventName::ForceExitRank);
}

void RankEndView::OnDestroy() {
    // Cancelling a repeat that was not started is expected here: the flash belongs to the podium
    // and the shine to rewarded places.
    CancelInvoke(kBadgeFlashInvoke);
    CancelInvoke(kShineInvoke);
    if (_claimBtn) GameTools::StopBubbleAnim(_claimBtn->transform(), _bubbleAnimData, 1.0f);
    BaseMonoBehaviour::OnDestroy();
}

}  // namespace tessavel
